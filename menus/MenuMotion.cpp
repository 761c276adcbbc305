/*
 * Gives the menus their shared movements and timed steps. Slides and fades are handed to the tween
 * helpers and return at once, so a caller that must act at the end of one uses After or Busy with
 * a matching time.
 */
#include "menus/MenuMotion.h"

#include "foundation/utility/TWUtility.h"
#include "platform/core/Routine.h"
#include "platform/ui/SpriteState.h"
#include "platform/ui/TextState.h"
#include "platform/ui/Tween.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"

namespace MenuMotion {

namespace {

// The arguments are taken by value because the routine outlives the call that started it.
engine::Routine Wait(engine::Handle<engine::Component> host, float seconds,
                     std::function<void()> step) {
  co_await engine::WaitForSeconds{seconds};
  if (host.Get() != nullptr && step)
    step();
}

engine::Vector3 Scaled(engine::Vector3 v, float by) {
  return {v.x * by, v.y * by, v.z * by};
}

}  // namespace

void SlideTo(const engine::Handle<engine::GameObject>& object, engine::Vector3 target) {
  if (engine::GameObject* go = object.Get())
    TWUtility::TweenPositionEaseInOut(go, kSlideTime, target);
}

void PlaceAt(const engine::Handle<engine::GameObject>& object, engine::Vector3 target) {
  if (engine::GameObject* go = object.Get()) {
    // A slide still running would carry it on from here.
    TWUtility::TweenPositionEaseInOut(go, 0.0f, target);
    // Set directly as well, so the place holds from this call on and a following SlideTo starts
    // from it.
    go->transform().SetLocalPosition(target);
  }
}

void FadeWidgets(const engine::Handle<engine::GameObject>& object, float alpha, float time) {
  engine::GameObject* go = object.Get();
  if (go == nullptr)
    return;
  // True takes in inactive children too, so a part switched on later has the same alpha as the
  // rest.
  for (engine::SpriteState* sprite : go->GetComponentsInChildren<engine::SpriteState>(true))
    engine::ui::Tween::Alpha(*sprite, alpha, time);
  for (engine::TextState* text : go->GetComponentsInChildren<engine::TextState>(true))
    engine::ui::Tween::Alpha(*text, alpha, time);
}

void Wobble(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* go = object.Get();
  if (go == nullptr)
    return;
  const engine::Vector3 rest = go->transform().localScale();
  engine::Handle<engine::GameObject> held = object;
  // Grows to 1.15 times the resting scale, then returns, 0.3 s in all. The second half looks the
  // object up again, as it may be gone by then.
  engine::ui::Tween::LocalScale(*go, Scaled(rest, 1.15f), 0.15f, [held, rest] {
    if (engine::GameObject* g = held.Get())
      engine::ui::Tween::LocalScale(*g, rest, 0.15f);
  });
}

void PlayBongo() {
  if (AudioManager::Manager != nullptr && GameAudioController::Instance != nullptr)
    AudioManager::Manager->PlaySound(GameAudioController::Instance->MenuBongoTry);
}

void After(engine::Component& host, float seconds, std::function<void()> step) {
  host.StartCoroutine(Wait(engine::Handle<engine::Component>(&host), seconds, std::move(step)));
}

void Busy(engine::Component& host, bool& flag, float seconds, std::function<void()> step) {
  flag = true;
  // The flag is held by reference, so it must be a member of the host: Wait runs this only while
  // the host lives. The step runs before the flag falls and so still sees the host as busy.
  After(host, seconds, [&flag, step = std::move(step)] {
    if (step)
      step();
    flag = false;
  });
}

}  // namespace MenuMotion
