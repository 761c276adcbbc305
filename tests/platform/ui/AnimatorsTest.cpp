/*
 * Plays named states on a StateAnimator and numbered sprite frames on a SpriteFrameAnimator, then
 * checks where each stands after a known amount of time. The fixture gives every test a new object
 * in an empty scene, to which the test adds the components it needs. Play starts a clip,
 * StepFrames(count, seconds) moves time on by that many frames of that length, and the state or
 * sprite name is read afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/SpriteFrameAnimator.h"
#include "platform/ui/StateAnimator.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::ui::SpriteFrameAnimator;
using engine::ui::StateAnimator;

class AnimatorsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    object = GameObject::Create("PopUp");
  }
  GameObject* object = nullptr;
};

TEST_F(AnimatorsTest, StatesPlayFromANormalisedTimeAtTheAnimatorsSpeedAndHoldAtTheEnd) {
  auto* anim = object->AddComponent<StateAnimator>();
  anim->AddState("Open", 0.5f, "Open");
  anim->AddState("Close Reverse", 0.5f, "Close");
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "");

  anim->Play("Open", 0.0f);
  // 0.25 s of a 0.5 s state is a normalised time of 0.5.
  StepFrames(1, 0.25f);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("Open"));
  // Three more frames would bring the time to 2.0, but a state stops at 1.0 and does not wrap.
  StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

  anim->speed = 0.5f;
  // The start is a fraction of the state, not seconds, so the next step leads from 0.75 to 0.95.
  anim->Play("Close Reverse", 0.75f);
  StepFrames(1, 0.2f);  // 0.2 s at half speed is a fifth of the state
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.95f, 1e-4f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("Close"));

  anim->speed = 0.0f;  // paused
  StepFrames(5);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.95f, 1e-4f);
}

TEST_F(AnimatorsTest, UnknownStatesAndParametersLeaveTheAnimatorAsItWas) {
  auto* anim = object->AddComponent<StateAnimator>();
  anim->AddState("Open", 1.0f, "Open");
  anim->Play("Open", 0.3f);
  anim->Play("Missing", 0.0f);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Open");
  // A parameter that was never set reads as false, and SetBool needs no earlier declaration of it.
  EXPECT_FALSE(anim->GetBool("IsOpen"));
  anim->SetBool("IsOpen", true);
  EXPECT_TRUE(anim->GetBool("IsOpen"));
}

TEST_F(AnimatorsTest, FramesAdvanceOnTimeAndCompleteOnceOnTheLastFrame) {
  auto* sprite = object->AddComponent<engine::Sprite2D>();
  auto* frames = object->AddComponent<SpriteFrameAnimator>();
  int done = 0;
  // At 10 frames a second each frame lasts 0.1 s. Frame 0 is shown by Play itself, before time
  // moves.
  frames->Play("boost_", 4, 10.0f, false, [&] { ++done; });
  EXPECT_EQ(sprite->spriteName(), "boost_0");
  StepFrames(1, 0.25f);
  EXPECT_EQ(sprite->spriteName(), "boost_2");
  EXPECT_EQ(done, 0);
  // The total of 0.45 s would be frame 4, past the last index of 3, so the clip stays on frame 3
  // and completes.
  StepFrames(1, 0.2f);
  EXPECT_EQ(sprite->spriteName(), "boost_3");
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(frames->playing());
  StepFrames(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(sprite->spriteName(), "boost_3") << "holds its last frame";
}

TEST_F(AnimatorsTest, LoopingFramesWrapAndEmptyClipsCompleteAtOnce) {
  auto* sprite = object->AddComponent<engine::Sprite2D>();
  auto* frames = object->AddComponent<SpriteFrameAnimator>();
  frames->Play("spin_", 3, 10.0f, true);
  // 0.35 s is frame 3, which wraps to 0 in a clip of three.
  StepFrames(1, 0.35f);
  EXPECT_EQ(sprite->spriteName(), "spin_0");
  EXPECT_TRUE(frames->playing());

  // No frames, or no rate to advance them, means time could never finish the clip. Play therefore
  // calls the completion itself, with no step in between.
  for (auto [count, rate] : {std::pair{0, 10.0f}, std::pair{3, 0.0f}}) {
    int done = 0;
    frames->Play("none_", count, rate, false, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(frames->playing());
  }
}

}  // namespace
