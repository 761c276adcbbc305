// The editor's level-server client against the level server on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "editor/REMain.h"
#include "editor/levelserver/LevelServer.h"
#include "editor/server/REDataStore.h"
#include "editor/server/RELevelServerAddress.h"
#include "platform/core/Console.h"
#include "tests/editor/SettleRequests.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace DazIvoz;

// Drives the editor's level-server client, and later the whole editor, against a real server on
// loopback. The fixture subscribes to the client's events and records what they deliver, so a test
// sends requests, settles them and compares the recorded lists. The events carry successes, so
// refusals show up as empty lists or are read from the server's Answer. The editor tests add the
// dirty flags on top: an item stays dirty until the server has confirmed the state it is in. The
// last tests cover which addresses and tokens the client accepts.
constexpr const char* kToken = "Tok3n-for_the-level-server-tests";  // 32 characters

class REDataStoreServerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    ASSERT_TRUE(server_.Start());
    UseToken(kToken);
    REDataStore& store = REDataStore::Instance();
    store.OnTileLoad.Subscribe(
        [this](std::string name, std::string json) { tiles_.emplace_back(name, json); });
    store.OnSegmentLoad.Subscribe(
        [this](std::string name, std::string json) { segments_.emplace_back(name, json); });
    store.OnRenameSuccess.Subscribe([this](std::string from, std::string to, bool isTile) {
      renames_.emplace_back(from, to, isTile);
    });
    store.OnDeleteResponse.Subscribe(
        [this](std::string name, bool isTile) { deletes_.emplace_back(name, isTile); });
  }

  void TearDown() override {
    server_.Stop();
    EngineFixture::TearDown();
  }

  // Can be called in the middle of a test: the server keeps its own token, so only what the client
  // sends changes.
  void UseToken(const std::string& token) {
    RELevelServerAddress::Configure("http://127.0.0.1:" + std::to_string(server_.Port()), token);
  }

  // Steps frames until every request has been answered; the transfers run in real time.
  void Settle() {
    DazIvoz::testing::SettleRequests([this] { StepFrames(1); });
  }

  // Stays false both when the server refuses and when no answer comes. The callback writes to a
  // local, so the wait has to end before the return.
  bool AddAndWait(const std::string& name, const std::string& json, bool isTile) {
    bool confirmed = false;
    REDataStore::Instance().Add(name, json, isTile, [&](bool ok) { confirmed = ok; });
    Settle();
    return confirmed;
  }

  // Clears the lists first, as the load events append and an earlier download would be counted
  // twice.
  void Download() {
    tiles_.clear();
    segments_.clear();
    REDataStore::Instance().Load();
    Settle();
    // The flag has to be down again after a failed download too, since the wrong-token test comes
    // through here.
    EXPECT_FALSE(REDataStore::IsDownloadingNewData);
  }

  static std::vector<std::string> Names(
      const std::vector<std::pair<std::string, std::string>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
      names.push_back(item.first);
    }
    return names;
  }

  levelserver::LevelServer server_{kToken, ":memory:"};
  // Filled in the order the events arrive, which the order checks rely on.
  std::vector<std::pair<std::string, std::string>> tiles_, segments_;
  std::vector<std::tuple<std::string, std::string, bool>> renames_;
  std::vector<std::pair<std::string, bool>> deletes_;
};

TEST_F(REDataStoreServerTest, AddedItemsComeBackInTheOrderFirstAddedTilesFirst) {
  engine::ConsoleCapture console;
  EXPECT_TRUE(AddAndWait("Seg", R"({"Name":"Seg"})", false));
  EXPECT_TRUE(AddAndWait("Zebra", R"({"Name":"Zebra"})", true));
  EXPECT_TRUE(AddAndWait("Apple", R"({"Name":"Apple"})", true));
  EXPECT_TRUE(AddAndWait("Zebra", R"({"Name":"Zebra","Type":"Run"})", true));  // replaces
  // Two requests in flight at once are both counted.
  REDataStore::Instance().Add("A1", "{}", false);
  REDataStore::Instance().Add("A2", "{}", false);
  // Checked before any frame is stepped, while neither request can have been finished.
  EXPECT_EQ(REDataStore::RequestsInProgress, 2);
  Settle();
  Download();
  // Replacing Zebra's text keeps its place, so it still comes before Apple, which was added before
  // the replacement.
  EXPECT_EQ(Names(tiles_), (std::vector<std::string>{"Zebra", "Apple"}));
  EXPECT_EQ(tiles_[0].second, R"({"Name":"Zebra","Type":"Run"})");
  // The two sent together may reach the server in either order.
  EXPECT_THAT(Names(segments_), ::testing::AnyOf(::testing::ElementsAre("Seg", "A1", "A2"),
                                                 ::testing::ElementsAre("Seg", "A2", "A1")));
  EXPECT_TRUE(console.Contains("Successfully updated tile: Apple"));
}

