// The editor scene through its recorded GUI: the deferred operations, the toolbox, the
// naming dialogs, the explorers (search, workspace, segments, deleting after a question,
// against the level server on loopback), the keys and the log window.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "editor/REMain.h"
#include "editor/kit/REScopedSubscription.h"
#include "editor/kit/RESettings.h"
#include "editor/levelserver/LevelServer.h"
#include "editor/nodes/REMeshLoader.h"
#include "editor/server/REDataStore.h"
#include "editor/server/RELevelServerAddress.h"
#include "editor/windows/BaseWindow.h"
#include "editor/windows/DebugLogWindow.h"
#include "foundation/io/TWFile.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGui.h"
#include "platform/input/Input.h"
#include "tests/editor/EditorSceneFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace DazIvoz;
using engine::gui::RecordingGui;

using REMainSceneTest = DazIvoz::testing::EditorSceneFixture;

// Three operations are queued and the middle one throws. The frame must still reach the oldest,
// log exactly one error and leave nothing behind to run again.
TEST_F(REMainSceneTest, DeferredOperationsRunNewestFirstOnceEachEvenWhenOneFails) {
  engine::ConsoleCapture console;
  std::vector<int> ran;
  auto& queue = editor().PendingGUIOperations;
  queue.push_back([&] { ran.push_back(1); });
  queue.push_back([&] {
    ran.push_back(2);
    throw std::runtime_error("no such mesh");
  });
  // Pushes into the very container that is being run. Although its entry is then the newest, the
  // result 3, 2, 1 after one frame shows that it is not picked up in the same run.
  queue.push_back([&] {
    ran.push_back(3);
    editor().PendingGUIOperations.push_back([&] { ran.push_back(4); });
  });
  StepFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
  // The failed one is gone; the one queued while the queue ran waited for this frame.
  StepFrames(2);
  EXPECT_EQ(ran, (std::vector<int>{3, 2, 1, 4}));
}

// Follows one designer's path, and each stage rests on the one before: "Bridge" has to exist for
// the refused duplicate, and both tiles have to exist for the search to tell them apart.
TEST_F(REMainSceneTest, TheToolboxDialogsAndExplorersBuildALevel) {
  Click("New Tile");
  EXPECT_TRUE(Shows("New Tile 0", "Create Tile"));
  Type("name", "Bridge", "Create Tile");
  Click("Create", "Create Tile");
  ASSERT_NE(editor().GetTileByName("Bridge"), nullptr);
  EXPECT_FALSE(Shows("Create", "Create Tile")) << "the dialog closes";

  // A name in use keeps the dialog open and makes nothing.
  Click("New Tile");
  Type("name", "Bridge", "Create Tile");
  Click("Create", "Create Tile");
  EXPECT_TRUE(Shows("Name already in use.", "Create Tile"));
  EXPECT_EQ(editor().m_MasterTiles.size(), 1u);
  Click("X", "Create Tile");
  Click("New Tile");
  Click("Create", "Create Tile");
  // Nothing was typed this time, so the tile takes the name the dialog proposed. The number is 1
  // although no tile is called "New Tile 0": that proposal was typed over with "Bridge".
  ASSERT_NE(editor().GetTileByName("New Tile 1"), nullptr);

  // The tile explorer's search is a part of the name, exact in case.
  Click("Tiles");
  Type("search", "Bri", "Tile Explorer");
  EXPECT_TRUE(Shows("Bridge", "Tile Explorer"));
  EXPECT_FALSE(Shows("New Tile 1", "Tile Explorer"));
  Type("search", "", "Tile Explorer");
  EXPECT_TRUE(Shows("New Tile 1", "Tile Explorer"));
  Click("X", "Tile Explorer");

  MakeBridgeInSegment();
  auto segment = editor().GetSegmentByName("New Segment 0");
  // A fatal check, since the lines below dereference the segment and then index its first tile.
  ASSERT_NE(segment, nullptr);
  ASSERT_EQ(segment->Tiles().size(), 1u);
  EXPECT_EQ(segment->Tiles()[0]->Name, "Bridge");
  EXPECT_EQ(editor().SelectedSegment(), segment);
  // The tile made from the toolbox stands loose in the workspace; the segment starts
  // folded.
  EXPECT_EQ(CountInPanels("Bridge"), 1);
  Click("+");
  EXPECT_EQ(CountInPanels("Bridge"), 2) << "the workspace lists the segment's tile beneath it";
  // Adding it again only says so.
  Click("Add To Workspace", "Segment Explorer");
  EXPECT_EQ(editor().m_WorkspaceSegments.size(), 1u);
}

