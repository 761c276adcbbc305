/*
 * Update walks t_ up from 0 to shakeTime and back down, and the size of the swing follows it, so a
 * wobble begins and ends near zero rotation. StartShake is the gate for a new wobble: it checks
 * enabledShake, which is why Disable lets the current one finish. With shakeTime 1 and waitTime 2
 * a full cycle lasts about 4 seconds.
 */
#include "menus/widgets/ExclamationShaker.h"

#include <algorithm>
#include <cmath>

#include "foundation/utility/TWMaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ExclamationShaker::Awake() {
  if (shakeOnce)
    enabledShake = false;
}

void ExclamationShaker::OnEnable() {
  sineVal = 0.0f;
  // This overrides whatever enabledShake held before: a shakeOnce widget stays still until Enable
  // is called.
  enabledShake = !shakeOnce;
  phase_ = Phase::Idle;
  if (enabledShake)
    StartShake();
}

void ExclamationShaker::OnDisable() {
  phase_ = Phase::Idle;
}

void ExclamationShaker::Enable() {
  enabledShake = true;
  // During a wobble or a rest only the flag changes, and the running cycle goes on.
  if (phase_ == Phase::Idle)
    StartShake();
}

void ExclamationShaker::StartShake() {
  transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  if (!enabledShake) {
    phase_ = Phase::Idle;
    return;
  }
  t_ = 0.0f;
  phase_ = Phase::Up;
}

void ExclamationShaker::Update() {
  const float dt = TWUtils::Generic::GetDT(static_cast<int>(updateMode));
  // The sine runs on in every phase; a wobble can start anywhere in it without a jump because its
  // size is still near 0.
  sineVal += dt * rotationSpeed;
  switch (phase_) {
    case Phase::Idle:
      return;
    case Phase::Waiting: {
      // The rest between wobbles runs on real time unless the widget follows game time.
      waited_ += updateMode == TWUtils::UpdateMode::Normal ? engine::Time::deltaTime()
                                                           : engine::Time::unscaledDeltaTime();
      if (waited_ >= waitTime)
        StartShake();
      return;
    }
    case Phase::Up:
      t_ += dt;
      if (t_ > shakeTime) {
        t_ = shakeTime;
        phase_ = Phase::Down;
      }
      break;
    case Phase::Down:
      t_ -= dt;
      break;
  }
  // A shake of no length has no size to ramp to.
  const float ratio = shakeTime > 0.0f ? std::clamp(t_ / shakeTime, 0.0f, 1.0f) : 0.0f;
  const float size = TWUtils::TWMaths::SmootherStep(0.0f, rotationSize, ratio);
  transform().SetLocalEulerAngles({0.0f, 0.0f, std::sin(sineVal) * size});
  if (phase_ != Phase::Down || t_ > 0.0f)
    return;
  if (shakeOnce) {
    enabledShake = false;
    phase_ = Phase::Idle;
  } else if (waitTime > 0.0f) {
    waited_ = 0.0f;
    phase_ = Phase::Waiting;
  } else {
    StartShake();
  }
}
