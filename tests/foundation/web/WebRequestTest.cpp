/*
 * Drives the web request queue frame by frame against a scripted transport and checks order,
 * results, logging, time-outs and lifetime. A test scripts replies by method and address, queues
 * requests, steps frames, then compares what the transport was sent with what the callbacks and
 * the console received. A request that runs to its end costs two exchanges, a HEAD and then its
 * GET or POST, so expected exchange counts are twice the number of such requests. Holding keeps
 * answers back until Release, which lets a test look at the queue in mid-exchange. An address
 * without a script gets an empty success.
 */
#include "foundation/web/WebRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpTransport.h"
#include "tests/support/TestImages.h"

namespace TWUtils {
namespace {

using engine::ConsoleCapture;
using engine::HttpMethod;
using engine::LogType;
using testsupport::FakeHttpTransport;

// The unnamed namespace keeps this apart from the struct of the same name in the loopback tests
// when both are linked into one program.
struct Call {
  std::string url;
  std::string result;
  bool failed;
  bool operator==(const Call&) const = default;
};

class WebRequestTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  // Frames, until the queue has nothing left to do.
  void RunFrames(int frames = 50) { StepFrames(frames); }
  WebRequest::TextCallback Record() {
    return [this](const std::string& url, const std::string& result, bool failed) {
      calls.push_back({url, result, failed});
    };
  }

  // Installed while the fixture is constructed, so it is in place before SetUp and before a test
  // can send anything.
  std::shared_ptr<FakeHttpTransport> fake = FakeHttpTransport::Install();
  ConsoleCapture console;
  std::vector<Call> calls;
};

TEST_F(WebRequestTest, RunsOneAtATimeEachAfterItsHead) {
  fake->Script(HttpMethod::Get, "http://h/1", FakeHttpTransport::Ok("one"));
  fake->Script(HttpMethod::Get, "http://h/2", FakeHttpTransport::Ok("two"));
  // Must come before the first request: DownloadData sends the HEAD without waiting for a frame,
  // and the checks below need it still unanswered.
  fake->SetHolding(true);
  WebRequest::DownloadData("http://h/1", Record());
  WebRequest::DownloadData("http://h/2", Record());
  WebRequest::UploadData("http://h/3", "a b&c", Record());
  // Only the first announcement is out; everything else waits its turn.
  EXPECT_EQ(fake->Log(), std::vector<std::string>{"HEAD http://h/1"});
  // The running request no longer counts as waiting: three queued, one under way, two left.
  EXPECT_EQ(WebRequest::Waiting(), 2u);
  // Six steps are three requests times two exchanges. Each step answers the exchange being held
  // and gives the queue one frame to send the next.
  for (int step = 0; step < 6; ++step) {
    fake->Release();
    RunFrames(1);
  }
  EXPECT_EQ(fake->Log(),
            (std::vector<std::string>{"HEAD http://h/1", "GET http://h/1", "HEAD http://h/2",
                                      "GET http://h/2", "HEAD http://h/3", "POST http://h/3"}));
  // The body is form-encoded: the space becomes "+" and "&" becomes "%26".
  EXPECT_EQ(fake->Requests().back().body, "a+b%26c");
  EXPECT_EQ(calls, (std::vector<Call>{{"http://h/1", "one", false},
                                      {"http://h/2", "two", false},
                                      {"http://h/3", "", false}}));
  EXPECT_TRUE(WebRequest::Instance()->IsIdle());
}

TEST_F(WebRequestTest, ARequestQueuedFromACallbackRunsBehindTheWaitingOnes) {
  WebRequest::DownloadData("http://h/feed",
                           [this](const std::string& url, const std::string&, bool failed) {
                             calls.push_back({url, "", failed});
                             // Queued while /feed is still in its callback and /a and /b are
                             // already waiting, so it joins at the end instead of running next.
                             WebRequest::DownloadData("http://h/late", Record());
                           });
  WebRequest::DownloadData("http://h/a", Record());
  WebRequest::DownloadData("http://h/b", Record());
  RunFrames();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].url, "http://h/a");
  EXPECT_EQ(calls[2].url, "http://h/b");
  EXPECT_EQ(calls[3].url, "http://h/late");
}

