// The libcurl transport against a real server on the loopback interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/Console.h"
#include "platform/core/MainThread.h"
#include "platform/net/Http.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

// Fixture for the tests that talk to a live server. GoogleTest builds a new fixture object for
// each test, so scripted replies and recorded requests never carry over from one test to the next.
class HttpLoopbackTest : public ::testing::Test {
 protected:
  // Drains the main-thread queue until the operation is done, as frames would.
  static void WaitFor(const std::shared_ptr<HttpOperation>& operation) {
    // The limit turns a lost completion into a failed test instead of a hang. It is longer than
    // the 5s delay of the slowest scripted reply.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // An operation only counts as done once the main-thread queue has been drained, so sleeping
    // alone would never end this loop.
    while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline) {
      MainThread::Drain();
      std::this_thread::sleep_for(1ms);
    }
    // ASSERT_TRUE returns from this helper alone; the test that called it carries on with its next
    // statement.
    ASSERT_TRUE(operation->IsDone()) << "transfer never completed";
  }

  LoopbackServer server;
};

TEST_F(HttpLoopbackTest, MethodsBodiesAndHeadersReachTheServer) {
  server.Reply("/x", ScriptedReply{200, "hello", "text/plain"});
  HttpForm form;
  form.Add("_f", "level/add");
  form.Add("b", "1 2");
  HttpRequest get = HttpRequest::Get(server.Url("/x?q=1"));
  get.SetHeader("X-Game", "runner");
  // All four transfers are started before the first wait, so the order in which they reach the
  // server is not fixed.
  const std::shared_ptr<HttpOperation> operations[] = {
      Http::Send(get),
      Http::Send(HttpRequest::Head(server.Url("/x"))),
      Http::Send(HttpRequest::PostForm(server.Url("/x"), form)),
      Http::Send(HttpRequest::Put(server.Url("/x"), HttpBytes{1, 0, 255})),
  };
  // Draining for one operation may complete others too; their own wait then ends at once.
  for (const auto& operation : operations)
    WaitFor(operation);

  EXPECT_EQ(operations[0]->Response().Text(), "hello");
  EXPECT_EQ(operations[0]->Response().status, 200);
  EXPECT_FALSE(operations[0]->Response().Failed());
  EXPECT_EQ(operations[0]->Response().contentType, "text/plain");
  // The script for /x has the body "hello", but the answer to a HEAD request carries none.
  EXPECT_TRUE(operations[1]->Response().body.empty());

  const auto requests = server.Requests();
  // Must stop the test on a mismatch, since byMethod falls back on the first element of this list.
  ASSERT_EQ(requests.size(), 4u);
  // Looks a request up by method because arrival order varies. With no match it records a failure
  // and returns the first request, so the checks that follow still have something to read.
  const auto byMethod = [&](const std::string& method) {
    for (const auto& request : requests)
      if (request.method == method)
        return request;
    ADD_FAILURE() << "no " << method;
    return requests[0];
  };
  const auto sentGet = byMethod("GET");
  // The reply was scripted for /x and still answers /x?q=1, so the server matches on the path
  // while recording the whole target.
  EXPECT_EQ(sentGet.target, "/x?q=1");
  EXPECT_EQ(sentGet.Header("X-Game"), "runner");
  // Form encoding on the wire: the slash in "level/add" becomes %2F and the space in "1 2" becomes
  // a plus sign.
  EXPECT_EQ(byMethod("POST").body, "_f=level%2Fadd&b=1+2");
  EXPECT_EQ(byMethod("POST").Header("Content-Type"), "application/x-www-form-urlencoded");
  // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
  // end after \x01.
  EXPECT_EQ(byMethod("PUT").body, std::string("\x01\x00\xff", 3));
}

