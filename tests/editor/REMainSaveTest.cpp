// The editor's saves against the level server on loopback, as a designer makes them: a
// large tile goes up and comes back whole, one too large says so where the designer
// looks and stays unsaved, a copy another editor has overtaken is refused and kept,
// "Save and Quit", "Test" and "Play!" wait for their uploads, and looking at a segment
// changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "editor/REMain.h"
#include "editor/server/REDataStore.h"
#include "editor/server/RELevelServerAddress.h"
#include "editor/windows/BaseWindow.h"
#include "editor/windows/DebugLogWindow.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "tests/editor/EditorSceneFixture.h"

namespace {

using namespace DazIvoz;
using Answer = REDataStore::AddAnswer;

class REMainSaveTest : public DazIvoz::testing::EditorSceneFixture {
 protected:
  // A tile whose text is at least this long: obstacles, each a few hundred bytes.
  std::shared_ptr<RETileData> TileOfSize(const std::string& name, std::size_t bytes) {
    auto tile = editor().CreateNewTile(name);
    Settle();
    const std::size_t empty = tile->ConstructJSONString().size();
    tile->CreateNewObstacle();
    const std::size_t each = tile->ConstructJSONString().size() - empty;
    for (std::size_t size = tile->ConstructJSONString().size(); size < bytes;
         size = tile->ConstructJSONString().size()) {
      const std::size_t more = (bytes - size) / each + 1;
      for (std::size_t i = 0; i < more; ++i)
        tile->CreateNewObstacle();
    }
    return tile;
  }

  // The editor closed and opened again on the same server, its level downloaded.
  void Reopen() {
    Settle();
    editor_.reset();
    editor_ = std::make_unique<engine::testing::ScopedComponent<REMain>>("Editor");
    StepFrames(1);
    Settle();
  }

  bool LogWindowOpen() { return BaseWindow::GetWindow<DebugLogWindow>()->IsOpen(); }

  // What another editor's client would send: the tile under a revision of its own.
  Answer OtherEditorSaves(const std::string& name, const std::string& text,
                          std::optional<std::int64_t> revision) {
    Answer answer;
    REDataStore::Instance().Add(name, text, true, revision,
                                [&](const Answer& given) { answer = given; });
    Settle();
    return answer;
  }

  // Frames until the condition holds, as the transfers run: in real time, for at most
  // ten seconds.
  bool StepInRealTimeUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }
};

TEST_F(REMainSaveTest, A200KiBTileIsSavedAndDownloadedWhole) {
  engine::ConsoleCapture console;
  const auto tile = TileOfSize("Crowded", 200u * 1024u);
  const std::string text = tile->ConstructJSONString();
  editor().Save(REMain::TempFileName, true);
  Settle();
  EXPECT_FALSE(tile->IsDirty());
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);

  Reopen();
  const auto back = editor().GetTileByName("Crowded");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Obstacles.size(), tile->Obstacles.size());
  EXPECT_EQ(back->ConstructJSONString(), text);
  EXPECT_FALSE(back->IsDirty());
}

TEST_F(REMainSaveTest, A300KiBTileIsRefusedWhereTheDesignerLooksAndStaysUnsaved) {
  engine::ConsoleCapture console;
  const auto tile = TileOfSize("Overfull", 300u * 1024u);
  ASSERT_FALSE(LogWindowOpen());
  editor().Save(REMain::TempFileName, true);
  Settle();
  EXPECT_TRUE(tile->IsDirty());
  EXPECT_TRUE(LogWindowOpen()) << "the failure opens the log window";
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Not saved: the tile 'Overfull'"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "more than the 262144"));

  Reopen();
  const auto stored = editor().GetTileByName("Overfull");
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->Obstacles.empty()) << "the server keeps the tile as it was first made";
}

TEST_F(REMainSaveTest, AFailedUploadNamesTheItemAndKeepsItDirty) {
  engine::ConsoleCapture console;
  server_.Stop();
  const auto tile = editor().CreateNewTile("Offline");
  Settle();
  EXPECT_TRUE(tile->IsDirty());
  EXPECT_TRUE(LogWindowOpen());
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "the tile 'Offline' did not reach"));
}

TEST_F(REMainSaveTest, ARefusedTokenIsSaidPlainlyWithWhereToSetIt) {
  engine::ConsoleCapture console;
  RELevelServerAddress::Configure("http://127.0.0.1:" + std::to_string(server_.Port()),
                                  "Not-the-level-servers-own-token0");
  const auto tile = editor().CreateNewTile("Locked");
  Settle();
  EXPECT_TRUE(tile->IsDirty());
  EXPECT_TRUE(LogWindowOpen());
  EXPECT_TRUE(console.Contains(engine::LogType::Error,
                               "Not saved: the tile 'Locked' did not reach the level server, "
                               "which refused this editor's token. It stays unsaved. To save, "
                               "start the editor with RUNNER_LEVEL_SERVER_TOKEN set to the "
                               "level server's own token (the editor section of the README "
                               "shows how)."));
  EXPECT_FALSE(console.Contains(engine::LogType::Error, "403"))
      << "said without the protocol's words";

  // The download, the first thing the editor asks for, says the same.
  console.Clear();
  editor().Load();
  Settle();
  EXPECT_TRUE(console.Contains(engine::LogType::Error,
                               "The level was not downloaded: the level server refused this "
                               "editor's token. To edit, start the editor with "
                               "RUNNER_LEVEL_SERVER_TOKEN set"));
  EXPECT_FALSE(editor().m_HasEverDownloaded);
}

