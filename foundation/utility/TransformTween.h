#pragma once
// The menus' tween shortcuts: a small component that moves an object's local
// position or scale to a target over a time, eased in and out, on unscaled time
// (menus animate while the game is frozen). A new tween of the same property on
// the same object replaces the running one; a position and a scale tween run side
// by side.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Vector3.h"

class TransformTween : public engine::Component {
 public:
  enum class Property { LocalPosition, LocalScale };

  // Starts (or restarts) the tween of that property on the object. A duration of
  // 0 or less lands on the target at once. Null object: nothing happens.
  static TransformTween* Begin(engine::GameObject* object, Property property, float duration,
                               engine::Vector3 target);

  Property property() const { return property_; }
  bool Finished() const { return elapsed_ >= duration_; }

  // Sine ease-in-out of t in 0..1.
  static float EaseInOut(float t);

 protected:
  void Update() override;

 private:
  void Apply(float t);

  Property property_ = Property::LocalPosition;
  engine::Vector3 from_;
  engine::Vector3 to_;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
};