TEST_F(REDataStoreServerTest, RenameAnswersSuccessNotFoundAndNameInUse) {
  engine::ConsoleCapture console;
  ASSERT_TRUE(AddAndWait("Old", "{}", true));
  ASSERT_TRUE(AddAndWait("Taken", "{}", true));
  REDataStore& store = REDataStore::Instance();
  store.Rename("Old", "Taken", true);         // name_in_use
  store.Rename("Missing", "Whatever", true);  // not_found
  store.Rename("Old", "Taken", false);        // segments are named apart: not_found
  Settle();
  EXPECT_TRUE(renames_.empty());
  // The same item can still be renamed, so the refused attempts left it as it was.
  store.Rename("Old", "New", true);
  Settle();
  ASSERT_EQ(renames_.size(), 1u);
  EXPECT_EQ(renames_[0], std::make_tuple(std::string("Old"), std::string("New"), true));

  int status = 0;
  // Asks the server directly, because the rename event does not tell one refusal from another.
  const auto answer = [&](const std::string& form) { return server_.Answer(kToken, form, status); };
  EXPECT_EQ(answer("_f=level/rename&o=New&n=Taken&t=1"), R"({"fR":{"m":"name_in_use"}})");
  EXPECT_EQ(answer("_f=level/rename&o=Gone&n=Else&t=1"), R"({"fR":{"m":"not_found"}})");
  EXPECT_EQ(answer("_f=level/rename&o=New&n=&t=1"), R"({"fR":{"m":"bad_input"}})");
  // The kind has to be 0 or 1; another number is not taken as either.
  EXPECT_EQ(answer("_f=level/add&n=x&d=1&t=2"), R"({"fR":{"m":"bad_input"}})");
  EXPECT_EQ(answer("_f=level/nothing"), R"({"fR":{"m":"bad_input"}})");
  EXPECT_EQ(answer("_f=level/add&n=big&t=1&d=" +
                   std::string(levelserver::LevelServer::kMaxItemBytes + 1, 'x')),
            R"({"fR":{"m":"bad_input"}})");
  // A field given twice is refused, so neither value is picked silently.
  EXPECT_EQ(answer("_f=level/add&n=twice&n=again&d=1&t=1"), R"({"fR":{"m":"bad_input"}})");
}

TEST_F(REDataStoreServerTest, DeleteReportsOnlyWhatItRemoved) {
  engine::ConsoleCapture console;
  ASSERT_TRUE(AddAndWait("Doomed", "{}", false));
  // Tiles and segments have separate names, so this must leave the segment called Doomed alone.
  REDataStore::Instance().Delete("Doomed", true);  // no tile of that name
  Settle();
  EXPECT_TRUE(deletes_.empty());
  REDataStore::Instance().Delete("Doomed", false);
  Settle();
  EXPECT_EQ(deletes_, (std::vector<std::pair<std::string, bool>>{{"Doomed", false}}));
  Download();
  EXPECT_TRUE(segments_.empty());
}

TEST_F(REDataStoreServerTest, AWrongTokenIsRefusedAndTheTokenIsNeverLogged) {
  engine::ConsoleCapture console;
  // It has the 32 characters of the real one, so the client sends it and the server has to refuse
  // it by its content. A short token would not leave the client.
  UseToken("Wrong-token-of-the-same-length32");
  EXPECT_FALSE(AddAndWait("Tile", "{}", true));
  REDataStore::Instance().Rename("Tile", "Other", true);
  Settle();
  Download();
  EXPECT_TRUE(tiles_.empty());
  EXPECT_TRUE(renames_.empty());
  UseToken(kToken);
  // Only the right token can show that the refused add stored nothing; the empty list before it
  // could also come from the refused download.
  Download();
  EXPECT_TRUE(tiles_.empty());  // nothing was stored
  int status = 0;
  server_.Answer("", "_f=level/loadAll", status);
  EXPECT_EQ(status, 403);
  // The capture has been open since the start, so the messages of the refused requests are
  // searched as well.
  for (const auto& entry : console.Entries()) {
    EXPECT_EQ(entry.message.find(kToken), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("Wrong-token"), std::string::npos) << entry.message;
  }
}

