// A request whose address is held to a rule holds every redirect hop to it: a hop the
// rule refuses is never followed (the server never sees it) and the request fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/net/Http.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

// Each test has its own server with two end points, one inside the allowed prefix and one outside
// it. A test scripts redirects between them, sends through Get, then reads the response and the
// server's log.
class HttpRedirectRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Reply("/allowed/end", ScriptedReply{200, "the answer", "text/plain"});
    server.Reply("/refused/end", ScriptedReply{200, "a forged answer", "text/plain"});
  }
  // Sends and then drains the main-thread queue until the operation is done, since completions are
  // delivered there. The caller can read the response straight away.
  std::shared_ptr<HttpOperation> Get(const std::string& path, bool withRule) {
    HttpRequest request = HttpRequest::Get(server.Url(path));
    if (withRule) {
      // The prefix holds the server's full address and ends in a slash, so neither another host
      // nor a path such as /allowedx passes.
      const std::string allowed = server.Url("/allowed/");
      request.redirectRule = [allowed](std::string_view url) { return url.starts_with(allowed); };
    }
    auto operation = Http::Send(std::move(request));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline) {
      MainThread::Drain();
      std::this_thread::sleep_for(1ms);
    }
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(operation->IsDone()) << "transfer never completed";
    return operation;
  }
  // Tells whether the server received a GET for exactly this path, which a failed response alone
  // would not show.
  bool Saw(const std::string& path) const {
    const auto log = server.Log();
    return std::find(log.begin(), log.end(), "GET " + path) != log.end();
  }

  LoopbackServer server;
};

TEST_F(HttpRedirectRuleTest, AHopTheRuleRefusesIsNeverFollowed) {
  struct Case {
    const char* name;
    std::string location;
    int status;
  };
  // Covers both forms of location and several redirect statuses, as the rule must hold whichever
  // of them the server uses.
  const Case cases[] = {
      {"absolute", server.Url("/refused/end"), 302},
      {"relative", "/refused/end", 301},
      {"kept method", server.Url("/refused/end"), 307},
      // The second hop is the refused one.
      {"second hop", server.Url("/allowed/again"), 308},
  };
  server.Redirect("/allowed/again", server.Url("/refused/end"), 303);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Redirect("/allowed/start", c.location, c.status);
    const auto refused = Get("/allowed/start", true);
    EXPECT_TRUE(refused->Response().Failed());
    EXPECT_TRUE(refused->Response().networkError);
    EXPECT_NE(refused->Response().error.find("Redirected to an address the request may not go to"),
              std::string::npos)
        << refused->Response().error;
    // The body of the redirect answer itself is not passed on either.
    EXPECT_TRUE(refused->Response().body.empty());
    EXPECT_FALSE(Saw("/refused/end"));
  }
}

// The same refused address is reached once no rule is set, which shows that the refusals above
// come from the rule and not from the server's script.
TEST_F(HttpRedirectRuleTest, AHopTheRuleAllowsIsFollowedAndWithoutARuleAnyHopIs) {
  server.Redirect("/allowed/start", "/allowed/end");
  const auto allowed = Get("/allowed/start", true);
  EXPECT_FALSE(allowed->Response().Failed()) << allowed->Response().error;
  EXPECT_EQ(allowed->Response().Text(), "the answer");

  server.Redirect("/open/start", "/refused/end");
  const auto open = Get("/open/start", false);
  EXPECT_EQ(open->Response().Text(), "a forged answer");
}

}  // namespace
}  // namespace engine
