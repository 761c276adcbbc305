/*
 * Checks the server-request client against a fake transport, from the encoded fields it sends to
 * the outcome it reads from the reply. A request collects key-value pairs, its routine sends them
 * by POST or GET on a runner object while the test steps frames, and the reply's "m" name then
 * becomes the response type. Two kinds of failure are kept apart throughout: a transfer error,
 * told by DidErrorOccur, and a reply that arrived but could not be read, told by BadParse. The
 * fake records what was sent and can hold replies back, which makes overlapping starts and early
 * destruction repeatable.
 */
#include "foundation/web/TWPHPRequest.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "platform/net/UrlEncoding.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpTransport.h"

namespace {

using engine::ConsoleCapture;
using engine::HttpMethod;
using engine::LogType;
using testsupport::FakeHttpTransport;
using Type = TWPHPRequest::PHPResponseType;

// Already carries a query, so the tests also show that a POST leaves the address as given.
constexpr const char* kServer = "http://levels.test/api.php?app=runner";
// A recognisable value, so that tests can search the log for it and prove it was not written
// there.
constexpr const char* kToken = "s3cret-token";

class TWPHPRequestTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    runner = engine::GameObject::Create("Runner")->AddComponent<engine::Component>();
  }
  // Runs the request routine to its end on a runner object, as the editor's client does.
  void Run(TWPHPRequest& request, bool post) {
    const engine::RoutineHandle routine = runner->StartCoroutine(request.PerformRequest(post));
    // The bound turns a routine that never finishes into a failed test instead of a hang.
    ASSERT_TRUE(StepUntil([&] { return !routine.IsRunning(); }, 100));
  }

  engine::Component* runner = nullptr;

  // Member initialisers run before SetUp, so the fake transport and the log capture are in place
  // before the scene and runner exist.
  std::shared_ptr<FakeHttpTransport> fake = FakeHttpTransport::Install();
  ConsoleCapture console;
};

TEST_F(TWPHPRequestTest, PostSendsTheFunctionFirstThenFieldsInOrder) {
  TWPHPRequest request(kServer, "level/delete");
  request.AddKeyValue("n", "Bridge 2");
  request.AddKeyValue("t", kToken);
  Run(request, true);
  ASSERT_EQ(fake->Requests().size(), 1u);
  const auto& sent = fake->Requests()[0];
  EXPECT_EQ(sent.method, HttpMethod::Post);
  EXPECT_EQ(sent.url, kServer);
  // Form encoding turns the slash into %2F and the space into a plus sign.
  EXPECT_EQ(sent.body, "_f=level%2Fdelete&n=Bridge+2&t=s3cret-token");
  EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");
}

TEST_F(TWPHPRequestTest, AKeyIsAddedOnceAndTheFirstValueStays) {
  TWPHPRequest request(kServer, "level/add");
  EXPECT_TRUE(request.AddKeyValue("t", kToken));
  // The constructor has already stored the function under _f, so a caller cannot replace it. A
  // refused key returns false, logs an error and leaves the list at two entries.
  EXPECT_FALSE(request.AddKeyValue("_f", "level/delete"));
  EXPECT_FALSE(request.AddKeyValue("t", "other"));
  ASSERT_EQ(request.KeyValues().size(), 2u);
  EXPECT_EQ(request.KeyValues()[0].second, "level/add");
  EXPECT_EQ(request.KeyValues()[1].second, kToken);
  EXPECT_EQ(console.Count(LogType::Error), 2);
  // The error for a repeated key must not reveal the value stored under it.
  EXPECT_FALSE(console.Contains(kToken));
}

