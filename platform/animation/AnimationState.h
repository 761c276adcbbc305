#pragma once
// One clip's playing state on an animation component.

#include <string>

#include "platform/animation/AnimationClip.h"

namespace engine {

class AnimationState {
  AnimationClip clip_;  // first: the public fields start from it

 public:
  explicit AnimationState(AnimationClip clip) : clip_(std::move(clip)), speed(clip_.speed) {}

  const std::string& name() const { return clip_.name; }
  float length() const { return clip_.length; }
  WrapMode wrapMode() const { return clip_.wrapMode; }

  // Seconds into the clip (never wrapped for Loop and PingPong; see normalizedTime).
  float time = 0.0f;
  // How fast the clip's time runs; 0 freezes it, negative runs it backwards.
  float speed = 1.0f;
  // Its share of the blend: 1 when played, fading towards 0 or 1 in a cross-fade.
  float weight = 0.0f;
  bool enabled = false;

  // Where in the clip it stands, 0..1 of its length (Loop and PingPong folded in).
  float normalizedTime() const;

 private:
  friend class Animation;
  float targetWeight_ = 0.0f;
  float fadePerSecond_ = 0.0f;  // 0: no fade under way
  // The weight the clip plays at once faded in (the clip's own weight).
  float fullWeight() const { return clip_.weight; }
};

}  // namespace engine
