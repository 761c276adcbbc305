#include "foundation/web/WebRequest.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpTransport.h"

namespace TWUtils {
namespace {

using engine::ConsoleCapture;
using engine::HttpMethod;
using engine::LogType;
using testsupport::FakeHttpTransport;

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

  std::shared_ptr<FakeHttpTransport> fake = FakeHttpTransport::Install();
  ConsoleCapture console;
  std::vector<Call> calls;
};

TEST_F(WebRequestTest, RunsOneAtATimeEachAfterItsHead) {
  fake->Script(HttpMethod::Get, "http://h/1", FakeHttpTransport::Ok("one"));
  fake->Script(HttpMethod::Get, "http://h/2", FakeHttpTransport::Ok("two"));
  fake->SetHolding(true);
  WebRequest::DownloadData("http://h/1", Record());
  WebRequest::DownloadData("http://h/2", Record());
  WebRequest::UploadData("http://h/3", "a b&c", Record());
  // Only the first announcement is out; everything else waits its turn.
  EXPECT_EQ(fake->Log(), std::vector<std::string>{"HEAD http://h/1"});
  EXPECT_EQ(WebRequest::Waiting(), 2u);
  for (int step = 0; step < 6; ++step) {
    fake->Release();
    RunFrames(1);
  }
  EXPECT_EQ(fake->Log(),
            (std::vector<std::string>{"HEAD http://h/1", "GET http://h/1", "HEAD http://h/2",
                                      "GET http://h/2", "HEAD http://h/3", "POST http://h/3"}));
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
  EXPECT_EQ(calls, (std::vector<Call>{{"http://h/missing", "", true},
                                      {"http://h/down", "", true},
                                      {"http://h/empty", "", false}}));
  EXPECT_TRUE(console.Contains(LogType::Error, "Web request failed @\"http://h/missing\"\nHTTP"));
  EXPECT_TRUE(console.Contains(LogType::Error, "Web request failed @\"http://h/down\"\nCould"));
  EXPECT_TRUE(console.Contains(LogType::Log,
                               "Downloaded string from @\"http://h/empty\" Time "
                               "passed: "));
}

TEST_F(WebRequestTest, WithoutACallbackAFailureIsNeverLoggedAsADownload) {
  fake->Script(HttpMethod::Get, "http://h/missing", FakeHttpTransport::Status(404, "gone"));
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
  const engine::HttpBytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
  engine::HttpResponse pngReply = FakeHttpTransport::Ok({});
  pngReply.body = png;
  fake->Script(HttpMethod::Get, "http://h/img.png", pngReply);
  fake->Script(HttpMethod::Get, "http://h/page", FakeHttpTransport::Ok("<html>"));
  fake->Script(HttpMethod::Get, "http://h/bad", FakeHttpTransport::Status(500));

  std::vector<std::pair<std::size_t, bool>> bytes;
  std::vector<std::pair<bool, bool>> images;  // (has image, failed)
  const WebRequest::BytesCallback onBytes =
      [&](const std::string&, std::shared_ptr<const engine::HttpBytes> result, bool failed) {
        bytes.emplace_back(result ? result->size() : 999, failed);
      };
  const WebRequest::TextureCallback onImage =
      [&](const std::string&, std::shared_ptr<const WebImage> result, bool failed) {
        images.emplace_back(result != nullptr, failed);
      };
  WebRequest::DownloadData("http://h/page", onBytes);
  WebRequest::DownloadData("http://h/bad", onBytes);
  EXPECT_NE(WebRequest::DownloadImage("http://h/img.png", onImage), nullptr);
  EXPECT_NE(WebRequest::DownloadImage("http://h/page", onImage), nullptr);
  EXPECT_NE(WebRequest::DownloadImage("http://h/bad", onImage), nullptr);
  EXPECT_EQ(WebRequest::DownloadImage("ftp://h/img.png", onImage), nullptr);
  EXPECT_EQ(WebRequest::DownloadImage("img.png", onImage), nullptr);
  RunFrames();
  EXPECT_EQ(bytes, (std::vector<std::pair<std::size_t, bool>>{{6, false}, {999, true}}));
  EXPECT_EQ(images,
            (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, true}}));
  EXPECT_EQ(fake->Requests().size(), 10u);
}

TEST_F(WebRequestTest, StopDownloaderDropsTheRunningRequestAndTheRestWaitForTheNextEnqueue) {
  fake->SetHolding(true);
  WebRequest::DownloadData("http://h/1", Record());
  WebRequest::DownloadData("http://h/2", Record());
  WebRequest::Instance()->StopDownloader();
  fake->Release();
  RunFrames();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(WebRequest::Instance()->IsIdle());
  fake->SetHolding(false);
  WebRequest::DownloadData("http://h/3", Record());
  RunFrames();
  EXPECT_EQ(calls, (std::vector<Call>{{"http://h/2", "", false}, {"http://h/3", "", false}}));
}

TEST_F(WebRequestTest, GeolocationKeyComesFromTheSettingAndStaysOutOfTheLog) {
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
  EXPECT_EQ(WebRequest::Instance(), queue);
  EXPECT_TRUE(queue->gameObject().scene().isPersistent());
  fake->SetHolding(false);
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
  EXPECT_EQ(fake->Requests().size(), 2u);
  EXPECT_TRUE(console.Contains(LogType::Warning, "WebRequest: no request queue"));
}

}  // namespace
}  // namespace TWUtils
