#pragma once
// An alpha tween for a sprite-toolkit sprite or text on the same object, in the older
// toolkit's tween form: Begin starts or restarts it (adding the component when missing)
// and each step sets alpha = from + (to - from) * factor, the factor held to 0..1.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

class TweenTKAlpha : public engine::Component {
 public:
  float from = 1.0f;
  float to = 1.0f;
  float duration = 1.0f;

  // From the current alpha; a duration of 0 or less applies the end value at once and
  // disables the tween.
  static TweenTKAlpha* Begin(engine::GameObject& go, float duration, float alpha);
  static TweenTKAlpha* Begin(engine::GameObject& go, float duration, float alphaFrom,
                             float alphaTo);

  float alpha() const { return colour_.a; }
  void SetAlpha(float value);

  void OnUpdate(float factor, bool finished);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Cache();

  engine::Color colour_ = engine::Color::White();
  float elapsed_ = 0.0f;
  bool cached_ = false;
};
