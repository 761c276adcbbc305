// The queue over real HTTP exchanges with a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/web/WebRequest.h"
#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

namespace TWUtils {
namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

struct Call {
  std::string url;
  std::string result;
  bool failed;
  // Compares all three fields, so one EXPECT_EQ on the vector checks the results, their order and
  // their count.
  bool operator==(const Call&) const = default;
};

class WebRequestLoopbackTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  // Frames until the queue is idle (with a generous bound for slow machines).
  void RunUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!WebRequest::Instance()->IsIdle() && std::chrono::steady_clock::now() < deadline) {
      StepFrames(1);
      // The answers arrive on another thread, so the pause gives them real time instead of
      // spinning through frames.
      std::this_thread::sleep_for(1ms);
    }
    // A fatal assertion in a helper leaves only the helper: after a time-out here the test body
    // still goes on to its own expectations.
    ASSERT_TRUE(WebRequest::Instance()->IsIdle());
  }
  WebRequest::TextCallback Record() {
    // Captures the fixture itself, so requests must be finished or dropped before it goes away.
    return [this](const std::string& url, const std::string& result, bool failed) {
      calls.push_back({url, result, failed});
    };
  }

  LoopbackServer server;
  engine::ConsoleCapture console;
  std::vector<Call> calls;
};

TEST_F(WebRequestLoopbackTest, TheServerSeesEachHeadBeforeItsRequestInQueueOrder) {
  server.Reply("/1", ScriptedReply{200, "one"});
  server.Reply("/2", ScriptedReply{200, "two"});
  server.Reply("/3", ScriptedReply{200, "three"});
  // All three are queued before a frame runs, so the order in the server's log comes from the
  // queue and not from the timing of the test.
  for (const char* path : {"/1", "/2", "/3"})
    WebRequest::DownloadData(server.Url(path), Record());
  RunUntilIdle();
  EXPECT_EQ(server.Log(), (std::vector<std::string>{"HEAD /1", "GET /1", "HEAD /2", "GET /2",
                                                    "HEAD /3", "GET /3"}));
  EXPECT_EQ(calls, (std::vector<Call>{{server.Url("/1"), "one", false},
                                      {server.Url("/2"), "two", false},
                                      {server.Url("/3"), "three", false}}));
}

TEST_F(WebRequestLoopbackTest, A404IsReportedAsAnEmptyFailureAndLogged) {
  // No reply is scripted for this path, and the server answers that with a 404.
  WebRequest::DownloadData(server.Url("/nothing"), Record());
  RunUntilIdle();
  EXPECT_EQ(calls, (std::vector<Call>{{server.Url("/nothing"), "", true}}));
  EXPECT_TRUE(console.Contains(engine::LogType::Error,
                               "Web request failed @\"" + server.Url("/nothing") + "\"\n"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "404"));
}

TEST_F(WebRequestLoopbackTest, ATimedOutRequestFailsAndTheNextOneRuns) {
  // Both limits, 1 s and 300 ms, run out long before the 5 s delay of /slow, so the client gives
  // up first.
  engine::Http::SetDefaultLimits(engine::HttpLimits{1s, 300ms, 0});
  server.Reply("/slow", ScriptedReply{200, "late", "text/plain", 5s});
  server.Reply("/fast", ScriptedReply{200, "fast"});
  const auto started = std::chrono::steady_clock::now();
  WebRequest::DownloadData(server.Url("/slow"), Record());
  WebRequest::DownloadData(server.Url("/fast"), Record());
  RunUntilIdle();
  // The bound lies below the 5 s delay, so waiting for the late answer would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  EXPECT_EQ(calls, (std::vector<Call>{{server.Url("/slow"), "", true},
                                      {server.Url("/fast"), "fast", false}}));
}

// A server that takes the connection and never answers costs the queue at most
// the HEAD's short time-out plus what is left for the transfer, not a full
// time-out for each.
TEST_F(WebRequestLoopbackTest, ADeadServerDelaysTheQueueByAtMostTheHeadAndTransferTimeOuts) {
  engine::Http::SetDefaultLimits(engine::HttpLimits{3s, 3s, 0});
  // These win over the 3 s limits set above: 150 ms for the HEAD, then what is left of the 600 ms,
  // about 450 ms, for the GET.
  WebRequest::SetTimeouts(150ms, 600ms);
  server.Reply("/dead", ScriptedReply{200, "never", "text/plain", 10s});
  server.Reply("/next", ScriptedReply{200, "next"});
  const auto started = std::chrono::steady_clock::now();
  WebRequest::DownloadData(server.Url("/dead"), Record());
  WebRequest::DownloadData(server.Url("/next"), Record());
  RunUntilIdle();
  // 600 ms of time-outs; the rest is slack for a slow machine, far below the
  // 6 s the two default time-outs would take.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_EQ(calls, (std::vector<Call>{{server.Url("/dead"), "", true},
                                      {server.Url("/next"), "next", false}}));
  // The GET still goes out after its HEAD has timed out, so an unanswered announcement does not
  // cancel the request.
  EXPECT_EQ(server.Log(),
            (std::vector<std::string>{"HEAD /dead", "GET /dead", "HEAD /next", "GET /next"}));
}

}  // namespace
}  // namespace TWUtils
