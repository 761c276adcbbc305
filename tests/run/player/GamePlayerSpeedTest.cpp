/*
 * Exercises the run's speed rules twice: first as plain functions of running time, tile name and
 * timer, then through a GamePlayer that applies them. The player tests call single update methods
 * by hand instead of running the game loop, so each step size is known. Inputs and results pass
 * mostly through static GameData fields: the tutorial factor feeds the run speed, the speed
 * advances the cell timer and the score, and a full timer moves the player on to the next cell.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/player/RunSpeed.h"
#include "run/track/leveldata/TWTile.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/run/player/FlatTrack.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::testing::EngineFixture;

// ---- the rules on their own ----

struct SpeedCase {
  float timeRunning;
  float speed;
  float mysteryChance;
};

class RunSpeedRuleTest : public ::testing::TestWithParam<SpeedCase> {};

// The speed cases lie on a line from 0.4 at 0 s to 0.8 at 120 s, then stay flat: 25 s gives 0.4 +
// 0.2 * 25 / 60 = 0.4833. The mystery chance is 0 up to 25 s, then follows 0.05 per second: 60 s
// gives 35 * 0.05 = 1.75, and 625 s gives 30, where it stays.
TEST_P(RunSpeedRuleTest, SpeedAndMysteryChanceFollowTheRunningTime) {
  const SpeedCase c = GetParam();
  EXPECT_NEAR(RunSpeed::BaseSpeed(c.timeRunning), c.speed, 1e-5f);
  EXPECT_NEAR(RunSpeed::MysteryBoxChance(c.timeRunning), c.mysteryChance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Times, RunSpeedRuleTest,
    ::testing::Values(SpeedCase{0.0f, 0.4f, 0.0f}, SpeedCase{25.0f, 0.5f - 0.1f / 6.0f, 0.0f},
                      SpeedCase{60.0f, 0.6f, 1.75f}, SpeedCase{120.0f, 0.8f, 4.75f},
                      SpeedCase{325.0f, 0.8f, 15.0f}, SpeedCase{625.0f, 0.8f, 30.0f},
                      SpeedCase{5000.0f, 0.8f, 30.0f}));

struct TutorialCase {
  const char* tile;
  float t;
  // The factor already in force is an input too, because a tile whose slowing point is not reached
  // yet hands it back unchanged: 0.8 stays 0.8 at 0.1 on the left-turn tile.
  float before;
  float after;
};

class TutorialFactorTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialFactorTest, TutorialCellsSlowTheCarToRestBeforeTheirMove) {
  const TutorialCase c = GetParam();
  EXPECT_NEAR(RunSpeed::TutorialFactor(c.tile, c.t, c.before), c.after, 1e-4f)
      << c.tile << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TutorialFactorTest,
    ::testing::Values(TutorialCase{"Tutorial Slow Jumping", 0.35f, 0.9f, 0.9f},
                      TutorialCase{"Tutorial Slow Jumping", 0.37f, 1.0f, 0.7f},
                      TutorialCase{"Tutorial Slow Jumping 2", 0.43f, 1.0f, 0.0f},
                      TutorialCase{"Tutorial Slow Sliding", 0.35f, 1.0f, 0.5f},
                      TutorialCase{"Tutorial Slow Sliding 2", 0.41f, 1.0f, 0.0f},
                      TutorialCase{"Tutorial Slow Left", 0.3f, 1.0f, 0.5f},
                      TutorialCase{"Tutorial Slow Left", 0.1f, 0.8f, 0.8f},
                      // The move was made: the name is gone and the car moves on at once.
                      TutorialCase{"", 0.41f, 0.0f, 1.0f},
                      TutorialCase{"City Straight", 0.5f, 1.0f, 1.0f}));

// ---- the player applying them ----

class GamePlayerSpeedTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Scene& scene = LoadEmptyScene();
    dash = scene.CreateGameObject("run")->AddComponent<csVellDash>();
    dash->SetEnabled(false);  // the chain is laid by hand
    player = scene.CreateGameObject("player")->AddComponent<GamePlayer>();
    // Running, Playing and a finished tutorial are the baseline under which both the speed and the
    // clock move; tests switch off just the condition they study.
    player->currentPlayerState = PlayerState::Running;
    GameData::GameState = GameState::Playing;
    PlayerData::SetCompletedTutorial(true);
  }

  void LayCells(int count) { runtest::LayStraightCells(*dash, count); }

  // Calls the speed update directly, so the platform clock does not advance. Rounding in the
  // summed float can add or drop a step over a long run, but one step shifts the base speed by
  // only about 0.00006, well inside the tolerances used.
  void Run(float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-6f; t += step)
      player->UpdateRunSpeed(step);
  }

  csVellDash* dash = nullptr;
  GamePlayer* player = nullptr;
};

TEST_F(GamePlayerSpeedTest, SpeedRisesOnlyOnceTheTutorialIsDone) {
  Run(60.0f);
  EXPECT_NEAR(GameData::PlayerRunSpeed, 0.6f, 1e-3f);
  EXPECT_NEAR(GameData::PlayerSpawnSpeed, 0.6f, 1e-3f);
  Run(60.0f);
  EXPECT_NEAR(GameData::PlayerRunSpeed, 0.8f, 1e-3f);

  // With the running time back at 0 and the tutorial open, 30 s must add nothing: the time itself
  // stays at 0, so the speed stays at its starting 0.4 instead of climbing to 0.5.
  player->timeRunning = 0;
  PlayerData::SetCompletedTutorial(false);
  Run(30.0f);
  EXPECT_FLOAT_EQ(GameData::PlayerRunSpeed, 0.4f);
  EXPECT_FLOAT_EQ(player->timeRunning, 0.0f);
}

TEST_F(GamePlayerSpeedTest, HillsDriveTheSpeedTowardsOneExceptAtAMegaRampStart) {
  LayCells(1);
  player->currentPlayerState = PlayerState::OnHill;
  Run(30.0f);
  EXPECT_NEAR(GameData::PlayerRunSpeed, 1.0f, 0.01f);

  // The player state is still OnHill here, so the cell type alone must cancel the hill's pull. One
  // update is enough: hillMult is exactly 1 again rather than easing back, which leaves base speed
  // times boost.
  dash->m_cells.front()->CellType = enCellType::Mega_Ramp_Start;
  player->UpdateRunSpeed(1.0f / 60.0f);
  EXPECT_NEAR(GameData::PlayerRunSpeed,
              RunSpeed::BaseSpeed(player->timeRunning) * player->boostMult, 1e-4f);
  EXPECT_FLOAT_EQ(player->hillMult, 1.0f);
}

TEST_F(GamePlayerSpeedTest, TheRocketAndTheHelicopterPullTheSpeedUp) {
  player->currentPlayerState = PlayerState::DeathRocket;
  player->rocketSpeed = 4.0f;
  Run(40.0f);
  // The settled value is rocketSpeed times the starting speed: 4 * 0.4 = 1.6.
  EXPECT_NEAR(GameData::PlayerRunSpeed, 1.6f, 0.01f);

  player->currentPlayerState = PlayerState::BoostHelicopter;
  // Clears what the rocket left in the boost, so the climb to the helicopter's factor of 8 starts
  // from a known value.
  player->boostMult = 1.0f;
  Run(40.0f);
  // Drawn towards 60 s; the running time still grows by the step, so it settles a
  // little above.
  EXPECT_NEAR(player->timeRunning, 61.7f, 1.7f);
  EXPECT_NEAR(GameData::PlayerRunSpeed, 8.0f * RunSpeed::BaseSpeed(player->timeRunning), 0.01f);
}

TEST_F(GamePlayerSpeedTest, AStumbleSlowsTheClockButNotTheScore) {
  player->m_Stumble = 1.0f;
  // An unfinished tutorial pins the speed at 0.4, which keeps the expected numbers exact.
  PlayerData::SetCompletedTutorial(false);
  player->UpdateRunSpeed(0.5f);
  // A full stumble divides the clock's advance by 1.3: 0.5 * 0.4 / 1.3 = 0.154, where an
  // unhindered car would gain 0.2. The score still counts the full speed, 0.5 * 100 * 0.4 = 20.
  EXPECT_NEAR(GameData::PlayerTimer, 0.5f * 0.4f / 1.3f, 1e-5f);
  EXPECT_NEAR(GameData::ScoreThisRun, 0.5f * 100.0f * 0.4f, 1e-3f);

  // The invincible double time reaches the clock only.
  player->m_Stumble = 0;
  player->PlayerUpdateTimeMultiplier = 2.0f;
  GameData::PlayerTimer = 0;
  GameData::ScoreThisRun = 0;
  player->UpdateRunSpeed(0.5f);
  // Twice the plain advance of 0.2, while the score below stays at the same 20 as before.
  EXPECT_NEAR(GameData::PlayerTimer, 0.4f, 1e-5f);
  EXPECT_NEAR(GameData::ScoreThisRun, 20.0f, 1e-3f);
}

// Pause, a cut-scene, a dead car and the debugging camera each hold something still.
struct HoldCase {
  const char* name;
  GameState state;
  bool cutscene;
  PlayerState player;
  bool debugCamera;
  // Speed and clock are separate expectations because some holds stop only the clock; the score is
  // expected to move exactly when the clock does.
  bool speedMoves;
  bool clockMoves;
};

class GamePlayerHoldTest : public GamePlayerSpeedTest,
                           public ::testing::WithParamInterface<HoldCase> {};

TEST_P(GamePlayerHoldTest, WhatStandsStill) {
  const HoldCase c = GetParam();
  GameData::GameState = c.state;
  GameData::InCutscene = c.cutscene;
  player->currentPlayerState = c.player;
  player->DebuggingCamera = c.debugCamera;
  player->timeRunning = 60.0f;
  // An impossible speed serves as a marker: if it is still there after the update, the speed was
  // not written. It is set before the frames, so a held run must leave it alone through those as
  // well.
  GameData::PlayerRunSpeed = -1.0f;
  StepFrames(60);  // the platform clock passes 1 s
  const float now = engine::Time::time();
  // Queued after the frames, oldest first, so that only the direct update below can drop an entry.
  // The step passed to that update does not move the platform clock, so the ages stay 0.5 s and
  // 0.4 s.
  player->m_ActionQueue.push_back({QueueableActionType::JUMP, now - 0.5f});
  player->m_ActionQueue.push_back({QueueableActionType::JUMP, now - 0.4f});

  player->UpdateRunSpeed(0.1f);

  EXPECT_EQ(GameData::PlayerRunSpeed != -1.0f, c.speedMoves) << c.name;
  EXPECT_EQ(GameData::PlayerTimer > 0.0f, c.clockMoves) << c.name;
  EXPECT_EQ(GameData::ScoreThisRun > 0.0f, c.clockMoves) << c.name;
  // Queued jumps expire whatever holds the run: the 0.4 s old one survives.
  ASSERT_EQ(player->m_ActionQueue.size(), 1u) << c.name;
  EXPECT_FLOAT_EQ(player->m_ActionQueue.front().TimeOfArrival, now - 0.4f);
}

// Pause and a cut-scene stop speed and clock together; a dead car or the debugging camera stops
// the clock and score but lets the speed go on being computed.
INSTANTIATE_TEST_SUITE_P(
    Holds, GamePlayerHoldTest,
    ::testing::Values(
        HoldCase{"playing", GameState::Playing, false, PlayerState::Running, false, true, true},
        HoldCase{"paused", GameState::Pause, false, PlayerState::Running, false, false, false},
        HoldCase{"cutscene", GameState::Playing, true, PlayerState::Running, false, false, false},
        HoldCase{"dead", GameState::Playing, false, PlayerState::Dead, false, true, false},
        HoldCase{"debug camera", GameState::Playing, false, PlayerState::Running, true, true,
                 false}),
    [](const ::testing::TestParamInfo<HoldCase>& param) {
      std::string name = param.param.name;
      // Test names may not contain spaces, so "debug camera" becomes "debug_camera".
      for (char& ch : name) {
        if (ch == ' ')
          ch = '_';
      }
      return name;
    });

TEST_F(GamePlayerSpeedTest, ACellRunThroughCountsTwentyFiveAndDropsTheExcess) {
  LayCells(3);
  // The 0.3 beyond the end is not carried into the next cell: the timer restarts at exactly 0. The
  // turn flag belongs to the cell being left, so it must be cleared in the same hand-over.
  GameData::PlayerTimer = 1.3f;
  player->m_HasTurned = true;
  player->UpdateDistance();
  EXPECT_EQ(GameData::DistanceThisRun, 25);
  EXPECT_FLOAT_EQ(GameData::PlayerTimer, 0.0f);
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), dash->m_cells[1]);
  EXPECT_FALSE(player->m_HasTurned);

  // Below 1 nothing is handed over.
  GameData::PlayerTimer = 0.99f;
  player->UpdateDistance();
  EXPECT_EQ(GameData::DistanceThisRun, 25);
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), dash->m_cells[1]);
}

TEST_F(GamePlayerSpeedTest, RunningOffTheChainPutsThePlayerBackOnTheFirstCell) {
  LayCells(1);
  // East makes the reset visible: with the heading left at North the last check could pass without
  // any reset.
  player->m_PlayerDirection = enCellDir::East;
  GameData::PlayerTimer = 1.0f;
  player->UpdateDistance();  // no neighbour ahead: no cell
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), dash->m_cells.front());
  EXPECT_EQ(player->m_PlayerDirection, enCellDir::North);
}

TEST_F(GamePlayerSpeedTest, ThePlayerTellsTheCoinsItsState) {
  ASSERT_NE(GameData::CurrentPlayerState, nullptr);
  // Flying differs from the Running expected after the player is gone, so a stale state cannot
  // pass for the fallback.
  player->currentPlayerState = PlayerState::Flying;
  EXPECT_EQ(GameData::CurrentPlayerState(), PlayerState::Flying);
  engine::Object::Destroy(&player->gameObject());
  // Destroy only queues the object; a frame has to pass before it is really gone.
  StepFrames(1);
  EXPECT_EQ(GamePlayer::GamePlayerPlayerState(), PlayerState::Running);
}

}  // namespace

namespace {

TEST_F(GamePlayerSpeedTest, ATutorialCellHoldsTheCarUntilItsMoveClearsTheName) {
  LayCells(1);
  // The test keeps its own share of the tile, so clearing the name later changes the very tile the
  // cell refers to.
  auto tile = std::make_shared<TWTile>();
  tile->Name = "Tutorial Slow Jumping";
  dash->m_cells.front()->TileDefinition = tile;
  GameData::PlayerTimer = 0.37f;
  player->UpdateTutorial();
  EXPECT_NEAR(GameData::TutorialSpeed, 0.7f, 1e-4f);
  GameData::PlayerTimer = 0.43f;
  // The tutorial update has to come before the speed update, which only reads the factor. At 0.43
  // the factor is 0, so even a half-second step leaves the timer where it was.
  player->UpdateTutorial();
  player->UpdateRunSpeed(0.5f);
  EXPECT_FLOAT_EQ(GameData::PlayerRunSpeed, 0.0f);
  EXPECT_FLOAT_EQ(GameData::PlayerTimer, 0.43f);  // at rest
  // The jump that the cell teaches clears the name; the car moves on that frame.
  tile->Name.clear();
  player->UpdateTutorial();
  EXPECT_FLOAT_EQ(GameData::TutorialSpeed, 1.0f);
}

}  // namespace