TEST_F(WebRequestTest, FailuresReachTheCallbackAsEmptyFailedResults) {
  fake->Script(HttpMethod::Get, "http://h/missing", FakeHttpTransport::Status(404, "gone"));
  fake->Script(HttpMethod::Get, "http://h/down",
               engine::HttpResponse::NetworkFailure("Could not connect"));
  WebRequest::DownloadData("http://h/missing", Record());
  WebRequest::DownloadData("http://h/down", Record());
  WebRequest::DownloadData("http://h/empty", Record());
  RunFrames();
  // A failure and an empty answer both give an empty text; only the flag tells them apart.
  EXPECT_EQ(calls, (std::vector<Call>{{"http://h/missing", "", true},
                                      {"http://h/down", "", true},
                                      {"http://h/empty", "", false}}));
  // The second line of the message gives the cause: the HTTP status here, the transport's own
  // error text for /down.
  EXPECT_TRUE(console.Contains(LogType::Error, "Web request failed @\"http://h/missing\"\nHTTP"));
  EXPECT_TRUE(console.Contains(LogType::Error, "Web request failed @\"http://h/down\"\nCould"));
  EXPECT_TRUE(console.Contains(LogType::Log,
                               "Downloaded string from @\"http://h/empty\" Time "
                               "passed: "));
}

TEST_F(WebRequestTest, WithoutACallbackAFailureIsNeverLoggedAsADownload) {
  fake->Script(HttpMethod::Get, "http://h/missing", FakeHttpTransport::Status(404, "gone"));
  // The typed empty callback picks the text overload, since DownloadData also accepts a
  // BytesCallback.
  WebRequest::DownloadData("http://h/missing", WebRequest::TextCallback());
  RunFrames();
  EXPECT_FALSE(console.Contains("Downloaded string"));
  EXPECT_TRUE(console.Contains(LogType::Error, "Web request failed @\"http://h/missing\""));
}

TEST_F(WebRequestTest, AThrowingCallbackIsContainedAndTheQueueGoesOn) {
  WebRequest::DownloadData("http://h/1", [](const std::string&, const std::string&, bool) {
    throw std::runtime_error("callback broke");
  });
  WebRequest::DownloadData("http://h/2", Record());
  RunFrames();
  EXPECT_TRUE(console.Contains(LogType::Exception, "callback broke"));
  EXPECT_EQ(calls, (std::vector<Call>{{"http://h/2", "", false}}));
}

TEST_F(WebRequestTest, BytesAndImageDoorsDeliverTheirResults) {
  engine::HttpResponse pngReply = FakeHttpTransport::Ok({});
  pngReply.body = testsupport::TestPng();
  fake->Script(HttpMethod::Get, "http://h/img.png", pngReply);
  engine::HttpResponse jpegReply = FakeHttpTransport::Ok({});
  jpegReply.body = testsupport::TestJpeg();
  fake->Script(HttpMethod::Get, "http://h/photo", jpegReply);
  fake->Script(HttpMethod::Get, "http://h/page", FakeHttpTransport::Ok("<html>"));
  fake->Script(HttpMethod::Get, "http://h/bad", FakeHttpTransport::Status(500));

  std::vector<std::pair<std::size_t, bool>> bytes;
  std::vector<std::pair<bool, bool>> images;  // (has image, failed)
  std::vector<std::shared_ptr<const engine::Texture>> textures;
  const WebRequest::BytesCallback onBytes =
      [&](const std::string&, std::shared_ptr<const engine::HttpBytes> result, bool failed) {
        // A failure brings a null result, recorded as 999 so that it cannot be mistaken for an
        // empty body of size 0.
        bytes.emplace_back(result ? result->size() : 999, failed);
      };
  const WebRequest::TextureCallback onImage =
      [&](const std::string&, std::shared_ptr<const engine::Texture> result, bool failed) {
        images.emplace_back(result != nullptr, failed);
        // Keeping the pointer keeps the picture alive after the callback returns, so its pixels
        // can be checked below.
        if (result)
          textures.push_back(result);
      };
  WebRequest::DownloadData("http://h/page", onBytes);
  WebRequest::DownloadData("http://h/bad", onBytes);
  EXPECT_NE(WebRequest::DownloadImage("http://h/img.png", onImage), nullptr);
  EXPECT_NE(WebRequest::DownloadImage("http://h/photo", onImage), nullptr);
  // An accepted address says nothing about the content: this one is queued, and fails only when
  // "<html>" turns out to be no image.
  EXPECT_NE(WebRequest::DownloadImage("http://h/page", onImage), nullptr);
  EXPECT_NE(WebRequest::DownloadImage("http://h/bad", onImage), nullptr);
  // This address and the next are refused at once: null comes back, nothing is sent and the
  // callback does not run.
  EXPECT_EQ(WebRequest::DownloadImage("ftp://h/img.png", onImage), nullptr);
  EXPECT_EQ(WebRequest::DownloadImage("img.png", onImage), nullptr);
  RunFrames();
  EXPECT_EQ(bytes, (std::vector<std::pair<std::size_t, bool>>{{6, false}, {999, true}}));
  EXPECT_EQ(images, (std::vector<std::pair<bool, bool>>{
                        {true, false}, {true, false}, {false, true}, {false, true}}));
  // Six accepted requests times two exchanges; the two refused ones add none.
  EXPECT_EQ(fake->Requests().size(), 12u);
  // The callback holds the decoded picture, PNG and JPEG alike.
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[0]->Pixels32(), testsupport::TestPicture().Pixels32());
  // JPEG is lossy, so the size is compared here and not the exact pixels as for the PNG.
  EXPECT_EQ(textures[1]->Width(), 16);
  EXPECT_EQ(textures[1]->Height(), 16);
  EXPECT_FALSE(textures[1]->HasMipMaps());
}

