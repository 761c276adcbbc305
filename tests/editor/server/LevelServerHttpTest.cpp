// The level server through real HTTP on loopback, as the editor's client reaches it:
// items up to the size it promises, revisions that refuse a stale write (and a client
// that sends none, which writes as it always did), names that could not come back as
// sent, a port another server holds, and seeding an empty store with the shipped level.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/levelserver/LevelServer.h"
#include "editor/server/REDataStore.h"
#include "editor/server/RELevelServerAddress.h"
#include "foundation/web/TWPHPRequest.h"
#include "platform/core/Console.h"
#include "tests/editor/SettleRequests.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace DazIvoz;
using Answer = REDataStore::AddAnswer;

// Runs a level server on a loopback port and talks to it in three ways: through the editor's
// client, through a raw request that skips the client's checks, and by calling the server's Answer
// directly. Comparing them shows which side refuses an item. Writes are checked by downloading the
// tiles again, since the download is what an editor would work from. Transfers run in real time
// while the engine is stepped by hand, so the helpers step frames until the answer is in.
constexpr const char* kToken = "Tok3n-for_the-level-server-http-";  // 32 characters

class LevelServerHttpTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    ASSERT_TRUE(server_.Start());
    // The port is known only once the server runs, so the client is pointed at it after Start.
    RELevelServerAddress::Configure("http://127.0.0.1:" + std::to_string(server_.Port()), kToken);
  }
  void TearDown() override {
    server_.Stop();
    EngineFixture::TearDown();
  }

  void Settle() {
    DazIvoz::testing::SettleRequests([this] { StepFrames(1); });
  }

  // Sends one tile through the client and waits for its answer. The preset problem text stays if
  // the callback never runs, so a lost answer reads as unconfirmed. The callback writes to a
  // local, which is why the requests are settled before returning.
  Answer Add(const std::string& name, const std::string& text,
             std::optional<std::int64_t> revision) {
    Answer answer;
    answer.problem = "no answer";
    REDataStore::Instance().Add(name, text, true, revision,
                                [&](const Answer& given) { answer = given; });
    Settle();
    return answer;
  }

  // One "level/add" sent as it is, past the client's own checks.
  TWPHPRequest::PHPResponseType RawAdd(const std::string& name, const std::string& text) {
    TWPHPRequest request(*RELevelServerAddress::APIURL(), "level/add");
    request.AddKeyValue("n", name);
    request.AddKeyValue("d", text);
    request.AddKeyValue("t", "1");
    REDataStore::AsyncRunner::GetRunner()->StartCoroutine(request.PerformRequest(true));
    // The transfer runs in real time: frames alone may pass faster than its answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The request is a local that the coroutine works on, so the loop waits for it to finish, for
    // at most ten seconds.
    while (request.IsDownloading() && std::chrono::steady_clock::now() < deadline) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(request.IsDownloading());
    EXPECT_FALSE(request.DidErrorOccur()) << request.Error();
    return request.ResponseType;
  }

  // Every tile of a download as (name, text).
  std::vector<std::pair<std::string, std::string>> DownloadTiles() {
    std::vector<std::pair<std::string, std::string>> tiles;
    REDataStore& store = REDataStore::Instance();
    store.OnTileLoad.Subscribe(
        [&](std::string name, std::string text) { tiles.emplace_back(name, text); });
    store.Load();
    Settle();
    // The subscribed lambda refers to the local list, so it has to be dropped before the list goes
    // out of scope.
    store.ClearCallbacks();
    return tiles;
  }

  // The fixture is built anew for each test, so a test starts with its own server and an empty
  // store.
  levelserver::LevelServer server_{kToken, ":memory:"};
};

