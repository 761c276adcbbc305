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
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(WebRequest::Instance()->IsIdle());
  }
  WebRequest::TextCallback Record() {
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
  WebRequest::DownloadData(server.Url("/nothing"), Record());
  RunUntilIdle();
  EXPECT_EQ(calls, (std::vector<Call>{{server.Url("/nothing"), "", true}}));
  EXPECT_TRUE(console.Contains(engine::LogType::Error,
                               "Web request failed @\"" + server.Url("/nothing") + "\"\n"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "404"));
}

TEST_F(WebRequestLoopbackTest, ATimedOutRequestFailsAndTheNextOneRuns) {
  engine::Http::SetDefaultLimits(engine::HttpLimits{1s, 300ms, 0});
  server.Reply("/slow", ScriptedReply{200, "late", "text/plain", 5s});
  server.Reply("/fast", ScriptedReply{200, "fast"});
  const auto started = std::chrono::steady_clock::now();
  WebRequest::DownloadData(server.Url("/slow"), Record());
  WebRequest::DownloadData(server.Url("/fast"), Record());
  RunUntilIdle();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  EXPECT_EQ(calls, (std::vector<Call>{{server.Url("/slow"), "", true},
                                      {server.Url("/fast"), "fast", false}}));
}

}  // namespace
}  // namespace TWUtils