// Bytes that only start like an image are a failed download, never a texture.
TEST_F(WebRequestTest, BrokenImagesFailTheImageDoor) {
  const auto broken = testsupport::BrokenImages();
  for (std::size_t i = 0; i < broken.size(); ++i) {
    engine::HttpResponse reply = FakeHttpTransport::Ok({});
    reply.body = broken[i].bytes;
    fake->Script(HttpMethod::Get, "http://h/" + std::to_string(i), reply);
  }
  std::vector<std::pair<bool, bool>> images;
  for (std::size_t i = 0; i < broken.size(); ++i)
    WebRequest::DownloadImage("http://h/" + std::to_string(i),
                              [&](const std::string&, std::shared_ptr<const engine::Texture> result,
                                  bool failed) { images.emplace_back(result != nullptr, failed); });
  RunFrames();
  // Stops the test on a wrong count, since the loop below indexes images by the number of broken
  // pictures.
  ASSERT_EQ(images.size(), broken.size());
  for (std::size_t i = 0; i < broken.size(); ++i) {
    EXPECT_EQ(images[i], std::make_pair(false, true)) << broken[i].what;
  }
  // Exactly one warning for each damaged image, and none from elsewhere.
  EXPECT_EQ(console.Count(LogType::Warning), static_cast<int>(broken.size()));
}

// The success line names the address and the time; of the text, only its start.
TEST_F(WebRequestTest, TheSuccessLineShowsOnlyTheStartOfALongText) {
  std::string body = "FEED-START";
  // Pads the text with "x" up to 1 MiB, which is 1048576 bytes.
  body.resize(1 << 20, 'x');
  fake->Script(HttpMethod::Get, "http://h/feed", FakeHttpTransport::Ok(body));
  WebRequest::DownloadData("http://h/feed", Record());
  RunFrames();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].result, body) << "the caller still gets all of it";
  const auto lines = console.Entries(LogType::Log);
  const auto line = std::find_if(lines.begin(), lines.end(), [](const auto& e) {
    // With a start position of 0, rfind matches only at the front, so this tests for a prefix.
    return e.message.rfind("Downloaded string from @\"http://h/feed\" Time passed: ", 0) == 0;
  });
  ASSERT_NE(line, lines.end());
  EXPECT_NE(line->message.find("s\n[TEXT]\nFEED-START"), std::string::npos);
  EXPECT_LT(line->message.size(), 1024u);
  EXPECT_NE(line->message.find(std::to_string(body.size()) + " bytes"), std::string::npos);
}