TEST_F(LevelServerHttpTest, AnItemUpTo256KiBGoesUpAndComesBackWholeALargerOneIsRefused) {
  engine::ConsoleCapture console;
  // Quotes and commas are escaped in the form, so its body is well above the item's size.
  std::string text = R"({"Name":"Large","Obstacles":[)";
  // Whole obstacles are added until the text passes 200 KiB, which leaves it below the limit of
  // 256 KiB. The comma after the last one is then turned into the closing bracket, so the text is
  // valid JSON.
  while (text.size() < 200u * 1024u)
    text += R"({"type":"BUS","locationNodes":["1.50,0.00,-12.25","1.50,0.00,10.00"]},)";
  text.back() = ']';
  text += '}';
  const Answer stored = Add("Large", text, std::nullopt);
  EXPECT_TRUE(stored.confirmed) << stored.problem;
  const auto tiles = DownloadTiles();
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].second, text);

  // Just past the limit: the client says so itself, and the server refuses it too.
  const std::string tooLarge(levelserver::LevelServer::kMaxItemBytes + 1, 'x');
  const Answer refused = Add("TooLarge", tooLarge, std::nullopt);
  EXPECT_FALSE(refused.confirmed);
  EXPECT_NE(refused.problem.find("more than the 262144"), std::string::npos) << refused.problem;
  // Sent raw, because the client would stop this item before the server saw it.
  EXPECT_EQ(RawAdd("TooLarge", tooLarge), TWPHPRequest::PHPResponseType::bad_input);
  // A quote takes three bytes when written as %22, so 300 KiB of them make a form of about 900
  // KiB.
  EXPECT_EQ(RawAdd("TooLarge", std::string(300u * 1024u, '"')),
            TWPHPRequest::PHPResponseType::bad_input)
      << "a form larger than any item is answered, not dropped";
  EXPECT_EQ(DownloadTiles().size(), 1u);
}

TEST_F(LevelServerHttpTest, AWriteFromAStaleCopyIsRefusedAWriteWithoutARevisionIsNot) {
  engine::ConsoleCapture console;
  const Answer made = Add("Shared", R"({"Name":"Shared"})", 0);
  ASSERT_TRUE(made.confirmed);
  EXPECT_EQ(made.revision, 1);
  EXPECT_FALSE(Add("Shared", R"({"Name":"Shared","Type":"Run"})", 0).confirmed)
      << "0 says no item of the name is stored";

  // The revision sent is the one the writer last saw. It matches the stored 1, so the write is
  // taken and the stored revision becomes 2.
  const Answer first = Add("Shared", R"({"Name":"Shared","by":"first"})", 1);
  ASSERT_TRUE(first.confirmed);
  EXPECT_EQ(first.revision, 2);
  const Answer stale = Add("Shared", R"({"Name":"Shared","by":"second"})", 1);
  EXPECT_FALSE(stale.confirmed);
  EXPECT_TRUE(stale.stale);
  EXPECT_EQ(stale.revision, 2) << "the answer tells the revision the server holds";
  EXPECT_EQ(DownloadTiles()[0].second, R"({"Name":"Shared","by":"first"})");
  // The client learns this number from a download, so it is read after the one above.
  EXPECT_EQ(REDataStore::Instance().DownloadedRevision(true, "Shared"), 2);

  // A client of the original protocol sends no revision: last writer wins, as before.
  EXPECT_TRUE(Add("Shared", R"({"Name":"Shared","by":"old client"})", std::nullopt).confirmed);
  EXPECT_EQ(DownloadTiles()[0].second, R"({"Name":"Shared","by":"old client"})");
  // A write without a revision still counts up, from 2 to 3, so an editor that holds 2 is now
  // stale.
  EXPECT_EQ(REDataStore::Instance().DownloadedRevision(true, "Shared"), 3);

  // A renamed item keeps its revision; a deleted one is gone for a stale writer too.
  int status = 0;
  EXPECT_EQ(server_.Answer(kToken, "_f=level/rename&o=Shared&n=Moved&t=1", status),
            R"({"fR":{"m":"success"}})");
  EXPECT_TRUE(Add("Moved", "{}", 3).confirmed);
  // Nothing is stored under the old name any more, so revision 3 cannot match.
  EXPECT_FALSE(Add("Shared", "{}", 3).confirmed);
  // A revision that is not a number is refused rather than treated as if none had been sent.
  EXPECT_EQ(server_.Answer(kToken, "_f=level/add&n=Moved&d=%7B%7D&t=1&r=x", status),
            R"({"fR":{"m":"bad_input"}})");
}

