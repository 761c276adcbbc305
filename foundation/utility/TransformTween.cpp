/*
 * Moves an object's local position or scale along a sine or linear curve, one component per
 * property. Begin records the start, the target and the duration, Update advances the elapsed time
 * each frame, and Apply writes the eased value. A finished component stays on the object, idle,
 * until Begin reuses it.
 */
#include "foundation/utility/TransformTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/utility/TWUtility.h"
#include "platform/core/Time.h"

float TransformTween::Ease(Method method, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (method) {
    case Method::Linear:
      return t;
    case Method::EaseIn:
      return 1.0f - std::cos(0.5f * kPi * t);
    case Method::EaseOut:
      return std::sin(0.5f * kPi * t);
    case Method::EaseInOut:
      break;
  }
  // EaseInOut: a quarter of the time gives about 0.146 of the way, half gives 0.5.
  return 0.5f * (1.0f - std::cos(kPi * t));
}

TransformTween* TransformTween::Begin(engine::GameObject* object, Property property, float duration,
                                      engine::Vector3 target, Method method) {
  if (!object)
    return nullptr;
  TransformTween* tween = nullptr;
  for (TransformTween* existing : object->GetComponents<TransformTween>())
    if (existing->property_ == property)
      tween = existing;
  if (!tween) {
    tween = object->AddComponent<TransformTween>();
    tween->property_ = property;
  }
  engine::Transform& t = object->transform();
  // Starting from the current value lets a tween that replaces a running one go on without a jump.
  tween->from_ = property == Property::LocalPosition ? t.localPosition() : t.localScale();
  tween->to_ = target;
  tween->method_ = method;
  tween->duration_ = std::max(duration, 0.0f);
  tween->elapsed_ = 0.0f;
  tween->SetEnabled(true);
  // With duration 0 the tween already counts as finished, so Update would return before writing
  // the target.
  if (tween->duration_ == 0.0f)
    tween->Apply(1.0f);
  return tween;
}

void TransformTween::Update() {
  if (Finished())
    return;
  // Capped at the duration, so the last step applies t = 1 and the next Update finds the tween
  // finished.
  elapsed_ = std::min(elapsed_ + engine::Time::deltaTime(), duration_);
  Apply(duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
}

void TransformTween::Apply(float t) {
  const engine::Vector3 value = from_ + (to_ - from_) * Ease(method_, t);
  engine::Transform& tr = transform();
  if (property_ == Property::LocalPosition)
    tr.SetLocalPosition(value);
  else
    tr.SetLocalScale(value);
}
