/*
 * Turns an object's local rotation from where it stands to a target. Begin finds or adds the
 * component and restarts it; Update then advances the clock and Apply sets the eased rotation
 * until the time is up.
 */
#include "run/camera/RotationTween.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

RotationTween* RotationTween::Begin(engine::GameObject* object, float duration,
                                    engine::Quaternion target, TransformTween::Method method) {
  if (!object)
    return nullptr;
  RotationTween* tween = object->GetComponent<RotationTween>();
  if (!tween)
    tween = object->AddComponent<RotationTween>();
  tween->from_ = object->transform().localRotation();
  tween->to_ = target;
  tween->method_ = method;
  tween->duration_ = std::max(duration, 0.0f);
  tween->elapsed_ = 0.0f;
  tween->SetEnabled(true);
  // With no duration Finished() holds from the start and Update returns at once, so the end
  // rotation has to be set here.
  if (tween->duration_ == 0.0f)
    tween->Apply(1.0f);
  return tween;
}

void RotationTween::Update() {
  if (Finished())
    return;
  elapsed_ = std::min(elapsed_ + engine::Time::deltaTime(), duration_);
  Apply(duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
}

void RotationTween::Apply(float t) {
  transform().SetLocalRotation(
      engine::Quaternion::Slerp(from_, to_, TransformTween::Ease(method_, t)));
}
