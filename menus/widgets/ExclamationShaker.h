#pragma once
// A wobble about the view axis that draws the eye to a canvas widget: the rotation
// swings with a sine whose size ramps up over shakeTime and back down (smootherstep),
// then rests waitTime and starts again; with shakeOnce it wobbles once per Enable.
//
// `enabledShake` is the widget's own on/off (a component's enabled flag is another
// thing).

#include "foundation/utility/Generic.h"
#include "platform/core/Component.h"

class ExclamationShaker : public engine::Component {
 public:
  TWUtils::UpdateMode updateMode = TWUtils::UpdateMode::Normal;
  bool enabledShake = true;
  bool shakeOnce = false;
  float rotationSize = 10.0f;   // degrees
  float rotationSpeed = 20.0f;  // radians per second
  float shakeTime = 1.0f;
  float waitTime = 2.0f;
  float sineVal = 0.0f;

  // Starts the shake when it is not running.
  void Enable();
  // Lets the current wobble finish, then stops.
  void Disable() { enabledShake = false; }

  bool Shaking() const { return phase_ != Phase::Idle; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Phase { Idle, Up, Down, Waiting };
  void StartShake();

  Phase phase_ = Phase::Idle;
  float t_ = 0.0f;
  float waited_ = 0.0f;
};
