#pragma once
// A sprite animated frame by frame: the sprite on the same object (either toolkit) shows
// "<clip><frame>" for frame 0..frameCount-1 at framesPerSecond, on scaled time. A clip that
// does not loop holds its last frame and calls its completion once.
//
//   auto* frames = boost->AddComponent<engine::ui::SpriteFrameAnimator>();
//   frames->Play("boost_", 8, 12.0f, false, [] { ... });

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace engine::ui {

class SpriteFrameAnimator : public Component {
 public:
  using Done = std::function<void()>;

  // A frame count below 1 or a rate of 0 or less plays nothing and completes at once.
  void Play(std::string clip, int frameCount, float framesPerSecond, bool loop = false,
            Done done = {});
  void Stop() { playing_ = false; }

  bool playing() const { return playing_; }
  int frame() const { return frame_; }
  int frameCount() const { return frameCount_; }

  void Step(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowFrame();

  std::string clip_;
  int frameCount_ = 0;
  float framesPerSecond_ = 0.0f;
  bool loop_ = false;
  bool playing_ = false;
  float time_ = 0.0f;
  int frame_ = 0;
  Done done_;
};

}  // namespace engine::ui
