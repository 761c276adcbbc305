/*
 * The phases hand one clock, t_, to each other: Grow counts it up to bounceTime, Shrink counts it
 * back to 0 and Settle counts up again for half the time, so their order matters. With the default
 * times a cycle lasts about 0.2 + 0.2 + 0.1 + 1 = 1.5 seconds.
 */
#include "menus/widgets/ScaleBounce.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ScaleBounce::OnEnable() {
  t_ = 0.0f;
  phase_ = Phase::Grow;
}

void ScaleBounce::StopBounce() {
  // From here only the next OnEnable starts the bounce again.
  phase_ = Phase::Stopped;
  transform().SetLocalScale(normalScale);
}

void ScaleBounce::SetScale(engine::Vector3 from, engine::Vector3 to, float ratio) {
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  transform().SetLocalScale(from + (to - from) * ratio);
}

void ScaleBounce::Update() {
  const float dt = TWUtils::Generic::GetDT(static_cast<int>(updateMode));
  // A bounce of no length jumps from end to end.
  const auto ratio = [this](float t) { return bounceTime > 0.0f ? t / bounceTime : 1.0f; };
  switch (phase_) {
    case Phase::Stopped:
      return;
    case Phase::Grow:
      t_ = std::min(t_ + dt, bounceTime);
      SetScale(normalScale, largeScale, ratio(t_));
      if (t_ >= bounceTime)
        phase_ = Phase::Shrink;
      return;
    case Phase::Shrink:
      t_ = std::max(t_ - dt, 0.0f);
      SetScale(smallScale, largeScale, ratio(t_));
      if (t_ <= 0.0f)
        phase_ = Phase::Settle;
      return;
    case Phase::Settle:
      t_ = std::min(t_ + dt, bounceTime * 0.5f);
      // Doubled because this phase is half as long: t_ at 0.05 with bounceTime 0.2 gives 0.25 * 2
      // = 0.5.
      SetScale(smallScale, normalScale, ratio(t_) * 2.0f);
      if (t_ >= bounceTime * 0.5f) {
        t_ = 0.0f;
        phase_ = Phase::Rest;
      }
      return;
    case Phase::Rest:
      t_ += engine::Time::unscaledDeltaTime();
      if (t_ >= waitTime) {
        t_ = 0.0f;
        phase_ = Phase::Grow;
      }
      return;
  }
}