// The label names the test, as GoogleTest takes only letters, digits and underscores there. The
// name is a std::string because one case holds a NUL.
struct NameCase {
  const char* label;
  std::string name;
  bool stored;
};

class LevelServerNameTest : public LevelServerHttpTest,
                            public ::testing::WithParamInterface<NameCase> {};

TEST_P(LevelServerNameTest, ANameThatCouldNotComeBackAsSentIsBadInput) {
  engine::ConsoleCapture console;
  const auto expected = GetParam().stored ? TWPHPRequest::PHPResponseType::success
                                          : TWPHPRequest::PHPResponseType::bad_input;
  EXPECT_EQ(RawAdd(GetParam().name, "{}"), expected);
  const auto tiles = DownloadTiles();
  // A refused name must leave nothing behind, not even under a shortened or repaired name.
  ASSERT_EQ(tiles.size(), GetParam().stored ? 1u : 0u);
  if (GetParam().stored) {
    EXPECT_EQ(tiles[0].first, GetParam().name) << "it names the item it was stored under";
  }
}

// The refused names hold a NUL or are not valid UTF-8. The NUL case passes its length of 8, since
// a plain literal would end at "Bus" and be accepted. The others are a continuation byte without a
// start, a lone byte from Latin-1, a slash written in two bytes, an encoded surrogate and a
// three-byte character with its last byte missing.
INSTANTIATE_TEST_SUITE_P(
    Names, LevelServerNameTest,
    ::testing::Values(
        NameCase{"Plain", "Bus Stop", true}, NameCase{"Accented", "Caf\xC3\xA9 Corner", true},
        NameCase{"FourByteCharacter", "Tile \xF0\x9F\x9A\x8C", true},
        NameCase{"Nul", std::string("Bus\0Stop", 8), false},
        NameCase{"StrayContinuationByte", "Bus\x80", false},
        NameCase{"Latin1Byte", "Caf\xE9", false}, NameCase{"Overlong", "\xC0\xAF", false},
        NameCase{"Surrogate", "\xED\xA0\x80", false}, NameCase{"CutShort", "Bus \xE2\x82", false}),
    [](const ::testing::TestParamInfo<NameCase>& p) { return std::string(p.param.label); });

TEST(LevelServerPortTest, ASecondServerOnATakenPortRefusesToStart) {
  levelserver::LevelServer first(kToken, ":memory:");
  ASSERT_TRUE(first.Start());
  levelserver::LevelServer second(kToken, ":memory:");
  // Asks for the very port that the first server was given and still holds.
  EXPECT_FALSE(second.Start("127.0.0.1", first.Port()));
  EXPECT_NE(second.StartError().find("already in use"), std::string::npos) << second.StartError();
  first.Stop();
}

// Returns an empty string if the file cannot be opened, so the caller has to check for that.
std::string ReadShipped(const std::string& file) {
  std::ifstream in(std::string(RUNNER_RESOURCE_ROOT) + "/JSON/LevelData/" + file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(LevelServerHttpTest, AnEmptyStoreIsSeededWithTheShippedLevelOnce) {
  engine::ConsoleCapture console;
  const std::string tiles = ReadShipped("ServerData_tiles.json");
  const std::string segments = ReadShipped("ServerData_segments.json");
  ASSERT_FALSE(tiles.empty());
  std::string error;
  const std::optional<int> added = server_.SeedIfEmpty(tiles, segments, error);
  ASSERT_TRUE(added) << error;
  EXPECT_GT(*added, 100);
  const auto downloaded = DownloadTiles();
  EXPECT_GT(downloaded.size(), 80u);
  EXPECT_EQ(downloaded[0].first, "Tutorial Introduction");
  // The result is an optional: 0 means the store already held a level, while an empty one means
  // the input was unusable.
  EXPECT_EQ(server_.SeedIfEmpty(tiles, segments, error), 0) << "a store with a level is kept";
  // The store is no longer empty here, yet malformed tiles are still reported as an error and not
  // as 0.
  EXPECT_FALSE(server_.SeedIfEmpty("{\"Tiles\":3}", segments, error));
  EXPECT_NE(error.find("Tiles"), std::string::npos);
}

}  // namespace