// The announcement has a short time-out of its own; the request gets what is
// left of its time, and never more than it asks for.
TEST_F(WebRequestTest, TheHeadHasAShortTimeOutAndTheRequestTheRestOfItsTime) {
  using namespace std::chrono_literals;
  WebRequest::SetTimeouts(200ms, 1000ms);
  WebRequest::DownloadData("http://h/1", Record());
  auto small = engine::HttpRequest::Get("http://h/2");
  // Shorter than the roughly 1000 ms the queue has left for it, so the request's own limit decides
  // and 300 ms is expected exactly.
  small.limits.totalTimeout = 300ms;
  WebRequest::Instance()->DownloadData(small, Record());
  RunFrames();
  ASSERT_EQ(fake->Requests().size(), 4u);
  const auto& sent = fake->Requests();
  EXPECT_EQ(sent[0].limits.totalTimeout, 200ms);
  EXPECT_LE(sent[0].limits.connectTimeout, 200ms);
  // The fake answers the HEAD at once, so nearly all of the second is left.
  EXPECT_GT(sent[1].limits.totalTimeout, 900ms);
  EXPECT_LE(sent[1].limits.totalTimeout, 1000ms);
  EXPECT_EQ(sent[2].limits.totalTimeout, 200ms);
  EXPECT_EQ(sent[3].limits.totalTimeout, 300ms);
}

TEST_F(WebRequestTest, StopDownloaderDropsTheRunningRequestAndTheRestWaitForTheNextEnqueue) {
  fake->SetHolding(true);
  WebRequest::DownloadData("http://h/1", Record());
  WebRequest::DownloadData("http://h/2", Record());
  WebRequest::Instance()->StopDownloader();
  // The answer to the dropped HEAD comes after the stop and must reach no callback.
  fake->Release();
  RunFrames();
  EXPECT_TRUE(calls.empty());
  // Idle means that nothing is running; /2 is still in the list.
  EXPECT_TRUE(WebRequest::Instance()->IsIdle());
  fake->SetHolding(false);
  WebRequest::DownloadData("http://h/3", Record());
  RunFrames();
  // Enqueuing /3 starts the queue again from its front, so /2 runs first. The dropped /1 is not
  // tried again.
  EXPECT_EQ(calls, (std::vector<Call>{{"http://h/2", "", false}, {"http://h/3", "", false}}));
}

TEST_F(WebRequestTest, GeolocationKeyComesFromTheSettingAndStaysOutOfTheLog) {
  // The "&" in the key would split the query if it were sent as it is; it has to arrive as "%26".
  WebRequest::SetGeoService("https://geo.test", "k&y");
  WebRequest::GetGeoData(Record());
  RunFrames();
  ASSERT_EQ(fake->Requests().size(), 2u);
  const auto& sent = fake->Requests()[1];
  EXPECT_EQ(sent.url, "https://geo.test/?api-key=k%26y");
  ASSERT_EQ(sent.headers.size(), 1u);
  EXPECT_EQ(sent.headers[0], std::make_pair(std::string("Cookie"), std::string()));
  EXPECT_TRUE(console.Contains("Downloaded string from @\"https://geo.test/\""));
  EXPECT_FALSE(console.Contains("k%26y"));
}

TEST_F(WebRequestTest, TheQueueIsOneServiceThatGoesOnAcrossSceneLoads) {
  fake->SetHolding(true);
  WebRequest::DownloadData("http://h/1", Record());
  WebRequest::DownloadData("http://h/2", Record());
  WebRequest* queue = WebRequest::Instance();
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->gameObject().name(), "WebRequest");
  EXPECT_EQ(WebRequest::FindObjectsOfTypeAll().size(), 1u);

  RegisterScene("Other", [](engine::Scene&) {});
  LoadScene("Other");
  StepFrames(2);
  // The same pointer after the load shows that the component was carried over, not destroyed and
  // made anew with an empty queue.
  EXPECT_EQ(WebRequest::Instance(), queue);
  EXPECT_TRUE(queue->gameObject().scene().isPersistent());
  fake->SetHolding(false);
  // The HEAD of /1 was held all through the scene load and still needs its answer before the queue
  // can move on.
  fake->Release();
  RunFrames();
  EXPECT_EQ(calls, (std::vector<Call>{{"http://h/1", "", false}, {"http://h/2", "", false}}));
}

TEST_F(WebRequestTest, OnceTheApplicationQuitsNothingIsQueued) {
  WebRequest::DownloadData("http://h/1", Record());
  RunFrames();
  engine().Quit();
  EXPECT_EQ(WebRequest::DownloadData("http://h/2", Record()), nullptr);
  WebRequest::DownloadDataAndSaveToLocation("http://h/3", "x.bin");
  // Both exchanges belong to /1, from before the quit.
  EXPECT_EQ(fake->Requests().size(), 2u);
  EXPECT_TRUE(console.Contains(LogType::Warning, "WebRequest: no request queue"));
}

}  // namespace
}  // namespace TWUtils
