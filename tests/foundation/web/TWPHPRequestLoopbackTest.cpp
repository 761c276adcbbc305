// The server-request client over a real HTTP exchange.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/web/TWPHPRequest.h"
#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "platform/net/UrlEncoding.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::ScriptedReply;
using Type = TWPHPRequest::PHPResponseType;

// The fields a server reads from "k=v&k2=v2", decoded.
std::vector<std::pair<std::string, std::string>> Fields(const std::string& encoded) {
  // Splitting comes before decoding, so an escaped ampersand inside a value cannot start a new
  // field. An empty string yields one field with an empty name and value.
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  while (start <= encoded.size()) {
    // Without a further ampersand, find gives npos, which the minimum turns into the string's end;
    // start then moves one past the size and ends the loop.
    const std::size_t end = std::min(encoded.find('&', start), encoded.size());
    const std::string pair = encoded.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    fields.emplace_back(engine::UrlEncoding::Unescape(pair.substr(0, equals)),
                        equals == std::string::npos
                            ? std::string()
                            : engine::UrlEncoding::Unescape(pair.substr(equals + 1)));
    start = end + 1;
  }
  return fields;
}

class TWPHPRequestLoopbackTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    runner = engine::GameObject::Create("Runner")->AddComponent<engine::Component>();
  }
  // The request routine on a runner object, frames stepped until it ends.
  void RunToEnd(TWPHPRequest& request, bool post) {
    const engine::RoutineHandle routine = runner->StartCoroutine(request.PerformRequest(post));
    // Starting the routine already begins the transfer, before any frame is stepped.
    ASSERT_TRUE(request.IsDownloading());
    // A real exchange takes wall-clock time, so the limit is in seconds rather than frames, and
    // the short sleep keeps the loop from spinning while the reply is on its way.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (routine.IsRunning() && std::chrono::steady_clock::now() < deadline) {
      StepFrames(1);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(routine.IsRunning());
  }

  engine::Component* runner = nullptr;
};

TEST_F(TWPHPRequestLoopbackTest, AHostileValueStaysOneFieldOnTheWire) {
  LoopbackServer server;
  server.Reply("/api.php", ScriptedReply{200, R"({"fR":{"m":"name_in_use"}})", "application/json"});
  // Sent unescaped, this value would break into an n, a second _f and a t of its own, giving five
  // fields instead of the three expected.
  const std::string hostile = "x&_f=level/delete&t=";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"_f", "level/add"}, {"n", hostile}, {"t", "token"}};

  TWPHPRequest post(server.Url("/api.php?app=runner"), "level/add");
  post.AddKeyValue("n", hostile);
  post.AddKeyValue("t", "token");
  RunToEnd(post, true);
  TWPHPRequest get(server.Url("/api.php?app=runner"), "level/add");
  get.AddKeyValue("n", hostile);
  get.AddKeyValue("t", "token");
  RunToEnd(get, false);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(Fields(requests[0].body), expected);
  EXPECT_EQ(requests[1].method, "GET");
  // For GET the fields share the query with the address's own app=runner, which must come first
  // and is removed before comparing. For POST it stays in the address, so the body holds just the
  // three fields.
  const std::string query = requests[1].target.substr(requests[1].target.find('?') + 1);
  auto getFields = Fields(query);
  // Stops here on an empty list, since front and erase below need an element.
  ASSERT_FALSE(getFields.empty());
  EXPECT_EQ(getFields.front(), std::make_pair(std::string("app"), std::string("runner")));
  getFields.erase(getFields.begin());
  EXPECT_EQ(getFields, expected);
  for (TWPHPRequest* request : {&post, &get}) {
    EXPECT_FALSE(request->DidErrorOccur());
    EXPECT_EQ(request->ResponseType, Type::name_in_use);
  }
}

TEST_F(TWPHPRequestLoopbackTest, HtmlWithStatus200IsABadParseAnd404IsATransferError) {
  LoopbackServer server;
  server.Reply("/html", ScriptedReply{200, "<html><body>Fatal error</body></html>", "text/html"});
  engine::ConsoleCapture console;

  TWPHPRequest html(server.Url("/html"), "level/loadAll");
  RunToEnd(html, true);
  // The transfer itself succeeded, so the failure shows up solely in the response type and one
  // logged error.
  EXPECT_FALSE(html.DidErrorOccur());
  EXPECT_EQ(html.ResponseType, Type::BadParse);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);

  // No reply is scripted for this path and the server answers 404. That counts as a failed
  // transfer: the error text carries the status, the log gets a warning, and the response type is
  // BadParse as well.
  TWPHPRequest missing(server.Url("/missing"), "level/loadAll");
  RunToEnd(missing, true);
  EXPECT_TRUE(missing.DidErrorOccur());
  EXPECT_NE(missing.Error().find("404"), std::string::npos);
  EXPECT_EQ(missing.ResponseType, Type::BadParse);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "[Network]"));
}

}  // namespace
