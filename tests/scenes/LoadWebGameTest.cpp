/*
 * Follows the web boot scene by game time: a short wait, the scale-up of the loader's parent, six
 * seconds of filling, then the label and the spinners and the load of the demo scene. Start loads
 * the scene and keeps the loader in the fixture, and the other helpers read it from there, so a
 * test has to call Start first. Times count from the start of the engine, not from the call of a
 * helper. Around that timeline, the tests also check the backdrop's scale, the spinners' turning
 * and a button without effect.
 */
#include "scenes/loading/LoadWebGame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Console.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::testing::ExpectNear;

using engine::Vector3;

class LoadWebGameTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Set before any scene loads, because the backdrop is scaled to the screen the loader finds.
    engine::Device::SetScreenSize(1080, 1920);
    scenes::RegisterGameScenes();
  }
  LoadWebGame& Start() {
    LoadScene(scenes::kWebBoot);
    StepFrames(1);
    loader = engine::Object::FindObjectOfType<LoadWebGame>();
    EXPECT_NE(loader, nullptr);
    return *loader;
  }
  // Frames until this much game time has passed since the engine started.
  void RunUntil(float seconds) {
    // An absolute time: RunUntil(4.0f) after RunUntil(1.05f) runs for only about 2.95 s more.
    ASSERT_TRUE(StepUntil([=] { return engine::Time::time() >= seconds; }, 2000));
  }
  // Frames until the bar is full; then the game time it took.
  float RunUntilTheBarIsFull() {
    // EXPECT, because gtest allows ASSERT only in functions that return void.
    EXPECT_TRUE(StepUntil([this] { return loader->loadingBar->fillAmount() == 1.0f; }, 2000));
    return engine::Time::time();
  }
  // Not the opposite of VisualsHidden: with one or two of the three objects active both are false,
  // so a half-switched set fails whichever is expected.
  bool VisualsShown() const {
    return loader->loadingLabel->gameObject().activeSelf() &&
           loader->loadingRotationSpriteOne->gameObject().activeSelf() &&
           loader->loadingRotationSpriteTwo->gameObject().activeSelf();
  }
  bool VisualsHidden() const {
    return !loader->loadingLabel->gameObject().activeSelf() &&
           !loader->loadingRotationSpriteOne->gameObject().activeSelf() &&
           !loader->loadingRotationSpriteTwo->gameObject().activeSelf();
  }

  LoadWebGame* loader = nullptr;
};

TEST_F(LoadWebGameTest, TheBackdropScalesByWidthUnlessThatLeavesItShorterThanTheScreen) {
  // All three scales keep the ratio 650 to 570. By width, x is the screen width times 650/640:
  // 2048 gives 2080, and so 1824 high. For 1080 that would be 1096.9 by 961.9, which is the case
  // that goes by height instead.
  const struct {
    int width;
    int height;
    Vector3 scale;
  } cases[] = {
      {1080, 1920, {1300.0f, 1140.0f, 1.0f}},  // by width 961.9 high: by height
      {640, 480, {650.0f, 570.0f, 1.0f}},      // by width, tall enough
      {2048, 1536, {2080.0f, 1824.0f, 1.0f}},  // by width, tall enough
  };
  for (const auto& c : cases) {
    engine::Device::SetScreenSize(c.width, c.height);
    // Each pass loads the scene anew, so a new loader measures the size just set.
    Start();
    ExpectNear(loader->backgroundTexture->transform().localScale(), c.scale, 0.01f);
  }
}

TEST_F(LoadWebGameTest, TheBarFillsOverSixSecondsAndOnlyThenDoesDemoLoad) {
  Start();
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_TRUE(VisualsHidden());
  EXPECT_EQ(loader->loadingBar->fillAmount(), 0.0f);
  ExpectNear(loader->LoaderParent->transform().localScale(), {0.0001f, 0.0001f, 0.0001f}, 1e-6f);

  RunUntil(1.05f);  // 0.25 s of wait, then a 0.75 s scale-up
  ExpectNear(loader->LoaderParent->transform().localScale(), {1, 1, 1}, 1e-4f);
  // The filling starts at 1 s, so 0.05 s of it makes about 0.008.
  EXPECT_LT(loader->loadingBar->fillAmount(), 0.02f);

  RunUntil(4.0f);  // half way
  // Three of the six seconds are over: (4 - 1) / 6 = 0.5. The tolerance of 0.02 is worth 0.12 s,
  // or about seven frames.
  EXPECT_NEAR(loader->loadingBar->fillAmount(), 0.5f, 0.02f);
  EXPECT_TRUE(VisualsHidden());

  // Just short of the end: 5.9 / 6 is about 0.98, and neither the visuals nor the demo scene may
  // be there yet.
  RunUntil(6.9f);
  EXPECT_LT(loader->loadingBar->fillAmount(), 1.0f);
  EXPECT_TRUE(VisualsHidden());
  EXPECT_EQ(engine::SceneManager::GetSceneByName(scenes::kDemo), nullptr);

  // One second of scale-up, then six of filling, counted in frames of 1/60 s.
  EXPECT_NEAR(RunUntilTheBarIsFull(), 7.0f, 2.5f * kFrame);
  EXPECT_TRUE(VisualsHidden());
  StepFrames(1);  // the filling ends at the end of the frame after the bar is full
  EXPECT_TRUE(VisualsShown());
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Low);
  // The load has been asked for but runs over later frames, so the web boot scene is still the
  // active one.
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), scenes::kWebBoot);

  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene()->name() == "Demo"; }));
  EXPECT_EQ(engine::SceneManager::GetSceneByName(scenes::kWebBoot), nullptr);
}

TEST_F(LoadWebGameTest, TheSpinnersTurnOppositeWaysBySixDegreesASecond) {
  Start();
  // About 2.5 s, hence about 15 degrees. The second spinner has turned to -15, which reads as 345.
  StepFrames(150);
  const float turned = 6.0f * engine::Time::time();  // every frame since the start
  EXPECT_NEAR(loader->loadingRotationSpriteOne->transform().localEulerAngles().z, turned, 0.05f);
  EXPECT_NEAR(loader->loadingRotationSpriteTwo->transform().localEulerAngles().z, 360.0f - turned,
              0.05f);
}

TEST_F(LoadWebGameTest, ThePortalButtonDoesNothing) {
  Start();
  RunUntil(2.0f);
  const float fill = loader->loadingBar->fillAmount();
  // Made only now, so that what the scene logged while loading does not count. No frame passes
  // between reading the fill and comparing it, which is why it can be compared exactly.
  engine::ConsoleCapture console;
  loader->PlovanyButton->Click();
  loader->PlovanyButton->Click();
  EXPECT_TRUE(console.Entries().empty());
  EXPECT_EQ(loader->loadingBar->fillAmount(), fill);
  EXPECT_TRUE(VisualsHidden());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), scenes::kWebBoot);
  RunUntilTheBarIsFull();
  StepFrames(1);
  EXPECT_TRUE(VisualsShown());  // the loader goes on as before
}

}  // namespace
