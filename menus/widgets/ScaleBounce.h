#pragma once
// A looping pop of the object's scale: grow from normal to large, fall to small, settle
// back to normal, rest waitTime of real time, again. It runs on unscaled time by
// default, so it goes on while the game's time stands.

#include "foundation/utility/Generic.h"
#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

class ScaleBounce : public engine::Component {
 public:
  TWUtils::UpdateMode updateMode = TWUtils::UpdateMode::UnscaledTime;
  engine::Vector3 smallScale{1.2f, 1.2f, 1.2f};
  engine::Vector3 normalScale{1.5f, 1.5f, 1.5f};
  engine::Vector3 largeScale{1.7f, 1.7f, 1.7f};
  float bounceTime = 0.2f;
  float waitTime = 1.0f;

  void StopBounce();

 protected:
  void OnEnable() override;
  void OnDisable() override { StopBounce(); }
  void Update() override;

 private:
  enum class Phase { Stopped, Grow, Shrink, Settle, Rest };
  void SetScale(engine::Vector3 from, engine::Vector3 to, float ratio);

  Phase phase_ = Phase::Stopped;
  float t_ = 0.0f;
};
