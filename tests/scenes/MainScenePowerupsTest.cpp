// The power-ups, the boosts and the daily word as the game scene puts them together.

#include <gtest/gtest.h>

#include "run/csVellDash.h"
#include "run/daily/DailyTaskManager.h"
#include "run/player/GamePlayer.h"
#include "run/powerups/BoostHelicopter.h"
#include "run/powerups/HelmetController.h"
#include "run/powerups/JetpackController.h"
#include "run/powerups/PlayerPowerups.h"
#include "runmenus/DailyWordShown.h"
#include "scenes/GameScenes.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/run/LetterCell.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

// Boots the game scene but starts no run, so a test that needs one calls StartNewGame itself.
class MainScenePowerupsTest : public engine::testing::GameSceneFixture {
 protected:
  void SetUp() override {
    engine::testing::GameSceneFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootGameScene());
  }
};

TEST_F(MainScenePowerupsTest, TheDailyWordIsThereAndTellsTheTrack) {
  ASSERT_NE(DailyTaskManager::Manager, nullptr);
  // Checked against the known words, not against a fixed one, so the test does not depend on which
  // word is current.
  EXPECT_TRUE(DailyTaskManager::IsKnownWord(DailyTaskManager::Manager->GetCurrentWord()));
  EXPECT_NE(DailyTaskManager::Manager->letterTemplate, nullptr);
  EXPECT_TRUE(DailyLetter::WordAvailable());
  // The in-run menus see the same word.
  EXPECT_EQ(DailyWordShown::Word(), DailyTaskManager::Manager->GetCurrentWord());
  // Nothing has been collected yet: the progress is empty and no day is completed.
  EXPECT_EQ(DailyWordShown::Progress(), "");
  EXPECT_EQ(DailyWordShown::DaysCompleted(), 0);
  EXPECT_TRUE(DailyWordShown::Available());
}

TEST_F(MainScenePowerupsTest, ARunsCarCarriesItsHelmetAndJetpackAndTheHelicopterComes) {
  dash->StartNewGame();
  StepFrames(2);
  HelmetController* helmet = player->helmetController.Get();
  JetpackController* jetpack = player->jetpackController.Get();
  ASSERT_NE(helmet, nullptr);
  ASSERT_NE(jetpack, nullptr);
  ASSERT_NE(jetpack->Jetpack.Get(), nullptr);
  // The jetpack is built along with the car but stays inactive until it is used.
  EXPECT_FALSE(jetpack->Jetpack->activeSelf());
  EXPECT_NE(helmet->MagnetHelmet.Get(), nullptr);
  // The power-ups must hold the very helmet the player holds; with another one, the two would
  // disagree on whether it is active.
  EXPECT_EQ(player->playerPowerups->helmetController.Get(), helmet);

  // A helmet from the stock, spent as a double tap would.
  GameData::SetHelmetQuantity(1);
  // The stock was set to one just before, so there is a helmet to spend.
  EXPECT_TRUE(helmet->ShowHelmet());
  EXPECT_TRUE(helmet->IsActive());
  StepFrames(60);
  // During the hover a crash costs the helmet, not the run.
  player->KillPlayer(false, nullptr, false);
  EXPECT_NE(player->currentPlayerState, PlayerState::Dead);
  EXPECT_FALSE(helmet->IsActive());
  // The state is checked at once and again half a second later, so a death that only follows in a
  // later frame is caught too.
  StepFrames(30);
  EXPECT_NE(player->currentPlayerState, PlayerState::Dead);

  BoostHelicopter* helicopter = player->boostHelicopter.Get();
  ASSERT_NE(helicopter, nullptr);
  ASSERT_NE(helicopter->Helicopter.Get(), nullptr);
  // The flags are set directly instead of picking a boost up on the track; the frames that follow
  // have to notice them and bring the helicopter.
  GameData::IsSuperBoosting = true;
  GameData::SpawnBoostTiles = true;
  StepFrames(120);
  EXPECT_TRUE(helicopter->started);
  EXPECT_EQ(player->currentPlayerState, PlayerState::BoostHelicopter);
  // Only z is compared: the helicopter has to keep level with the car along the track, within one
  // unit, while its height and side are left open.
  EXPECT_NEAR(helicopter->Helicopter->transform().position().z,
              player->PlayerTransform()->position().z, 1.0f);
}

}  // namespace