TEST_F(TWPHPRequestTest, GetQueryEscapesEachPartSoNoValueAddsAField) {
  // The joining character depends on the base: a question mark when there is no query, an
  // ampersand when there is one, and nothing when the base already ends in a question mark.
  const struct {
    const char* base;
    const char* url;
  } cases[] = {
      {"http://h/api.php", "http://h/api.php?_f=level%2FloadAll&n=x%26_f%3Dlevel%2Fdelete"},
      {"http://h/api.php?app=1",
       "http://h/api.php?app=1&_f=level%2FloadAll&n=x%26_f%3Dlevel%2Fdelete"},
      {"http://h/api.php?", "http://h/api.php?_f=level%2FloadAll&n=x%26_f%3Dlevel%2Fdelete"},
  };
  for (const auto& c : cases) {
    TWPHPRequest request(c.base, "level/loadAll");
    request.AddKeyValue("n", "x&_f=level/delete");
    EXPECT_EQ(request.ConstructGetURL(), c.url);
    Run(request, false);
    // Requests pile up in the fake over the loop, so the last one belongs to this row.
    EXPECT_EQ(fake->Requests().back().method, HttpMethod::Get);
    EXPECT_EQ(fake->Requests().back().url, c.url);
  }
  // Decoding the query gives back exactly the two fields that were added.
  TWPHPRequest request("http://h/", "level/loadAll");
  request.AddKeyValue("n", "a=b&c d/\xC3\xA9");
  EXPECT_EQ(engine::UrlEncoding::Unescape(request.ConstructGetData()),
            "_f=level/loadAll&n=a=b&c d/\xC3\xA9");
  // First and last ampersand being at the same place means there is exactly one separator; the one
  // inside the value was escaped.
  EXPECT_EQ(request.ConstructGetData().find('&'), request.ConstructGetData().rfind('&'));
}

// The two flags are independent of the type: a reply may be valid JSON and kept although its
// outcome is unreadable, and BadParse does not by itself imply a logged error.
struct EnvelopeCase {
  const char* reply;
  Type type;
  bool logsError;
  bool hasJson;
};

// GoogleTest finds this by its name and signature and uses it to show the reply text when a case
// fails.
void PrintTo(const EnvelopeCase& c, std::ostream* os) {
  *os << '\'' << c.reply << '\'';
}

class TWPHPReplyTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(TWPHPReplyTest, ReadsTheOutcomeByItsExactName) {
  const EnvelopeCase& c = GetParam();
  ConsoleCapture console;
  TWPHPRequest request(kServer, "level/add");
  // Reading is called directly, so no transport, scene or routine is involved.
  request.ReadReply(c.reply);
  EXPECT_EQ(request.ResponseType, c.type);
  EXPECT_EQ(console.Count(LogType::Error), c.logsError ? 1 : 0);
  EXPECT_EQ(request.JSONData.has_value(), c.hasJson);
}

// Names match by exact case: "Success" is an error, whereas "BadParse" is itself a known name and
// is accepted without one. Valid JSON with a missing or wrongly typed part logs an error but keeps
// the data; text that is no JSON leaves no data either.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, TWPHPReplyTest,
    ::testing::Values(
        EnvelopeCase{R"({"fR":{"m":"success","tiles":[]}})", Type::success, false, true},
        EnvelopeCase{R"({"fR":{"m":"name_in_use"}})", Type::name_in_use, false, true},
        EnvelopeCase{R"({"fR":{"m":"dns"}})", Type::dns, false, true},
        EnvelopeCase{R"({"fR":{"m":"bad_input"}})", Type::bad_input, false, true},
        EnvelopeCase{R"({"fR":{"m":"not_found"}})", Type::not_found, false, true},
        EnvelopeCase{R"({"fR":{"m":"failed"}})", Type::failed, false, true},
        EnvelopeCase{R"({"fR":{"m":"BadParse"}})", Type::BadParse, false, true},
        EnvelopeCase{R"({"fR":{"m":"Success"}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fR":{"m":6}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fR":{}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fr":{"m":"success"}})", Type::BadParse, true, true},
        EnvelopeCase{R"({"fR":"success"})", Type::BadParse, true, true},
        EnvelopeCase{R"(["fR"])", Type::BadParse, true, true},
        EnvelopeCase{"<html><body>Internal error</body></html>", Type::BadParse, true, false},
        EnvelopeCase{"", Type::BadParse, true, false}));

