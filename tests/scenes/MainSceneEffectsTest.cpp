// The run's effects as the game scene wires them: every particle system the player plays
// and the backdrop it keeps ahead of the camera.

#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "shared/progress/GameData.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::ParticleSystem;
using engine::Vector3;

class MainSceneEffectsTest : public engine::testing::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootGameScene());
  }
};

TEST_F(MainSceneEffectsTest, ThePlayersEffectsAndBackdropAreWired) {
  EXPECT_NE(player->SmokeParticles.Get(), nullptr);
  EXPECT_NE(player->CoinParticles.Get(), nullptr);
  EXPECT_NE(player->MultiplierParticles.Get(), nullptr);
  EXPECT_NE(player->GrindSparkParticles.Get(), nullptr);
  ASSERT_EQ(player->SplashParticles.size(), 2u);
  for (const auto& splash : player->SplashParticles)
    EXPECT_NE(splash.Get(), nullptr);
  EXPECT_NE(player->backPlane.Get(), nullptr);
}

TEST_F(MainSceneEffectsTest, DuringARunTheBackdropLeadsTheCameraAndTheGlitterRidesWithTheCar) {
  dash->StartNewGame();
  StepFrames(30);
  // Placed in the run's frame; the camera follows after it, a step further on.
  const engine::Transform& camera = engine::Camera::main()->transform();
  engine::testing::ExpectNear(player->backPlane.Get()->transform().position(),
                              camera.position() + Vector3(0, 0, 130), 0.5f);

  // A score multiplier running: its glitter plays around the car, wherever the car is.
  GameData::ScoreMultiplierTimeRemaining = 5.0f;
  StepFrames(30);
  ParticleSystem* glitter = player->MultiplierParticles.Get();
  ASSERT_TRUE(glitter->isPlaying());
  ASSERT_FALSE(glitter->particles().empty());
  const Vector3 car = player->PlayerTransform()->position();
  EXPECT_LT((glitter->transform().position() - car).magnitude(), 1.0f);
  // And stops with it; the glitter in the air fades.
  GameData::ScoreMultiplierTimeRemaining = 0.0f;
  StepFrames(60);
  EXPECT_FALSE(glitter->isPlaying());
  EXPECT_TRUE(glitter->particles().empty());
}

}  // namespace