TEST_F(REMainSaveTest, ASecondEditorsStaleSaveIsRefusedShownAndItsCopyKept) {
  engine::ConsoleCapture console;
  const auto mine = editor().CreateNewTile("Shared");
  Settle();
  ASSERT_FALSE(mine->IsDirty());
  ASSERT_EQ(mine->Server.revision, 1);

  // The other editor downloaded the same tile, added a power-up and saved first.
  RETileData copy;
  copy.Name = "Shared";
  copy.CreateNewPowerup();
  const Answer theirs = OtherEditorSaves("Shared", copy.ConstructJSONString(), 1);
  ASSERT_TRUE(theirs.confirmed) << theirs.problem;

  // This editor's save from its older copy is refused: the power-up is not overwritten.
  mine->CreateNewObstacle();
  console.Clear();
  editor().Save(REMain::TempFileName, true);
  Settle();
  EXPECT_TRUE(mine->IsDirty()) << "its copy is kept, unsaved";
  EXPECT_EQ(mine->Obstacles.size(), 1u);
  EXPECT_TRUE(LogWindowOpen());
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "changed on the level server by another"));

  Reopen();
  const auto stored = editor().GetTileByName("Shared");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Powerups.size(), 1u) << "the other editor's power-up is still there";
  EXPECT_TRUE(stored->Obstacles.empty());
}

TEST_F(REMainSaveTest, ASaveDuringAnUploadWaitsForItInsteadOfCrossingIt) {
  engine::ConsoleCapture console;
  server_.SetAnswerDelay(std::chrono::milliseconds(200));
  const auto tile = editor().CreateNewTile("Quick");  // its first upload is on its way
  tile->CreateNewObstacle();
  editor().Save(REMain::TempFileName, true);
  EXPECT_EQ(REDataStore::RequestsInProgress, 1) << "one upload of an item at a time";
  Settle();
  Settle();
  EXPECT_FALSE(tile->IsDirty());
  EXPECT_EQ(tile->Server.revision, 2);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
}

TEST_F(REMainSaveTest, LookingAtADownloadedSegmentMarksNothingDirty) {
  engine::ConsoleCapture console;
  ASSERT_TRUE(OtherEditorSaves("Road", R"({"Name":"Road","Type":"Run"})", 0).confirmed);
  Answer segment;
  REDataStore::Instance().Add(
      "Route", R"({"Name":"Route","MaxPolyCount":5000,"location":"City","Tiles":["Road"]})", false,
      0, [&](const Answer& given) { segment = given; });
  Settle();
  ASSERT_TRUE(segment.confirmed);
  Reopen();
  const auto route = editor().GetSegmentByName("Route");
  ASSERT_NE(route, nullptr);
  editor().AddToWorkspace(route);
  editor().SetSelectedHeirarchyObject(route);
  StepFrames(10);
  engine::gui::RunPass();
  EXPECT_NE(route->MaxPolyCount(), 5000) << "the shown count is the one the editor worked out";
  EXPECT_FALSE(route->IsDirty());
  EXPECT_FALSE(editor().GetTileByName("Road")->IsDirty());
  console.Clear();
  editor().Save(REMain::TempFileName, true);
  EXPECT_FALSE(console.Contains("SAVE ONLINE")) << "a save after looking sends nothing";
}

// The ways out of the editor that take the level with them: each waits, in one shared
// way, for its save's uploads, shows how far they are, goes once all are confirmed and
// otherwise stays, saying what did not reach the server.
enum class Way { SaveAndQuit, Test, Play, PlayOnAPhone };

struct Departure {
  Way way;
  const char* name;
  const char* window;  // the title of the window that shows the wait
  const char* goes;    // what the window says happens once the uploads are in
  const char* stays;   // how the window begins when the editor did not go
  const char* dismiss;
};

class REMainDepartureTest : public REMainSaveTest, public ::testing::WithParamInterface<Departure> {
 protected:
  void SetUp() override {
    REMainSaveTest::SetUp();
    RegisterScene("main", [](engine::Scene&) {});
  }

