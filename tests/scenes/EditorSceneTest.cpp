// The editor scene end to end, headless through the recorded GUI and against the level
// server on loopback: a tile made in the editor is in the test run's level, and Shift+P
// brings back a fresh editor that downloads it again.
#include <gtest/gtest.h>

#include <string>

#include "editor/REMain.h"
#include "editor/levelserver/LevelServer.h"
#include "editor/server/RELevelServerAddress.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGui.h"
#include "platform/input/Input.h"
#include "run/csVellDash.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "scenes/GameScenes.h"
#include "shared/progress/PlayerData.h"
#include "tests/editor/SettleRequests.h"
#include "tests/support/EngineFixture.h"

namespace {

using DazIvoz::REMain;
using engine::gui::RecordingGui;

// The server checks against this token and the editor's requests carry it, so both sides are built
// from this one constant.
constexpr const char* kToken = "Tok3n-for_the-editor-round-trips";  // 32 characters

class EditorSceneTest : public engine::testing::EngineFixture {
 protected:
  // The server has to be running before the address is configured, because the port is asked of
  // the started server and goes into the URL. Both scenes are registered because a test run leaves
  // the editor scene and Shift+P loads it again.
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(server_.Start());
    DazIvoz::RELevelServerAddress::Configure("http://127.0.0.1:" + std::to_string(server_.Port()),
                                             kToken);
    PlayerData::SetCompletedTutorial(true);
    RegisterScene(scenes::kMain, &scenes::BuildMain);
    RegisterScene(scenes::kEditor, &scenes::BuildEditor);
  }
  // Requests still under way are finished first, while there is still a server to answer them and
  // an engine to step. Only then does the server stop, and the engine goes down last.
  void TearDown() override {
    Settle();
    server_.Stop();
    EngineFixture::TearDown();
  }

  // Hands SettleRequests a step of one engine frame, so that the scene keeps running while its
  // requests come in.
  void Settle() {
    DazIvoz::testing::SettleRequests([this] { StepFrames(1); });
  }
  // The queued click or typed text is played back in the GUI pass. The frame after it lets the
  // scene act on the result.
  void Pass() {
    engine::gui::RunPass();
    StepFrames(1);
  }
  // The miss count is read after the pass, since a click can only find its widget while the panels
  // are drawn. A failed ASSERT here leaves only this helper, not the calling test.
  void Click(const std::string& text, const std::string& window = {}) {
    RecordingGui::Shared().Click(text, window);
    Pass();
    ASSERT_EQ(RecordingGui::Shared().missed(), 0) << text;
  }

  void Type(const std::string& id, const std::string& text, const std::string& window) {
    RecordingGui::Shared().Type(id, text, window);
    Pass();
    ASSERT_EQ(RecordingGui::Shared().missed(), 0) << id;
  }
  // Holds the key for that many frames.
  void Hold(engine::KeyCode key, int frames) {
    engine::Input::Device().SetKey(key, true);
    StepFrames(frames);
    engine::Input::Device().SetKey(key, false);
    StepFrames(1);
  }
  // Shift stays down over the tap and for three frames, so the chord is complete whenever P is
  // read. The editor that comes up then gets its download settled, and one more frame to take it
  // in.
  void ShiftP() {
    engine::InputDevice& keys = engine::Input::Device();
    keys.SetKey(engine::KeyCode::LeftShift, true);
    keys.TapKey(engine::KeyCode::P);
    StepFrames(3);
    keys.SetKey(engine::KeyCode::LeftShift, false);
    StepFrames(1);
    Settle();
    StepFrames(1);
  }

  // The database is held in memory and belongs to the fixture object, so a test starts with an
  // empty level and leaves no file behind.
  levelserver::LevelServer server_{kToken, ":memory:"};
};

TEST_F(EditorSceneTest, ATileMadeInTheEditorIsInTheTestRunAndComesBackAfterShiftP) {
  LoadScene(scenes::kEditor);
  StepFrames(2);
  // The editor's first download has to be over before the test edits, or it could arrive on top of
  // the new tile.
  Settle();
  ASSERT_NE(REMain::Instance, nullptr);
  Click("New Tile");
  RecordingGui::Shared().Type("name", "Bridge", "Create Tile");
  Pass();
  Click("Create", "Create Tile");
  Settle();
  ASSERT_NE(REMain::Instance->GetTileByName("Bridge"), nullptr);

  Click("Test");
  StepFrames(2);
  ASSERT_TRUE(REMain::IsInTestingMode);
  ASSERT_NE(csVellDash::Instance(), nullptr);
  ASSERT_NE(TWTileLoader::m_Instance, nullptr);
  EXPECT_TRUE(TWTileLoader::m_Instance->dict.contains("Bridge")) << "the run plays the edit";
  EXPECT_FALSE(engine::gui::HasDrawers()) << "the editor's panels went with its scene";

  ShiftP();
  ASSERT_FALSE(REMain::IsInTestingMode);
  ASSERT_NE(REMain::Instance, nullptr);
  EXPECT_NE(REMain::Instance->GetTileByName("Bridge"), nullptr) << "downloaded again";
  // Set on the new editor instance, this shows that the tile came from the server and was not left
  // over in memory.
  EXPECT_TRUE(REMain::Instance->m_HasEverDownloaded);
}