// Follows the deletion through each place that could still hold the tile: the lookup by name, the
// segment's list, the explorer's selection and the saved segments file.
TEST_F(REMainSceneTest, DeletingATileAsksFirstThenLeavesNoSegmentNamingIt) {
  MakeBridgeInSegment();
  auto bridge = editor().GetTileByName("Bridge");
  ASSERT_NE(bridge, nullptr);
  Click("Delete", "Tile Explorer");
  // Settling before the check gives a deletion wrongly started by the first click time to take
  // effect and be noticed.
  Settle();
  EXPECT_NE(editor().GetTileByName("Bridge"), nullptr) << "nothing goes before the answer";
  EXPECT_TRUE(Shows("Delete 'Bridge'?", "Tile Explorer"));
  Click("Yes, delete", "Tile Explorer");
  Settle();
  StepFrames(1);
  EXPECT_EQ(editor().GetTileByName("Bridge"), nullptr);
  auto segment = editor().GetSegmentByName("New Segment 0");
  ASSERT_NE(segment, nullptr);
  EXPECT_TRUE(segment->Tiles().empty());
  // The segment changed through an action taken in another window, and that still has to count as
  // an edit of it.
  EXPECT_TRUE(segment->IsDirty());
  // The explorer keeps no deleted tile selected: its buttons act on nothing.
  EXPECT_FALSE(Shows("Delete 'Bridge'?", "Tile Explorer"));
  Click("Add To Segment", "Tile Explorer");
  EXPECT_TRUE(segment->Tiles().empty());
  editor().Save(REMain::TempFileName, false);
  const std::string segments =
      TWFile::ReadAllText(REMain::TempFileName + REMain::SegmentsFileEnding);
  // Guards the check after it: an empty file would also hold no "Bridge", so the segment itself
  // must be found first.
  EXPECT_NE(segments.find("New Segment 0"), std::string::npos);
  EXPECT_EQ(segments.find("Bridge"), std::string::npos);
}

// The same two keys are tried twice, first with a text field focused and then without, so focus is
// what decides the different outcome.
TEST_F(REMainSceneTest, KeysStayQuietWhileTypingAndEscapeAsksBeforeQuitting) {
  engine::InputDevice& keys = engine::Input::Device();
  gui().FocusTextField(true);
  // Minus is held rather than tapped and stays down into the second half. The key state that
  // changed nothing under focus then shrinks the grid step as soon as focus is gone.
  keys.SetKey(engine::KeyCode::Minus, true);
  keys.TapKey(engine::KeyCode::Escape);
  StepFrames(30);
  EXPECT_FLOAT_EQ(RESettings::Gridstep, RESettings::GridStepDefault);
  EXPECT_FALSE(editor().m_ConfirmingQuit);

  gui().FocusTextField(false);
  // 1200 frames with the key still down, enough to run into the lower limit of 0.1 and stay there.
  StepFrames(60 * 20);
  EXPECT_FLOAT_EQ(RESettings::Gridstep, 0.1f) << "the grid step stops above nothing";
  keys.SetKey(engine::KeyCode::Minus, false);
  keys.TapKey(engine::KeyCode::Escape);
  StepFrames(2);
  ASSERT_TRUE(editor().m_ConfirmingQuit);
  EXPECT_TRUE(Shows("Save the level before quitting?", "Quit"));
  Click("Cancel", "Quit");
  EXPECT_FALSE(editor().m_ConfirmingQuit);
  // Escape only opens the question. Cancel has to close it and leave the engine running.
  EXPECT_FALSE(engine::Engine::Current()->HasQuit());
}

TEST_F(REMainSceneTest, TheCoinSettingsWindowStoresAWholeCoinCountAndAnnouncesIt) {
  int heard = 0;
  // Declared after the counter, so it is destroyed first and its callback cannot write to a
  // counter that is gone.
  REScopedSubscription<> subscription;
  subscription.Subscribe(RESettings::OnCoinSettingsChanged, [&] { ++heard; });
  Click("Coin Sett.");
  Type("Coins Per Set", "3.9", "Global Coin Settings");
  // The fraction is cut off, not rounded: 3.9 gives 3, where rounding would give 4.
  EXPECT_EQ(RESettings::CoinNumberPerSpawn, 3);
  EXPECT_EQ(heard, 1);
  Type("Length", "12", "Global Coin Settings");
  EXPECT_FLOAT_EQ(RESettings::CoinLength, 12.0f);
  // Each field that changes raises the event once: the coin count brought it to 1, the length to
  // 2.
  EXPECT_EQ(heard, 2);
  Pass();
  EXPECT_EQ(heard, 2) << "nothing changed, nothing announced";
}

// A warning alone leaves the window closed but is kept, so it shows next to the error once the
// error opens the window.
TEST_F(REMainSceneTest, AnErrorOpensTheLogWindowWithTheMessageInRed) {
  engine::ConsoleCapture console;
  engine::Console::Warning("careful");
  EXPECT_FALSE(Shows("careful", "Logs"));
  engine::Console::Error("the tile has no mesh");
  engine::gui::RunPass();
  const auto error = gui().Find("the tile has no mesh", "Logs");
  ASSERT_TRUE(error.has_value());
  // Colours are judged by channel: no green at all for the error, but strong green and little blue
  // for the warning, which sets the two apart.
  EXPECT_FLOAT_EQ(error->color.g, 0.0f);
  const auto warning = gui().Find("careful", "Logs");
  ASSERT_TRUE(warning.has_value());
  EXPECT_GT(warning->color.g, 0.5f);
  EXPECT_LT(warning->color.b, 0.5f);
}

}  // namespace
