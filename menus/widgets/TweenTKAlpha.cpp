/*
 * Begin sets the range, restarts the clock and enables the component; Update then advances the
 * clock, passes the factor to OnUpdate, which writes through SetAlpha, and disables the component
 * at the end. colour_ is the shared state: it is read from the object once, and each alpha change
 * writes it back whole, red, green and blue included.
 */
#include "menus/widgets/TweenTKAlpha.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"
#include "platform/ui/Tween.h"

void TweenTKAlpha::Awake() {
  Cache();
}

void TweenTKAlpha::Cache() {
  if (cached_)
    return;
  // Set before the lookup, so an object with neither kind keeps white and is not searched again
  // here.
  cached_ = true;
  if (const auto* sprite = gameObject().GetComponent<engine::Sprite2D>())
    colour_ = sprite->color();
  else if (const auto* text = gameObject().GetComponent<engine::TextMesh2D>())
    colour_ = text->color();
}

void TweenTKAlpha::SetAlpha(float value) {
  Cache();
  colour_.a = value;
  if (auto* sprite = gameObject().GetComponent<engine::Sprite2D>())
    sprite->SetColor(colour_);
  if (auto* text = gameObject().GetComponent<engine::TextMesh2D>())
    text->SetColor(colour_);
}

TweenTKAlpha* TweenTKAlpha::Begin(engine::GameObject& go, float duration, float alpha) {
  TweenTKAlpha* tween = go.GetComponent<TweenTKAlpha>();
  if (tween == nullptr)
    tween = go.AddComponent<TweenTKAlpha>();
  // A component whose Awake has not run yet would otherwise report the default alpha instead of
  // the object's own.
  tween->Cache();
  return Begin(go, duration, tween->alpha(), alpha);
}

TweenTKAlpha* TweenTKAlpha::Begin(engine::GameObject& go, float duration, float alphaFrom,
                                  float alphaTo) {
  TweenTKAlpha* tween = go.GetComponent<TweenTKAlpha>();
  if (tween == nullptr)
    tween = go.AddComponent<TweenTKAlpha>();
  tween->from = alphaFrom;
  tween->to = alphaTo;
  tween->duration = duration;
  tween->elapsed_ = 0.0f;
  if (duration <= 0.0f) {
    tween->OnUpdate(1.0f, true);
    tween->SetEnabled(false);
    return tween;
  }
  // A finished tween has disabled itself, so a restart must enable it again.
  tween->SetEnabled(true);
  return tween;
}

void TweenTKAlpha::OnUpdate(float factor, bool /*finished*/) {
  // Held to the end value however long a step is (a pause can make one long).
  SetAlpha(from + (to - from) * std::clamp(factor, 0.0f, 1.0f));
}

void TweenTKAlpha::Update() {
  elapsed_ += engine::Time::deltaTime();
  const float factor = duration > 0.0f ? elapsed_ / duration : 1.0f;
  const bool finished = factor >= 1.0f;
  OnUpdate(factor, finished);
  if (finished)
    SetEnabled(false);
}
