#pragma once
// The rotation half of a camera move: turns an object's local rotation to a target over
// a time with one of the toolkit's easings, on game time. A new tween on the same object
// replaces the running one. The position half is TransformTween.

#include "foundation/utility/TransformTween.h"
#include "platform/core/math/Quaternion.h"

class RotationTween : public engine::Component {
 public:
  static RotationTween* Begin(engine::GameObject* object, float duration, engine::Quaternion target,
                              TransformTween::Method method);

  bool Finished() const { return elapsed_ >= duration_; }

 protected:
  void Update() override;

 private:
  void Apply(float t);

  TransformTween::Method method_ = TransformTween::Method::EaseOut;
  engine::Quaternion from_;
  engine::Quaternion to_;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
};
