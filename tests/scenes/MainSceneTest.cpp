/*
 * Boots the real game scene and checks the run's life in it: the idle track behind the menus, the
 * sky, a run, a restart, the end of a run, and the keys of the test mode. A test acts through
 * dash, through raw key states or by setting the shared static state, then steps frames, sixty to
 * the second, and reads the result from GameData, the track's cells and the car. Keys, flags and
 * game state are static and not part of the scene, so a test that holds a key or pauses the run
 * undoes it at its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "scenes/GameScenes.h"
#include "services/analytics/FireBaseController.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/editor/RETestFlags.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/support/InFrame.h"

namespace {

using Flags = DazIvoz::RETestFlags;
using engine::Input;
using engine::KeyCode;

class MainSceneTest : public engine::testing::GameSceneFixture {
 protected:
  void SetUp() override {
    engine::testing::GameSceneFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootGameScene());
  }
};

TEST_F(MainSceneTest, LoadingTheSceneStartsTheRunMachineryAndLaysTheIdleTrack) {
  EXPECT_FALSE(TWTileLoader::m_Instance->dict.empty());
  EXPECT_FALSE(dash->m_cells.empty());
  // Booting the scene counts as one time played, before any run has started.
  EXPECT_EQ(PlayerData::NumTimesPlayed(), 1);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_GE(FireBaseController::Instance()->QueuedCount(), 1u);
  // The idle track holds still behind the menus.
  const float timer = GameData::PlayerTimer;
  // Half a second of frames in which the run's timer must not move.
  StepFrames(30);
  EXPECT_NE(GameData::GameState, GameState::Playing);
  EXPECT_FLOAT_EQ(GameData::PlayerTimer, timer);
  // The main menu's car stands in front of the menu camera, going nowhere.
  ASSERT_NE(player->PlayerTransform(), nullptr);
  EXPECT_TRUE(player->createdMenuPlayer);
  const float z = player->PlayerTransform()->position().z;
  StepFrames(30);
  EXPECT_FLOAT_EQ(player->PlayerTransform()->position().z, z);
}

TEST_F(MainSceneTest, TheTrackIsDrawnAgainstItsOwnSkyUntilTheSceneGoes) {
  const auto& sky = dash->HollywoodPack.SkyboxMaterial;
  ASSERT_NE(sky, nullptr) << "the catalogue's sky";
  EXPECT_EQ(engine::RenderSettings::skybox, sky);
  EXPECT_NE(sky->mainTexture(), nullptr) << "its clouds";
  const engine::Color up = sky->GetColor(engine::RenderSettings::kSkyColor);
  const engine::Color horizon = sky->GetColor(engine::RenderSettings::kHorizonColor);
  // Red and green together measure the paleness; blue is left out of the sum.
  EXPECT_GT(horizon.r + horizon.g, up.r + up.g) << "paler at the horizon than overhead";
  // Every idle track sets it again; the scene's end takes it away.
  engine::RenderSettings::skybox = nullptr;
  // The sky was cleared just before, so finding it again proves that EndGame set it; otherwise the
  // one from booting would still be there.
  dash->EndGame();
  EXPECT_EQ(engine::RenderSettings::skybox, sky);
  LoadEmptyScene();
  EXPECT_EQ(engine::RenderSettings::skybox, nullptr);
}

TEST_F(MainSceneTest, ARunDrivesFromCellToCell) {
  // Read first, so the check is for one more run and not for a fixed total. The run is counted
  // when it starts, not when it ends.
  const int runs = PlayerData::RunsDone();
  dash->StartNewGame();
  EXPECT_EQ(GameData::GameState, GameState::Playing);
  EXPECT_EQ(PlayerData::RunsDone(), runs + 1);
  ASSERT_NE(player->PlayerTransform(), nullptr);
  StepFrames(60 * 6);
  // Lower bounds only: six seconds must carry the car well past its start, but the exact speed is
  // left open.
  EXPECT_GE(GameData::DistanceThisRun, 50);
  EXPECT_GT(player->PlayerTransform()->position().z, 20.0f);
}

// What a frame steps, by game state and the pause flag.
struct LoopCase {
  const char* name;
  GameState state;
  bool paused;
  // Whether the run's timer and the time since the last power-up are expected to move in this
  // case.
  bool playerSteps;
};

// Inherits SetUp from MainSceneTest, so every case boots a scene of its own.
class MainSceneLoopTest : public MainSceneTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MainSceneLoopTest, TheFrameStepsTheRunOnlyWhilePlayingAndUnpaused) {
  const LoopCase c = GetParam();
  dash->StartNewGame();
  StepFrames(70);  // past the start glide
  // Set directly, without going through the menus, so that the state and the flag are the only
  // things that differ between the cases.
  GameData::GameState = c.state;
  GameData::IsPaused = c.paused;
  const float timer = GameData::PlayerTimer;
  const float sincePowerup = dash->timeSincePowerupSpawned;
  StepFrames(10);
  // Comparing two truth values checks both directions: in "playing" the timer has to move, in the
  // other cases it has to stand still.
  EXPECT_EQ(GameData::PlayerTimer != timer, c.playerSteps) << c.name;
  EXPECT_EQ(dash->timeSincePowerupSpawned > sincePowerup, c.playerSteps) << c.name;
  // Static, so it would stay set after this scene is gone.
  GameData::IsPaused = false;
}

// Only "playing" steps the run. "playing_paused" differs from it by the flag alone, the last three
// by the state alone. The names become part of the test names, where gtest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, MainSceneLoopTest,
    ::testing::Values(LoopCase{"playing", GameState::Playing, false, true},
                      LoopCase{"playing_paused", GameState::Playing, true, false},
                      LoopCase{"pause", GameState::Pause, false, false},
                      LoopCase{"death", GameState::Death, false, false},
                      LoopCase{"menu", GameState::MainMenu, false, false}),
    [](const ::testing::TestParamInfo<LoopCase>& param) { return param.param.name; });

TEST_F(MainSceneTest, RunAgainAndEndGameStartFromAFreshTrack) {
  dash->StartNewGame();
  StepFrames(60 * 4);
  // Values a fresh run does not have, so the checks after RunAgain can pass only if it resets
  // them.
  GameData::MysteryBoxChance = 12.0f;
  GameData::GotMysteryBoxThisRun = true;
  GameData::SpawnBoostTiles = true;
  dash->RunAgain();
  EXPECT_FLOAT_EQ(GameData::MysteryBoxChance, 0.0f);
  EXPECT_FALSE(GameData::GotMysteryBoxThisRun);
  EXPECT_FALSE(GameData::SpawnBoostTiles);
  EXPECT_EQ(GameData::DistanceThisRun, 0);
  // The current cell is held weakly, so it is locked for the comparison; after a restart it is the
  // first cell of the new track.
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), dash->m_cells.front());
  EXPECT_EQ(GameData::GameState, GameState::Playing);

  // Drives again, so that EndGame has a distance to set back to 0.
  StepFrames(60 * 4);
  dash->EndGame();
  EXPECT_EQ(GameData::DistanceThisRun, 0);
  EXPECT_FALSE(dash->m_cells.empty());
  EXPECT_EQ(GameData::CurrentSubTheme, enCellSubTheme::City);
}

TEST_F(MainSceneTest, TheTestSpeedKeysStayWithinTheRunsSpeeds) {
  // Starts between the two limits. Three seconds of Period end at exactly 0.8, the upper one. One
  // second of Comma then takes off about 0.2, down to 0.6, and two more would lead to 0.2 but stop
  // at 0.4, the lower one.
  Flags::TestingSpeed = 0.6f;
  Input::Device().SetKey(KeyCode::Period, true);
  StepFrames(60 * 3);
  EXPECT_FLOAT_EQ(Flags::TestingSpeed, 0.8f);
  Input::Device().SetKey(KeyCode::Period, false);
  Input::Device().SetKey(KeyCode::Comma, true);
  StepFrames(60);
  // Compared with a tolerance, as this value is the sum of many small steps and not a limit.
  EXPECT_NEAR(Flags::TestingSpeed, 0.6f, 0.01f);
  StepFrames(60 * 2);
  EXPECT_FLOAT_EQ(Flags::TestingSpeed, 0.4f);
  Input::Device().SetKey(KeyCode::Comma, false);
}

TEST_F(MainSceneTest, ShiftAndPLeaveTestModeForTheEditor) {
  bool editorLoaded = false;
  // The scene's builder only notes that it was called, which is enough to show that the editor was
  // loaded.
  RegisterScene("Editor", [&](engine::Scene&) { editorLoaded = true; });
  // P is also the desktop's back key, and the menus' answer to it stops the frames; the
  // menus stay out of this.
  engine::Object::Destroy(engine::GameObject::Find("NMenuManager"));
  StepFrames(1);
  Flags::IsInTestingMode = true;
  Input::Device().SetKey(KeyCode::P, true);  // P alone does nothing
  StepFrames(2);
  EXPECT_FALSE(editorLoaded);
  // P is released for two frames, so that with Shift down its next press is a new one and not the
  // old one still held.
  Input::Device().SetKey(KeyCode::P, false);
  StepFrames(2);
  Input::Device().SetKey(KeyCode::LeftShift, true);
  StepFrames(1);
  Input::Device().SetKey(KeyCode::P, true);
  StepFrames(2);
  EXPECT_TRUE(editorLoaded);
  // Leaving for the editor also ends the test mode.
  EXPECT_FALSE(Flags::IsInTestingMode);
  Input::Device().SetKey(KeyCode::LeftShift, false);
  Input::Device().SetKey(KeyCode::P, false);
}

TEST_F(MainSceneTest, ADeferredCharacterIsBuiltOnceTheFrameIsOver) {
  player->CleanupPlayerObjects();  // the main menu built one at once when it showed
  ASSERT_EQ(player->PlayerTransform(), nullptr);
  // Starts as true, so the test also fails if the action below never runs.
  bool builtDuringFrame = true;
  auto* asker = dash->gameObject().AddComponent<engine::testing::InFrame>();
  // Runs from inside the frame. The character asked for there must not exist right after the call,
  // yet it must be there once StepFrames returns from that same frame.
  asker->action = [&] {
    dash->CreateCharacter(true, true);
    builtDuringFrame = player->PlayerTransform() != nullptr;
  };
  StepFrames(1);
  EXPECT_FALSE(builtDuringFrame);
  ASSERT_NE(player->PlayerTransform(), nullptr);
  EXPECT_TRUE(player->createdMenuPlayer);
  // The menu's car faces the camera.
  EXPECT_NEAR(player->PlayerTransform()->eulerAngles().y, 60.0f, 1e-3f);
}

}  // namespace
