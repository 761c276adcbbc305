// The run's effects as a player sees them in the window: smoke where a crash is shrugged
// off by the death rocket, a splash where the car lands in the water, and sparks under a
// car on a rail. Each frame is saved under screenshots/ and compared with the same frame
// drawn without the effect, which must differ where the effect is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/particles/ParticleSystem.h"
#include "tests/platform/display/sdl/WindowFixture.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Texture;

using Window = engine::testing::WindowFixture;

class RunEffectsWindowTest : public scenario::ScenarioFixtureOn<Window> {
 protected:
  void SetUp() override {
    ScenarioFixtureOn::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Boot();
    Play();
    // The start glide is over and the consumables' offer has gone.
    Drive(1.5f);
  }

  // Saves the frame and answers how many of its pixels the effect changes.
  int Shows(ParticleSystem& effect, const std::string& name) {
    const Texture with = Window::Frame();
    Save(with, name);
    effect.gameObject().SetActive(false);
    const Texture without = Window::Frame();
    effect.gameObject().SetActive(true);
    int changed = 0;
    for (int y = 0; y < with.Height(); ++y) {
      for (int x = 0; x < with.Width(); ++x) {
        const engine::Color32 a = with.GetPixel32(x, y);
        const engine::Color32 b = without.GetPixel32(x, y);
        changed += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) > 24 ? 1 : 0;
      }
    }
    return changed;
  }
};

TEST_F(RunEffectsWindowTest, ACrashTheDeathRocketShrugsOffSmokes) {
  GameData::SetDeathRocketQuantity(1);
  GameData::ShouldDeathRocket = true;
  LayTrack({"Bus Centre"});
  DriveTo(NearFace(*TileCell(0), 0.0f) + 5.0f);
  ASSERT_EQ(player->currentPlayerState, PlayerState::DeathRocket);
  Drive(0.05f);
  ParticleSystem* smoke = player->SmokeParticles.Get();
  ASSERT_NE(smoke, nullptr);
  EXPECT_FALSE(smoke->particles().empty());
  EXPECT_GT(Shows(*smoke, "crash_smoke"), 500);
}

TEST_F(RunEffectsWindowTest, ALandingInTheWaterSplashes) {
  LayTrack({"Broken Bridge Centre Gap"});
  for (int frame = 0; frame < fps * 10 && !Dead(); ++frame)
    StepFrames(1, Frame());
  ASSERT_TRUE(Dead());
  EXPECT_EQ(player->deathAnim, KDObstacleDefinition::AnimationType::SWIM);
  Drive(0.25f);
  ASSERT_FALSE(player->SplashParticles.empty());
  ParticleSystem* splash = player->SplashParticles.front().Get();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->particles().empty());
  EXPECT_GT(Shows(*splash, "water_splash"), 500);
}

TEST_F(RunEffectsWindowTest, ACarOnARailThrowsSparks) {
  LayTrack({"Grind Centre"});
  DriveTo(NearFace(*TileCell(0), 0.0f), 4.0f);
  Jump();
  bool grinding = false;
  for (int frame = 0; frame < fps * 3 && !grinding && !Dead(); ++frame) {
    StepFrames(1, Frame());
    grinding = player->currentPlayerState == PlayerState::Grinding;
  }
  ASSERT_TRUE(grinding);
  Drive(0.4f);
  ASSERT_EQ(player->currentPlayerState, PlayerState::Grinding);
  ParticleSystem* sparks = player->GrindSparkParticles.Get();
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_GT(Shows(*sparks, "grind_sparks"), 200);
}

}  // namespace