TEST_F(EditorSceneTest, ObjectsAddedThroughTheInspectorsAndNudgedWithKeysSurviveATestRun) {
  LoadScene(scenes::kEditor);
  StepFrames(2);
  Settle();
  ASSERT_NE(REMain::Instance, nullptr);
  Click("New Tile");
  Type("name", "Bridge", "Create Tile");
  Click("Create", "Create Tile");
  Click("Bridge");
  Click("+ Obstacle");
  Click("+ Coin Curve");
  Click("Obstacle: BUS");
  // W moves the object selected by the click before it, here the obstacle along z. Thirty frames
  // must carry it more than one unit.
  Hold(engine::KeyCode::W, 30);
  // The button's text contains the curve's position, so this click only matches while the curve is
  // still where it was created.
  Click("Coin Curve (0.0, 0.5, 0.0)");
  Hold(engine::KeyCode::D, 15);
  auto bridge = REMain::Instance->GetTileByName("Bridge");
  ASSERT_NE(bridge, nullptr);
  ASSERT_EQ(bridge->Obstacles.size(), 1u);
  ASSERT_EQ(bridge->CoinCurveData.size(), 1u);
  // The two coordinates are copied out as plain numbers to compare with after the test run, when a
  // different editor holds the tile.
  const float obstacleZ = bridge->Obstacles.front()->StartPosition().z;
  const float curveX = bridge->CoinCurveData.front()->Position().x;
  EXPECT_GT(obstacleZ, 1.0f);
  EXPECT_GT(curveX, 0.5f);

  // A segment of two tiles: a new one made from its inspector, then the Bridge.
  Click("New Seg.");
  Click("Create", "Create Segment");
  Click("Create New Tile");
  Type("name", "Ramp", "Create Tile");
  Click("Create", "Create Tile");
  Click("Add Existing Tile");
  Click("Bridge", "Tile Explorer");
  Click("Add To Segment", "Tile Explorer");
  // No name was typed for the segment, so it is found under the one the editor proposed.
  auto segment = REMain::Instance->GetSegmentByName("New Segment 0");
  ASSERT_NE(segment, nullptr);
  ASSERT_EQ(segment->Tiles().size(), 2u);
  // The save must reach the server before the test run starts, because the editor and its unsaved
  // state go away with the scene.
  Click("Save");
  Settle();

  Click("Test");
  StepFrames(2);
  ASSERT_TRUE(REMain::IsInTestingMode);
  ASSERT_NE(TWTileLoader::m_Instance, nullptr);
  const auto played = TWTileLoader::m_Instance->dict.find("Bridge");
  ASSERT_NE(played, TWTileLoader::m_Instance->dict.end()) << "the run plays the edit";
  ASSERT_EQ(played->second->Obstacles.size(), 1u);
  EXPECT_EQ(played->second->CoinCurves.size(), 1u);

  ShiftP();
  ASSERT_FALSE(REMain::IsInTestingMode);
  ASSERT_NE(REMain::Instance, nullptr);
  // Looked up again because the earlier pointer came from the editor that the test run replaced.
  bridge = REMain::Instance->GetTileByName("Bridge");
  ASSERT_NE(bridge, nullptr) << "downloaded again";
  ASSERT_EQ(bridge->Obstacles.size(), 1u);
  ASSERT_EQ(bridge->CoinCurveData.size(), 1u);
  EXPECT_NEAR(bridge->Obstacles.front()->StartPosition().z, obstacleZ, 0.01f);
  EXPECT_NEAR(bridge->CoinCurveData.front()->Position().x, curveX, 0.01f);
  segment = REMain::Instance->GetSegmentByName("New Segment 0");
  ASSERT_NE(segment, nullptr);
  ASSERT_EQ(segment->Tiles().size(), 2u);
  // Order counts: the new tile was added first and the existing one second, and the download must
  // keep them so.
  EXPECT_EQ(segment->Tiles()[0]->Name, "Ramp");
  EXPECT_EQ(segment->Tiles()[1]->Name, "Bridge");
}

}  // namespace
