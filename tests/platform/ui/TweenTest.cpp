/*
 * Starts tweens on objects, sprites and texts, moves time on with StepFrames and checks the
 * values, the completions and the number still running. Running tweens are reached through static
 * calls on Tween, with at most one for each property of a target. A tween ends by arriving, by
 * being replaced or with the loss of its target, and in these tests only arrival calls the
 * completion. The easing curves are checked on their own, without the engine fixture.
 */
#include "platform/ui/Tween.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::ui::Ease;
using engine::ui::Tween;

class TweenTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    object = GameObject::Create("Panel");
  }
  GameObject* object = nullptr;
};

TEST(EaseTest, CurvesStartAndEndInPlaceAndEaseAsNamed) {
  for (Ease ease : {Ease::Linear, Ease::InOut, Ease::Out, Ease::SineInOut}) {
    EXPECT_FLOAT_EQ(engine::ui::Eased(ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::ui::Eased(ease, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::ui::Eased(ease, 2.0f), 1.0f) << "progress is held to its end";
  }
  EXPECT_FLOAT_EQ(engine::ui::Eased(Ease::InOut, 0.5f), 0.5f);
  // A straight line would return its input, so a result below it means the curve lags and one
  // above it means the curve leads.
  EXPECT_LT(engine::ui::Eased(Ease::InOut, 0.25f), 0.25f) << "slow start";
  EXPECT_GT(engine::ui::Eased(Ease::Out, 0.25f), 0.25f) << "fast start";
  // The sine curve is slow at both ends and symmetric about its middle.
  EXPECT_LT(engine::ui::Eased(Ease::SineInOut, 0.1f), 0.1f);
  EXPECT_NEAR(engine::ui::Eased(Ease::SineInOut, 0.5f), 0.5f, 1e-6);
  // Symmetry about the middle means that points equally far from both ends add up to 1.
  EXPECT_NEAR(engine::ui::Eased(Ease::SineInOut, 0.2f) + engine::ui::Eased(Ease::SineInOut, 0.8f),
              1.0f, 1e-6);
}

TEST_F(TweenTest, ReachesTheEndValueAfterItsDurationAndCompletesOnce) {
  int done = 0;
  Tween::LocalPosition(*object, {0, 100, 0}, 0.4f, [&] { ++done; });
  StepFrames(1, 0.2f);
  // This holds for a linear curve and equally for one symmetric about its middle, so it does not
  // pin down the default easing.
  EXPECT_NEAR(object->transform().localPosition().y, 50.0f, 0.01f) << "half way at half time";
  EXPECT_EQ(done, 0);
  // This brings the total to 0.5 s, past the duration of 0.4 s, so an overshoot would show.
  StepFrames(1, 0.3f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().y, 100.0f) << "never past the end";
  EXPECT_EQ(done, 1);
  StepFrames(3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Tween::IsRunning(*object));
}

TEST_F(TweenTest, ANewTweenOnTheSamePropertyReplacesTheRunningOne) {
  int firstDone = 0;
  Tween::LocalScale(*object, {2, 2, 2}, 1.0f, [&] { ++firstDone; });
  Tween::LocalPosition(*object, {10, 0, 0}, 1.0f);  // another property runs beside it
  StepFrames(2, 0.25f);
  // The new scale tween takes the place of the old one, which leaves two running with the position
  // tween, not three.
  Tween::LocalScale(*object, {0, 0, 0}, 0.5f);
  EXPECT_EQ(Tween::RunningCount(), 2);
  // One more second would also have finished the first scale tween, so its missing completion
  // comes from the replacement and not from lack of time.
  StepFrames(4, 0.25f);
  EXPECT_EQ(firstDone, 0) << "a replaced tween never completes";
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
}

TEST_F(TweenTest, DurationZeroOrLessAppliesTheEndAtOnce) {
  for (float duration : {0.0f, -1.0f}) {
    auto* sprite = object->AddComponent<engine::Sprite2D>();
    int done = 0;
    // No frame is stepped in this test: the end value and the completion both have to happen
    // inside this call.
    Tween::Alpha(*sprite, 0.25f, duration, [&] { ++done; });
    EXPECT_FLOAT_EQ(sprite->color().a, 0.25f) << duration;
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::RunningCount(), 0);
  }
}

TEST_F(TweenTest, AlphaKeepsTheColourAndColourTweensAText) {
  auto* sprite = object->AddComponent<engine::Sprite2D>();
  sprite->SetColor({1, 0, 0, 1});
  Tween::Alpha(*sprite, 0.0f, 1.0f);
  auto* text = GameObject::Create("Text")->AddComponent<engine::TextMesh2D>();
  Tween::Colour(*text, {0, 0, 1, 1}, 1.0f);
  // Half a second of one second: alpha falls from 1 to 0.5 while red stays, and the text's red
  // goes half way from its default of 1 to 0.
  StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(sprite->color().r, 1.0f);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4f);
  EXPECT_NEAR(text->color().r, 0.5f, 1e-4f);
  StepFrames(2, 0.25f);
  EXPECT_EQ(text->color(), (engine::Color{0, 0, 1, 1}));
}

TEST_F(TweenTest, FollowsScaledTimeAndStopsWithItsTarget) {
  Tween::LocalPosition(*object, {0, 100, 0}, 0.2f);
  engine::Time::SetTimeScale(0.0f);
  StepFrames(5);
  EXPECT_FLOAT_EQ(object->transform().localPosition().y, 0.0f) << "held while time stands";
  // The position tween was only held, not dropped. It goes on from here and is checked at the end
  // of the test.
  engine::Time::SetTimeScale(1.0f);

  int done = 0;
  GameObject* other = GameObject::Create("Other");
  Tween::LocalScale(*other, {3, 3, 3}, 0.2f, [&] { ++done; });
  // Destroyed before any frame has run, so the tween cannot have completed earlier.
  engine::Object::Destroy(other);
  StepFrames(20);
  EXPECT_EQ(done, 0) << "a target that goes takes its completion with it";
  EXPECT_FLOAT_EQ(object->transform().localPosition().y, 100.0f);
}

TEST_F(TweenTest, CameraTweensEaseOutInWorldSpace) {
  GameObject* parent = GameObject::Create("Rig");
  parent->transform().SetPosition({100, 0, 0});
  GameObject* camera = GameObject::Create("Camera");
  camera->transform().SetParent(&parent->transform(), false);  // world x 100
  // The target is a world position, from 100 to 200 with 150 half way. Treated as local it would
  // end at 300, since the parent adds 100.
  Tween::CameraPosition(*camera, {200, 0, 0}, 1.0f);
  // Position and rotation are separate properties, so both tweens run on the camera together.
  Tween::CameraRotation(*camera, engine::Quaternion::Euler(0, 90, 0), 1.0f);
  StepFrames(2, 0.25f);
  EXPECT_GT(camera->transform().position().x, 150.0f) << "ease-out is past half at half time";
  StepFrames(2, 0.25f);
  EXPECT_NEAR(camera->transform().position().x, 200.0f, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOfTheSameProperty) {
  // The finished tween must not stand in the way of the one its completion starts, nor take it
  // along when it is removed.
  Tween::LocalPosition(*object, {0, 10, 0}, 0.1f, [&] {
    Tween::LocalPosition(*object, {0, 0, 0}, 0.1f);
  });
  StepFrames(1, 0.2f);
  // The step was 0.1 s longer than the first tween, but the rest is not spent on the new one,
  // which is still running.
  EXPECT_EQ(Tween::RunningCount(), 1);
  StepFrames(1, 0.2f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().y, 0.0f);
}

}  // namespace
