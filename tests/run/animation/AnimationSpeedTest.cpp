#include "run/animation/AnimationSpeed.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "run/animation/AnimationSpeedController.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/EngineFixture.h"

namespace {

// A scenery object with a running clip authored at speed 1.5 and a clip held at 0, under
// the scene's controller.
class AnimationSpeedTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    GameData::GameState = GameState::Playing;
    engine::GameObject::Create("controller")->AddComponent<AnimationSpeedController>();
    scenery = engine::GameObject::Create("scenery");
    clips = scenery->AddComponent<engine::Animation>();
    clips->AddClip({"Spin", 1.0f, engine::WrapMode::Loop, 1.5f});
    clips->AddClip({"Held", 1.0f, engine::WrapMode::Loop, 0.0f});
    speed = scenery->AddComponent<AnimationSpeed>();
    StepFrames(1);
  }
  float Spin() const { return clips->GetState("Spin")->speed; }
  float Held() const { return clips->GetState("Held")->speed; }

  engine::GameObject* scenery = nullptr;
  engine::Animation* clips = nullptr;
  AnimationSpeed* speed = nullptr;
};

// One frame of the game's pace and the clip speeds after it.
struct PaceStep {
  GameState state;
  float timeFactor;
  float tutorialSpeed;
  float spin;
  float held;
};

TEST_F(AnimationSpeedTest, ClipsFollowThePauseTheTimeFactorAndTheTutorial) {
  using S = GameState;
  PlayerData::SetCompletedTutorial(false);
  const std::vector<PaceStep> steps = {
      {S::Playing, 1.0f, 1.0f, 1.5f, 0.0f},   // the first tutorial frame learns the speeds
      {S::Playing, 1.0f, 0.5f, 0.75f, 0.0f},  // a tutorial slow-down
      {S::Pause, 1.0f, 0.5f, 0.0f, 0.0f},     // paused in it: the speed from before is kept
      {S::Pause, 1.0f, 0.5f, 0.0f, 0.0f},
      {S::Playing, 1.0f, 1.0f, 1.5f, 0.0f},  // resumed at the speed from before the slow-down
      {S::Playing, 2.0f, 1.0f, 2.0f, 0.0f},  // the time factor: a held clip stays held
  };
  int row = 0;
  for (const PaceStep& step : steps) {
    GameData::GameState = step.state;
    GameData::UpdateTimeMultiplier = step.timeFactor;
    GameData::TutorialSpeed = step.tutorialSpeed;
    StepFrames(1);
    EXPECT_FLOAT_EQ(Spin(), step.spin) << "row " << row;
    EXPECT_FLOAT_EQ(Held(), step.held) << "row " << row;
    ++row;
  }
}

TEST_F(AnimationSpeedTest, OnceTheTutorialIsDoneItsSpeedsAreNeitherAppliedNorUndone) {
  PlayerData::SetCompletedTutorial(true);
  GameData::TutorialSpeed = 0.5f;
  StepFrames(3);
  EXPECT_FLOAT_EQ(Spin(), 1.5f);
}

TEST_F(AnimationSpeedTest, ADestroyedObjectLeavesTheList) {
  ASSERT_EQ(AnimationSpeedController::AnimationPauseList.size(), 1u);
  engine::Object::Destroy(scenery);
  StepFrames(1);
  EXPECT_TRUE(AnimationSpeedController::AnimationPauseList.empty());
  GameData::GameState = GameState::Pause;
  StepFrames(1);  // nothing left to pause
}

}  // namespace
