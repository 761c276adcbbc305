/*
 * Runs timed changes of positions, scales, rotations and widget colours from one shared list. Each
 * starter takes the current value as the beginning, and Start either applies the end value at once
 * or queues the tween in place of one with the same key and property. The animation phase calls
 * Advance, which steps the list, drops tweens whose target has gone and runs completions last.
 * StopAll and Reset remove tweens without completing them.
 */
#include "platform/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/ui/SpriteState.h"
#include "platform/ui/TextState.h"

namespace engine::ui {

namespace {

using Done = Tween::Done;

// Local and camera positions are separate properties, so tweens of both on one object do not
// replace each other.
enum class Property { LocalPosition, LocalScale, Colour, CameraPosition, CameraRotation };

// One tween in flight. The property decides which alternative `from` and `to` hold and what type
// the target is, so these must be set to match: Vector3 for positions and scale, Quaternion for
// rotation, Color for widgets.
struct Running {
  Handle<Object> target;  // the object, or the widget for colours
  // The id of the object or widget being animated. It differs from the owner for widgets: two
  // widgets on one object can fade side by side, while StopAll on that object ends both.
  ObjectId key;
  Property property;
  std::variant<Vector3, Quaternion, Color> from, to;
  float duration = 0.0f;
  float elapsed = 0.0f;
  Ease ease = Ease::Linear;
  bool alphaOnly = false;
  Done done;
  ObjectId owner;  // the game object, for StopAll
};

std::vector<Running>& Tweens() {
  static std::vector<Running> tweens;
  return tweens;
}

void AnimationPhase() {
  Tween::Advance(Time::deltaTime());
}

// Initialising this constant hooks the tweens into the animation phase and the static reset, so
// callers need no setup.
const bool kRegistered = [] {
  StaticState::Register(&Tween::Reset);
  Engine::AddSystemHook(FramePhase::Animation, &AnimationPhase);
  return true;
}();

Vector3 LerpVector(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color LerpColour(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Writes the value at eased progress p; false when the target has gone.
bool Apply(Running& tween, float p) {
  Object* live = tween.target.Get();
  if (live == nullptr)
    return false;
  // The casts are unchecked. They hold because the starters pair Colour with a Component and the
  // other properties with a GameObject.
  switch (tween.property) {
    case Property::LocalPosition:
      static_cast<GameObject*>(live)->transform().SetLocalPosition(
          LerpVector(std::get<Vector3>(tween.from), std::get<Vector3>(tween.to), p));
      break;
    case Property::LocalScale:
      static_cast<GameObject*>(live)->transform().SetLocalScale(
          LerpVector(std::get<Vector3>(tween.from), std::get<Vector3>(tween.to), p));
      break;
    case Property::CameraPosition:
      static_cast<GameObject*>(live)->transform().SetPosition(
          LerpVector(std::get<Vector3>(tween.from), std::get<Vector3>(tween.to), p));
      break;
    case Property::CameraRotation:
      static_cast<GameObject*>(live)->transform().SetRotation(
          Quaternion::Slerp(std::get<Quaternion>(tween.from), std::get<Quaternion>(tween.to), p));
      break;
    case Property::Colour: {
      auto* widget = static_cast<Component*>(live);
      Color value = LerpColour(std::get<Color>(tween.from), std::get<Color>(tween.to), p);
      if (tween.alphaOnly) {
        // Red, green and blue are read afresh at each step, so a colour set on the widget during a
        // fade is kept.
        const Color now = WidgetColour(*widget);
        value = {now.r, now.g, now.b, value.a};
      }
      SetWidgetColour(*widget, value);
      break;
    }
  }
  return true;
}

void Complete(Done& done) {
  if (done)
    GuardedCall([&] { done(); }, "Tween completion");
}

void Start(Running tween) {
  auto& tweens = Tweens();
  // The replaced tween goes without its completion being called.
  std::erase_if(tweens, [&](const Running& other) {
    return other.key == tween.key && other.property == tween.property;
  });
  // Keeps zero, negative and NaN durations out of the list, since Advance divides by the duration.
  // The completion then runs before the starter returns.
  if (!(tween.duration > 0.0f)) {
    Apply(tween, 1.0f);
    Complete(tween.done);
    return;
  }
  tweens.push_back(std::move(tween));
}

Running Make(Object& target, ObjectId owner, Property property, float duration, Done done,
             Ease ease) {
  Running tween;
  tween.target = Handle<Object>(&target);
  tween.key = target.id();
  tween.owner = owner;
  tween.property = property;
  tween.duration = duration;
  tween.ease = ease;
  tween.done = std::move(done);
  return tween;
}

}  // namespace

float Eased(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::InOut:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::Out:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::SineInOut:
      return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    case Ease::Linear:
      break;
  }
  return t;
}

Color WidgetColour(const Component& widget) {
  if (const auto* sprite = dynamic_cast<const SpriteState*>(&widget))
    return sprite->color();
  if (const auto* text = dynamic_cast<const TextState*>(&widget))
    return text->color();
  // A component that is neither sprite nor text reads as white, and SetWidgetColour returns false
  // for it.
  return Color::White();
}

bool SetWidgetColour(Component& widget, Color colour) {
  if (auto* sprite = dynamic_cast<SpriteState*>(&widget)) {
    sprite->SetColor(colour);
    return true;
  }
  if (auto* text = dynamic_cast<TextState*>(&widget)) {
    text->SetColor(colour);
    return true;
  }
  return false;
}

void Tween::LocalPosition(GameObject& target, Vector3 to, float duration, Done done, Ease ease) {
  Running tween =
      Make(target, target.id(), Property::LocalPosition, duration, std::move(done), ease);
  tween.from = target.transform().localPosition();
  tween.to = to;
  Start(std::move(tween));
}

void Tween::LocalScale(GameObject& target, Vector3 to, float duration, Done done, Ease ease) {
  Running tween = Make(target, target.id(), Property::LocalScale, duration, std::move(done), ease);
  tween.from = target.transform().localScale();
  tween.to = to;
  Start(std::move(tween));
}

// Shares the Colour property with Tween::Colour, so a fade and a colour tween on the same widget
// replace each other.
void Tween::Alpha(Component& widget, float to, float duration, Done done, Ease ease) {
  Running tween =
      Make(widget, widget.gameObject().id(), Property::Colour, duration, std::move(done), ease);
  const Color now = WidgetColour(widget);
  tween.from = now;
  tween.to = Color{now.r, now.g, now.b, to};
  tween.alphaOnly = true;
  tween.key = widget.id();
  Start(std::move(tween));
}

void Tween::Colour(Component& widget, Color to, float duration, Done done, Ease ease) {
  Running tween =
      Make(widget, widget.gameObject().id(), Property::Colour, duration, std::move(done), ease);
  tween.from = WidgetColour(widget);
  tween.to = to;
  Start(std::move(tween));
}

// Works in world space, unlike LocalPosition, so a parent that moves does not shift the path.
void Tween::CameraPosition(GameObject& camera, Vector3 to, float duration, Done done, Ease ease) {
  Running tween =
      Make(camera, camera.id(), Property::CameraPosition, duration, std::move(done), ease);
  tween.from = camera.transform().position();
  tween.to = to;
  Start(std::move(tween));
}

void Tween::CameraRotation(GameObject& camera, Quaternion to, float duration, Done done,
                           Ease ease) {
  Running tween =
      Make(camera, camera.id(), Property::CameraRotation, duration, std::move(done), ease);
  tween.from = camera.transform().rotation();
  tween.to = to;
  Start(std::move(tween));
}

void Tween::StopAll(const GameObject& target) {
  // Matches the owner only, so tweens on the object's children go on.
  std::erase_if(Tweens(), [&](const Running& tween) { return tween.owner == target.id(); });
}

// A finished tween has left the list before its completion runs, so it no longer counts when the
// completion asks.
bool Tween::IsRunning(const GameObject& target) {
  return std::any_of(Tweens().begin(), Tweens().end(),
                     [&](const Running& tween) { return tween.owner == target.id(); });
}

int Tween::RunningCount() {
  return static_cast<int>(Tweens().size());
}

void Tween::Advance(float deltaTime) {
  // Completions may start or replace tweens; work on what ran at the step's start. The
  // lists trade places and keep their room, so a step allocates nothing once they grew.
  static std::vector<Running> step;
  static std::vector<Running> finished;
  // The shared list takes over the empty `step` and refills below with the tweens still under way.
  step.swap(Tweens());
  for (Running& tween : step) {
    tween.elapsed += deltaTime;
    // The raw ratio also decides the end: 0.6 s into a 0.5 s tween gives 1.2, which Eased clamps
    // to 1 and the test below counts as finished.
    const float t = tween.elapsed / tween.duration;
    if (!Apply(tween, Eased(tween.ease, t)))
      continue;  // the target went: no completion
    if (t >= 1.0f)
      finished.push_back(std::move(tween));
    else
      Tweens().push_back(std::move(tween));
  }
  // Its elements have been moved out or lost their target; clearing leaves the list empty for the
  // next swap.
  step.clear();
  // Completions run after the step, so a tween they start replaces the running ones.
  for (std::size_t i = 0; i < finished.size(); ++i)
    Complete(finished[i].done);
  // Releases the completions and whatever they captured.
  finished.clear();
}

void Tween::Reset() {
  Tweens().clear();
}

}  // namespace engine::ui