TEST_F(HttpLoopbackTest, FailuresCarryTheirFlagsAndText) {
  server.Reply("/teapot", ScriptedReply{418, "short and stout", "text/plain"});
  server.Reply("/big", ScriptedReply{200, std::string(5000, 'x'), "text/plain"});
  HttpRequest big = HttpRequest::Get(server.Url("/big"));
  big.limits.maxResponseBytes = 1000;
  // A port nobody listens on: bind one, then let it go.
  std::string refusedUrl;
  {
    LoopbackServer gone;
    refusedUrl = gone.Url("/x");
  }

  // The two flags separate an answer with an error status from a transfer that did not succeed.
  // The oversized reply shows why status alone is not enough: its 200 had already arrived when the
  // 1000 byte limit ended the 5000 byte body. Status 0 means no answer came at all.
  const struct {
    std::shared_ptr<HttpOperation> operation;
    long status;
    bool network;
    bool http;
    const char* errorHas;
  } cases[] = {
      {Http::Send(HttpRequest::Get(server.Url("/missing"))), 404, false, true, "404"},
      {Http::Send(HttpRequest::Get(server.Url("/teapot"))), 418, false, true, "418"},
      {Http::Send(big), 200, true, false, "size limit"},
      {Http::Send(HttpRequest::Get(refusedUrl)), 0, true, false, ""},
      {Http::Send(HttpRequest::Get("ftp://127.0.0.1/x")), 0, true, false, ""},
  };
  for (const auto& c : cases) {
    WaitFor(c.operation);
    const HttpResponse& response = c.operation->Response();
    SCOPED_TRACE(c.operation->Request().url);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.networkError, c.network);
    EXPECT_EQ(response.httpError, c.http);
    EXPECT_TRUE(response.Failed());
    EXPECT_FALSE(response.error.empty());
    // An empty errorHas is found at position 0 of any text, so for those rows only the check
    // above, that there is some text, has force.
    EXPECT_NE(response.error.find(c.errorHas), std::string::npos) << response.error;
  }
  // A reply with an error status still delivers its body.
  EXPECT_EQ(cases[1].operation->Response().Text(), "short and stout");
}

TEST_F(HttpLoopbackTest, TotalTimeOutEndsASlowTransfer) {
  server.Reply("/slow", ScriptedReply{200, "late", "text/plain", 5s});
  HttpRequest request = HttpRequest::Get(server.Url("/slow"));
  request.limits.totalTimeout = 200ms;
  // Taken before Send so that the whole life of the request is measured.
  const auto started = std::chrono::steady_clock::now();
  const auto operation = Http::Send(request);
  WaitFor(operation);
  // The bound lies between the 200ms limit and the 5s reply: finishing inside it shows that the
  // time-out, not the server, ended the transfer, with room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  EXPECT_TRUE(operation->Response().networkError);
}

TEST_F(HttpLoopbackTest, CompletionWaitsForTheMainThreadAndContainsAThrowingCallback) {
  server.Reply("/x", ScriptedReply{200, "ok", "text/plain"});
  // Has to exist before WaitFor drains the queue, because that is when the callback throws and the
  // exception is logged.
  ConsoleCapture capture;
  int calls = 0;
  // The callback holds calls by reference, which is fine only because the operation is completed
  // before this test returns.
  const auto operation = Http::Send(HttpRequest::Get(server.Url("/x")), [&](const HttpResponse&) {
    ++calls;
    throw std::runtime_error("boom");
  });
  // However long the worker takes, nothing is seen before the hand-off.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Waits for the request to arrive without draining; a Drain here would deliver the completion
  // and defeat the two checks below.
  while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  // Gives the worker time to receive the whole reply, so that only the missing hand-off can keep
  // the operation from being done.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(calls, 0);
  // The first drain of this test, and so the first moment the callback can run.
  WaitFor(operation);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "boom"));
  // The throwing callback was taken off the queue like any other and is not left there to run
  // again.
  EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST_F(HttpLoopbackTest, AbortAndTransportShutdownStillComplete) {
  server.Reply("/slow", ScriptedReply{200, "late", "text/plain", 5s});
  const auto aborted = Http::Send(HttpRequest::Get(server.Url("/slow")));
  // Abort does not replace the completion: the operation must still be drained, and then reports a
  // network error.
  aborted->Abort();
  WaitFor(aborted);
  EXPECT_TRUE(aborted->Response().networkError);

  const auto inFlight = Http::Send(HttpRequest::Get(server.Url("/slow")));
  const auto started = std::chrono::steady_clock::now();
  Http::SetTransport(nullptr);  // the libcurl transport shuts down
  // Shutting down cancels the transfer rather than sitting out its 5s reply.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  // The cancelled operation still completes through the main-thread queue, even though its
  // transport is gone by now.
  WaitFor(inFlight);
  EXPECT_EQ(inFlight->Response().error, "Request cancelled");
}

