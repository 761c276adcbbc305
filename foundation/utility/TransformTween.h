#pragma once
// The menus' tween shortcuts: a small component that moves an object's local
// position or scale to a target over a time, with one of the widget toolkit's
// easing methods, on the game's frame time (so a tween holds still while the
// time scale is 0, as the menus' own timed waits do). A new tween of the same
// property on the same object replaces the running one; a position and a scale
// tween run side by side.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Vector3.h"

class TransformTween : public engine::Component {
 public:
  enum class Property { LocalPosition, LocalScale };
  // The toolkit's easing methods, numbered as it numbers them.
  enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };

  // Starts (or restarts) the tween of that property on the object. A duration of
  // 0 or less lands on the target at once. Null object: nothing happens.
  static TransformTween* Begin(engine::GameObject* object, Property property, float duration,
                               engine::Vector3 target, Method method);

  Property property() const { return property_; }
  Method method() const { return method_; }
  bool Finished() const { return elapsed_ >= duration_; }

  // The eased factor of t in 0..1 (sine curves; t is held to 0..1).
  static float Ease(Method method, float t);

 protected:
  void Update() override;

 private:
  void Apply(float t);

  Property property_ = Property::LocalPosition;
  Method method_ = Method::EaseInOut;
  engine::Vector3 from_;
  engine::Vector3 to_;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
};