  // A tile on the server with an edit since (a coin curve); then, with the server as
  // `meanwhile` leaves it, the designer leaves the way the case says.
  std::shared_ptr<RETileData> EditedTileAndLeave(const std::string& name,
                                                 const std::function<void()>& meanwhile) {
    const auto tile = editor().CreateNewTile(name);
    Settle();
    tile->CreateNewCoinCurve();
    meanwhile();
    switch (GetParam().way) {
      case Way::SaveAndQuit:
        editor().m_ConfirmingQuit = true;
        EXPECT_TRUE(Shows("Save the level before quitting?", "Quit"));
        Click("Save and Quit", "Quit");
        break;
      case Way::Test:
        Click("Test");
        break;
      case Way::PlayOnAPhone:
        engine::Device::SetType(engine::DeviceType::Handheld);
        [[fallthrough]];
      case Way::Play:
        editor().m_HasEverDownloaded = true;
        Click(PlayLabel());
        break;
    }
    return tile;
  }

  // "Play! " with the time of the last download.
  std::string PlayLabel() {
    engine::gui::RunPass();
    for (const auto& record : gui().records())
      if (record.kind == "button" && record.text.rfind("Play! ", 0) == 0)
        return record.text;
    ADD_FAILURE() << "no Play! button";
    return "Play! ";
  }

  bool Gone() {
    if (GetParam().way == Way::SaveAndQuit)
      return engine::Engine::Current()->HasQuit();
    // The game scene took over from the editor's.
    return REMain::IsInTestingMode && REMain::Instance == nullptr;
  }

  std::string WaitText(int answered, int sent) {
    return "Saving: " + std::to_string(answered) + " of " + std::to_string(sent) +
           " uploads answered." + GetParam().goes;
  }
};

TEST_P(REMainDepartureTest, WaitsForASlowServerAndThenGoes) {
  engine::ConsoleCapture console;
  const auto tile = EditedTileAndLeave(
      "Curve", [this] { server_.SetAnswerDelay(std::chrono::milliseconds(400)); });
  EXPECT_FALSE(Gone()) << "not while the upload is on its way";
  EXPECT_TRUE(Shows(WaitText(0, 1), GetParam().window));
  EXPECT_TRUE(StepInRealTimeUntil([this] { return Gone(); }));
  EXPECT_FALSE(tile->IsDirty()) << "the coin curve reached the server";
  EXPECT_EQ(tile->Server.revision, 2);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
  editor_.reset();
}

TEST_P(REMainDepartureTest, StaysAndSaysWhatDidNotReachTheServer) {
  engine::ConsoleCapture console;
  const auto tile = EditedTileAndLeave("Curve", [this] { server_.Stop(); });
  Settle();
  StepFrames(1);
  EXPECT_FALSE(Gone());
  EXPECT_TRUE(editor().ShowsQuitQuestion());
  EXPECT_TRUE(Shows(std::string(GetParam().stays) +
                        "1 of 1 uploads did not reach the level server (tile 'Curve'; the "
                        "log window says why). They stay unsaved.",
                    GetParam().window));
  EXPECT_TRUE(tile->IsDirty());
  EXPECT_TRUE(LogWindowOpen());
  Click(GetParam().dismiss, GetParam().window);
  EXPECT_FALSE(editor().ShowsQuitQuestion());
}

TEST_P(REMainDepartureTest, WaitsNoLongerThanItsLimit) {
  engine::ConsoleCapture console;
  const auto tile = EditedTileAndLeave("Slow", [this] {
    server_.SetAnswerDelay(std::chrono::milliseconds(1500));
    editor().m_UploadWaitLimit = std::chrono::milliseconds(1000);
  });
  const std::string problem = std::string(GetParam().stays) +
                              "the level server has not answered 1 of 1 uploads in 1 seconds. "
                              "What it has not taken stays unsaved.";
  EXPECT_TRUE(StepInRealTimeUntil([&] { return Shows(problem, GetParam().window); }));
  EXPECT_FALSE(Gone());
  EXPECT_TRUE(tile->IsDirty());
  // The answer that comes later still counts, and still takes nobody anywhere.
  Settle();
  StepFrames(1);
  EXPECT_FALSE(tile->IsDirty());
  EXPECT_FALSE(Gone());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, REMainDepartureTest,
    ::testing::Values(Departure{Way::SaveAndQuit, "SaveAndQuit", "Quit",
                                " The editor quits once all have reached the level server.",
                                "Not quit: ", "Cancel"},
                      Departure{Way::Test, "Test", "Test",
                                " The test run starts once all have reached the level server.",
                                "Not tested: ", "Close"},
                      Departure{Way::Play, "Play", "Test",
                                " The test run starts once all have reached the level server.",
                                "Not tested: ", "Close"},
                      Departure{Way::PlayOnAPhone, "PlayOnAPhone", "Test",
                                " The test run starts once all have reached the level server.",
                                "Not tested: ", "Close"}),
    [](const ::testing::TestParamInfo<Departure>& p) { return std::string(p.param.name); });

}  // namespace