TEST_F(TWPHPRequestTest, ErrorBeforeAnyTransferAndAfterAFailedOne) {
  TWPHPRequest request(kServer, "level/add");
  request.AddKeyValue("t", kToken);
  // A request that has never run already counts as failed, so a caller that checks too early does
  // not take it for a success.
  EXPECT_TRUE(request.DidErrorOccur());
  EXPECT_EQ(request.Error(), "Download data was null");

  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Status(500));
  Run(request, true);
  EXPECT_TRUE(request.DidErrorOccur());
  EXPECT_EQ(request.ResponseType, Type::BadParse);
  // A failed transfer is logged as a warning under the method's name, and the token among the sent
  // fields must stay out of that text.
  EXPECT_TRUE(console.Contains(LogType::Warning, "[Network]TWPHPRequest.PerformRequest Error: "));
  EXPECT_FALSE(console.Contains(kToken));

  // A second run with a good reply replaces the error and reads the outcome.
  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Ok(R"({"fR":{"m":"success"}})"));
  Run(request, true);
  EXPECT_FALSE(request.DidErrorOccur());
  EXPECT_EQ(request.ResponseType, Type::success);
  EXPECT_EQ(fake->Requests().size(), 2u);
}

TEST_F(TWPHPRequestTest, AnHtmlPageWithStatus200IsABadParseNotATransferError) {
  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Ok("<html>Oops</html>"));
  TWPHPRequest request(kServer, "level/loadAll");
  Run(request, true);
  EXPECT_FALSE(request.DidErrorOccur());
  EXPECT_EQ(request.ResponseType, Type::BadParse);
  EXPECT_FALSE(request.JSONData.has_value());
  EXPECT_EQ(console.Count(LogType::Error), 1);
}

TEST_F(TWPHPRequestTest, StartingTwiceWhileUnderWaySendsOnce) {
  // Holding keeps the first transfer open, so the later starts meet a request that is still under
  // way.
  fake->SetHolding(true);
  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Ok(R"({"fR":{"m":"success"}})"));
  TWPHPRequest request(kServer, "level/rename");
  const engine::RoutineHandle first = runner->StartCoroutine(request.PerformRequest(true));
  const engine::RoutineHandle second = runner->StartCoroutine(request.PerformRequest(false));
  // The direct start is refused as well, and the refused routine asked for GET, so the guard
  // applies whichever method is requested.
  EXPECT_FALSE(request.StartRequest(true));
  EXPECT_TRUE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());  // ended inside its start, sending nothing
  EXPECT_EQ(fake->Requests().size(), 1u);
  StepFrames(3);
  EXPECT_TRUE(first.IsRunning());  // waits for as long as the transfer takes
  // Once the reply is let go, one frame is enough for the routine to read it and end.
  fake->Release();
  StepFrames(1);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(request.ResponseType, Type::success);
  EXPECT_EQ(fake->Requests().size(), 1u);
}

// The inner scope destroys the request while its transfer is held, yet the routine lives on in the
// runner. When the reply arrives, the routine must end without reaching for the destroyed object.
TEST_F(TWPHPRequestTest, ARequestGoneBeforeItsReplyIsNeverTouched) {
  fake->SetHolding(true);
  engine::RoutineHandle routine;
  {
    TWPHPRequest request(kServer, "level/loadAll");
    routine = runner->StartCoroutine(request.PerformRequest(true));
  }
  fake->Release();
  StepFrames(2);
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(TWPHPRequestTest, TheRoutineCanBeAwaitedFromTheCallersOwnRoutine) {
  fake->Script(HttpMethod::Post, kServer, FakeHttpTransport::Ok(R"({"fR":{"m":"not_found"}})"));
  // The routine receives a pointer to this object, so it is declared outside the routine and
  // outlives it.
  struct Outcome {
    TWPHPRequest request{kServer, "level/delete"};
    bool after = false;
  } outcome;
  struct Client {
    static engine::Routine Delete(Outcome* o) {
      // Awaiting must resume after the reply has been read, not merely after it was sent; the flag
      // is set only if the outcome is already there on the next line.
      co_await o->request.PerformRequest(true);
      o->after = o->request.ResponseType == Type::not_found;
    }
  };
  const engine::RoutineHandle routine = runner->StartCoroutine(Client::Delete(&outcome));
  ASSERT_TRUE(StepUntil([&] { return !routine.IsRunning(); }, 10));
  EXPECT_TRUE(outcome.after);
}

}  // namespace
