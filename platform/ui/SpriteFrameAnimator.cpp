/*
 * Turns elapsed time into a frame number and writes the matching sprite name to the SpriteState on
 * the same object. Play restarts the clock and shows frame 0, and Step advances it while playing.
 * Enabling and disabling only add to and remove from the stepper, leaving time and frame as they
 * were.
 */
#include "platform/ui/SpriteFrameAnimator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/ui/SpriteState.h"
#include "platform/ui/WidgetStepper.h"

namespace engine::ui {

void SpriteFrameAnimator::Play(std::string clip, int frameCount, float framesPerSecond, bool loop,
                               Done done) {
  clip_ = std::move(clip);
  frameCount_ = frameCount;
  framesPerSecond_ = framesPerSecond;
  loop_ = loop;
  time_ = 0.0f;
  frame_ = 0;
  done_ = std::move(done);
  // The negated comparison also catches a NaN rate.
  if (frameCount_ < 1 || !(framesPerSecond_ > 0.0f)) {
    playing_ = false;
    Done finished = std::move(done_);
    if (finished)
      GuardedCall([&] { finished(); }, "SpriteFrameAnimator completion");
    return;
  }
  playing_ = true;
  ShowFrame();
}

void SpriteFrameAnimator::ShowFrame() {
  if (auto* sprite = gameObject().GetComponent<SpriteState>())
    sprite->SetSprite(clip_ + std::to_string(frame_));
}

void SpriteFrameAnimator::Step(float deltaTime) {
  if (!playing_)
    return;
  time_ += deltaTime;
  // The frame comes from the total time, so a long step skips frames: 0.3 s at 12 per second gives
  // floor(3.6) = 3.
  const int reached = static_cast<int>(std::floor(time_ * framesPerSecond_));
  if (loop_) {
    frame_ = reached % frameCount_;
    ShowFrame();
    return;
  }
  if (reached < frameCount_) {
    frame_ = reached;
    ShowFrame();
    return;
  }
  // The last frame has had its time: hold it and report once.
  frame_ = frameCount_ - 1;
  ShowFrame();
  playing_ = false;
  // Moved out first, so the completion may call Play and set a new done_ without replacing the
  // function that is running.
  Done finished = std::move(done_);
  if (finished)
    GuardedCall([&] { finished(); }, "SpriteFrameAnimator completion");
}

void SpriteFrameAnimator::OnEnable() {
  WidgetStepper<SpriteFrameAnimator>::Add(this);
}

void SpriteFrameAnimator::OnDisable() {
  WidgetStepper<SpriteFrameAnimator>::Remove(this);
}

}  // namespace engine::ui