TEST_F(REDataStoreServerTest, HostileNamesAreStoredAndReturnedAsPlainText) {
  engine::ConsoleCapture console;
  // These names have a meaning in some layer on the way: a path, an SQL string, a separator in the
  // form, and an escape that becomes a NUL if it is decoded twice. They must come back byte for
  // byte.
  const std::vector<std::string> names{"../x", "'; DROP TABLE levels; --", "a&n=b", "x%00y"};
  for (const auto& name : names) {
    EXPECT_TRUE(AddAndWait(name, "{\"Name\":\"" + name + "\"}", true)) << name;
  }
  // The server keeps any name as text; the client will not take one it could not write.
  int status = 0;
  EXPECT_EQ(server_.Answer(kToken, "_f=level/add&n=say%22hi%22&d=%7B%7D&t=1", status),
            R"({"fR":{"m":"success","r":1}})");
  Download();
  // The name with quotes was stored but is missing here: the client skips it with a warning and
  // carries on with the rest.
  EXPECT_EQ(Names(tiles_), names);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "skipped"));
  EXPECT_FALSE(REDataStore::IsDownloadingNewData);
}

TEST_F(REDataStoreServerTest, TwoDownloadPressesSendOneRequest) {
  engine::ConsoleCapture console;
  ASSERT_TRUE(AddAndWait("Only", "{}", true));
  tiles_.clear();
  REDataStore::Instance().Load();
  REDataStore::Instance().Load();
  // The second call finds a download under way and adds no request, so the tile below arrives once
  // and not twice.
  EXPECT_EQ(REDataStore::RequestsInProgress, 1);
  Settle();
  EXPECT_EQ(tiles_.size(), 1u);
}

// Adds the editor component to the server fixture. It is created at the first call of Editor(), so
// a test can choose a token or fill the server before the editor's first download.
class REMainServerTest : public REDataStoreServerTest {
 protected:
  REMain& Editor() {
    if (editor_ == nullptr) {
      editor_ = std::make_unique<engine::testing::ScopedComponent<REMain>>("Editor");
      StepFrames(1);  // its start asks for the level
      Settle();
    }
    return **editor_;
  }
  std::unique_ptr<engine::testing::ScopedComponent<REMain>> editor_;
};

TEST_F(REMainServerTest, AnItemStaysDirtyUntilTheServerConfirmsIt) {
  engine::ConsoleCapture console;
  // Set before the first Editor() call, so that the upload of the new tile is refused.
  UseToken("Wrong-token-of-the-same-length32");
  const auto tile = Editor().CreateNewTile("Pending");
  Settle();
  EXPECT_TRUE(tile->IsDirty());
  UseToken(kToken);
  // The tile is still dirty from the refused upload, which is why this save sends it again.
  Editor().Save(REMain::TempFileName, true);
  Settle();
  EXPECT_FALSE(tile->IsDirty());
  // Nothing changed, so a second save sends nothing.
  console.Clear();
  Editor().Save(REMain::TempFileName, true);
  EXPECT_EQ(REDataStore::RequestsInProgress, 0);
  EXPECT_FALSE(console.Contains("SAVE ONLINE"));
  // An edit made while an upload is under way keeps the tile dirty when it is confirmed.
  tile->SetType(enCellType::Run);
  Editor().Save(REMain::TempFileName, true);
  // The upload carries the tile without this obstacle, so its confirmation must not clear the
  // flag.
  tile->CreateNewObstacle();
  Settle();
  EXPECT_TRUE(tile->IsDirty());
}

TEST_F(REMainServerTest, ARenamedTileGoesUpAgainWithItsSegmentsAndADownloadFindsThem) {
  engine::ConsoleCapture console;
  const auto tile = Editor().CreateNewTile("Before");
  const auto segment = Editor().CreateNewSegment("Holder");
  segment->AddTileToSegment(tile);
  Editor().Save(REMain::TempFileName, true);
  Settle();
  REDataStore::Instance().Rename("Before", "After", true);
  Settle();
  EXPECT_EQ(tile->Name, "After");
  // The rename changes the tile's own text and that of the segment that lists it by name. Both are
  // uploaded again as part of the rename, so neither is left dirty.
  EXPECT_FALSE(tile->IsDirty());
  EXPECT_FALSE(segment->IsDirty());

  // A fresh editor downloads the level: the segment names the tile by its new name.
  editor_.reset();
  Editor();
  ASSERT_EQ(Editor().m_MasterTiles.size(), 1u);
  EXPECT_EQ(Editor().m_MasterTiles[0]->Name, "After");
  ASSERT_EQ(Editor().m_MasterSegments.size(), 1u);
  ASSERT_EQ(Editor().m_MasterSegments[0]->Tiles().size(), 1u);
  EXPECT_EQ(Editor().m_MasterSegments[0]->Tiles()[0]->Name, "After");
  EXPECT_TRUE(Editor().m_HasEverDownloaded);

  // Downloading again adds no second copy of anything.
  Editor().Load();
  Settle();
  EXPECT_EQ(Editor().m_MasterTiles.size(), 1u);
  EXPECT_EQ(Editor().m_MasterSegments.size(), 1u);
}