// A request whose address is held to a rule holds every redirect hop to it: a hop the
// rule refuses is never followed (the server never sees it) and the request fails.
class HttpRedirectRuleTest : public HttpLoopbackTest {
 protected:
  void SetUp() override {
    // The two end points answer with different bodies, so the text of a response tells which of
    // them was reached.
    server.Reply("/allowed/end", ScriptedReply{200, "the answer", "text/plain"});
    server.Reply("/refused/end", ScriptedReply{200, "a forged answer", "text/plain"});
  }
  // Sends a GET and returns once it is done. With withRule set, only addresses below /allowed/ on
  // this server may be redirected to.
  std::shared_ptr<HttpOperation> Get(const std::string& path, bool withRule) {
    HttpRequest request = HttpRequest::Get(server.Url(path));
    if (withRule) {
      const std::string allowed = server.Url("/allowed/");
      // The prefix is captured by value because the rule travels with the request and is called
      // after this block has ended.
      request.redirectRule = [allowed](std::string_view url) { return url.starts_with(allowed); };
    }
    auto operation = Http::Send(std::move(request));
    WaitFor(operation);
    return operation;
  }
  // Entries in the server's log have the form "GET /path" and are compared whole, so a longer path
  // does not match.
  bool Saw(const std::string& path) const {
    const auto log = server.Log();
    return std::find(log.begin(), log.end(), "GET " + path) != log.end();
  }
};

TEST_F(HttpRedirectRuleTest, AHopTheRuleRefusesIsNeverFollowed) {
  struct Case {
    const char* name;
    std::string location;
    int status;
  };
  const Case cases[] = {
      {"absolute", server.Url("/refused/end"), 302},
      {"relative", "/refused/end", 301},
      {"kept method", server.Url("/refused/end"), 307},
      // The second hop is the refused one.
      {"second hop", server.Url("/allowed/again"), 308},
  };
  // This address passes the rule, so the last case goes from /allowed/start by 308 to
  // /allowed/again, and is stopped only at the 303 from there.
  server.Redirect("/allowed/again", server.Url("/refused/end"), 303);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripts the same path anew for each case; the latest redirect is the one that counts.
    server.Redirect("/allowed/start", c.location, c.status);
    const auto refused = Get("/allowed/start", true);
    EXPECT_TRUE(refused->Response().Failed());
    EXPECT_TRUE(refused->Response().networkError);
    EXPECT_NE(refused->Response().error.find("Redirected to an address the request may not go to"),
              std::string::npos)
        << refused->Response().error;
    EXPECT_TRUE(refused->Response().body.empty());
    // The log keeps growing over the cases, so each pass also confirms the ones before it.
    EXPECT_FALSE(Saw("/refused/end"));
  }
}

TEST_F(HttpRedirectRuleTest, AHopTheRuleAllowsIsFollowedAndWithoutARuleAnyHopIs) {
  // The location is relative while the rule compares against a full address. The hop is allowed
  // only because the rule is given the resolved URL.
  server.Redirect("/allowed/start", "/allowed/end");
  const auto allowed = Get("/allowed/start", true);
  EXPECT_FALSE(allowed->Response().Failed()) << allowed->Response().error;
  EXPECT_EQ(allowed->Response().Text(), "the answer");

  server.Redirect("/open/start", "/refused/end");
  const auto open = Get("/open/start", false);
  EXPECT_EQ(open->Response().Text(), "a forged answer");
}

// The one second that was set is kept, while each zero field is replaced by a positive default
// instead of meaning no time or no bytes.
TEST(HttpLimitsTest, ZeroFieldsFallBackToBuiltInDefaults) {
  Http::SetDefaultLimits(HttpLimits{1s, 0ms, 0});
  const HttpLimits limits = Http::DefaultLimits();
  EXPECT_EQ(limits.connectTimeout, 1s);
  EXPECT_GT(limits.totalTimeout, 0ms);
  EXPECT_GT(limits.maxResponseBytes, 0u);
}

}  // namespace
}  // namespace engine