TEST_F(REMainServerTest, AnItemThatCannotBeReadStopsNeitherTheDownloadNorTheFlag) {
  engine::ConsoleCapture console;
  // The server keeps the text without reading it, so unusable items are confirmed and fail only
  // when the editor loads them.
  ASSERT_TRUE(AddAndWait("Broken", R"({"Name":"Broken","Type":"NotACell"})", true));
  ASSERT_TRUE(AddAndWait("Fine", R"({"Name":"Fine","Type":"Run"})", true));
  ASSERT_TRUE(AddAndWait("Garbage", "{not json", false));
  ASSERT_TRUE(AddAndWait("Route", R"({"Name":"Route","Tiles":["Fine","Broken"]})", false));
  Editor();
  EXPECT_FALSE(REDataStore::IsDownloadingNewData);
  ASSERT_EQ(Editor().m_MasterTiles.size(), 1u);
  ASSERT_EQ(Editor().m_MasterSegments.size(), 1u);
  // Route lists Fine and Broken. Broken never became a tile, so the segment loads with Fine alone.
  EXPECT_EQ(Editor().m_MasterSegments[0]->Tiles().size(), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Garbage"));
}

// One base address and whether the client may send its token there.
struct AddressCase {
  const char* base;
  bool acceptable;
};

class LevelServerAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LevelServerAddressTest, PlainHttpOnlyReachesTheLoopbackHost) {
  EXPECT_EQ(RELevelServerAddress::IsAcceptableBase(GetParam().base), GetParam().acceptable);
}

// Looking at how the text begins is not enough: a loopback name can be the start of a longer host
// name, or stand before an @ as user name and password while the real host follows. The last case
// uses https but is refused for its query, as the client appends its own path and token to the
// base.
INSTANTIATE_TEST_SUITE_P(Addresses, LevelServerAddressTest,
                         ::testing::Values(AddressCase{"http://127.0.0.1:8765", true},
                                           AddressCase{"http://localhost", true},
                                           AddressCase{"http://[::1]:80", true},
                                           AddressCase{"https://levels.example.com", true},
                                           AddressCase{"http://levels.example.com", false},
                                           AddressCase{"http://127.0.0.1.example.com", false},
                                           AddressCase{"http://127.0.0.1@example.com", false},
                                           AddressCase{"http://localhost:80@example.com", false},
                                           AddressCase{"ftp://127.0.0.1", false},
                                           AddressCase{"https://example.com/?token=x", false}));

TEST(LevelServerTokenTest, WithoutASettingOrTheEnvironmentNothingIsSent) {
  engine::StaticState::ResetAll();
  engine::ConsoleCapture console;
  // The variable may be set on the machine running the test, which would give the client an
  // address.
  unsetenv("RUNNER_LEVEL_SERVER_URL");
  EXPECT_FALSE(RELevelServerAddress::APIURL());
  RELevelServerAddress::Configure("http://127.0.0.1:1", "short");
  EXPECT_FALSE(RELevelServerAddress::APIURL());
  setenv("RUNNER_LEVEL_SERVER_URL", "http://127.0.0.1:2", 1);
  setenv("RUNNER_LEVEL_SERVER_TOKEN", kToken, 1);
  // Empty settings make the client fall back to the environment variables set above.
  RELevelServerAddress::Configure("", "");
  EXPECT_EQ(RELevelServerAddress::APIURL(),
            std::string("http://127.0.0.1:2/vlz/api?token=") + kToken);
  // The environment belongs to the whole process, so the variables would carry over into later
  // tests.
  unsetenv("RUNNER_LEVEL_SERVER_URL");
  unsetenv("RUNNER_LEVEL_SERVER_TOKEN");
  // Both start at the opposite of what is expected, so the checks pass only if the callback ran
  // and reported failure. No frame is stepped: without an address the answer comes before Add
  // returns.
  bool told = false;
  bool confirmed = true;
  REDataStore::Instance().Add("x", "{}", true, [&](bool ok) {
    told = true;
    confirmed = ok;
  });
  EXPECT_TRUE(told);
  EXPECT_FALSE(confirmed);
}

}  // namespace
