/*
 * Update turns the first touch into movement of this transform's local x. While a finger is down
 * TouchUpdate places the layer; when it lifts, TouchRelease starts the auto-scroll or reports a
 * tap. EndAutoScroll fills the origin, target and clock that Update's snap branch then plays, and
 * MoveToIndex sets the same state directly. An object at local x is centred when the layer is at
 * -x, so later objects need a smaller layer x.
 */
#include "foundation/widgets/TWScrollPage.h"

#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kEnableDelay = 0.2f;  // seconds after enabling in which touches are ignored
constexpr float kMaxSwipeSpeed = 0.65f;
constexpr float kPickDistance = 100.0f;
constexpr float kFarAway = 999999.0f;
}  // namespace

void TWScrollPage::Start() {
  Setup();
}

// Takes effect once, from Start or from an earlier MoveToIndex, which needs the row laid out. With
// three objects and the default spacing they stand at 0, 2.8 and 5.6; the manual limits are 0 and
// -5.6, and the default over-scroll widens them to 2 and -7.6.
void TWScrollPage::Setup() {
  if (hasStarted_)
    return;
  hasStarted_ = true;
  for (std::size_t i = 0; i < selectableObjects.size(); ++i)
    if (engine::Transform* t = ObjectAt(static_cast<int>(i)))
      t->SetLocalPosition({static_cast<float>(i) * objSpacing, 0.0f, 0.0f});
  touchActive_ = false;
  previousLayerXPos_ = 0.0f;
  previousClosestObj_ = 0;
  // The "min" limits are the larger x values: the layer with the first object centred.
  const int last = static_cast<int>(selectableObjects.size()) - 1;
  minManualScrollPoint_ = -ObjectX(0);
  maxManualScrollPoint_ = last >= 0 ? -ObjectX(last) : minManualScrollPoint_;
  minScrollPoint_ = minManualScrollPoint_ + maxOverScroll;
  maxScrollPoint_ = maxManualScrollPoint_ - maxOverScroll;
  if (!draggableRegion)
    engine::Console::Warning("TWScrollPage '" + name() + "': no draggable region, drags are off");
}

void TWScrollPage::OnEnable() {
  onEnableTime_ = engine::Time::time();
}

float TWScrollPage::layerX() const {
  return transform().localPosition().x;
}

void TWScrollPage::SetLayerX(float x) {
  engine::Vector3 p = transform().localPosition();
  p.x = x;
  transform().SetLocalPosition(p);
}

engine::Transform* TWScrollPage::ObjectAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= selectableObjects.size())
    return nullptr;
  engine::GameObject* go = selectableObjects[static_cast<std::size_t>(index)].Get();
  return go != nullptr ? &go->transform() : nullptr;
}

float TWScrollPage::ObjectX(int index) const {
  const engine::Transform* t = ObjectAt(index);
  return t != nullptr ? t->localPosition().x : 0.0f;
}

void TWScrollPage::Update() {
  // While this returns early, a running auto-scroll or snap stands still as well.
  if (!EnableScroll || engine::Time::time() - onEnableTime_ < kEnableDelay)
    return;

  if (engine::Input::touchCount() > 0)
    TouchUpdate(engine::Input::GetTouch(0).position);
  else if (touchActive_)
    TouchRelease();

  const float dt = engine::Time::deltaTime();
  if (autoScrollActive_) {
    // The speed is a distance per frame, as the finger last moved it.
    SetLayerX(layerX() + lastSwipeSpeed_);
    // Resistance pulls the speed towards zero, and the clamp keeps it from changing sign and
    // driving the layer back: 0.65 with the default 50 and a 0.016 s frame gives 0.65 - 0.8 =
    // -0.15, which becomes 0.
    if (lastSwipeSpeed_ < 0.0f) {
      lastSwipeSpeed_ += swipeResistance * dt;
      if (lastSwipeSpeed_ > 0.0f)
        lastSwipeSpeed_ = 0.0f;
    } else if (lastSwipeSpeed_ > 0.0f) {
      lastSwipeSpeed_ -= swipeResistance * dt;
      if (lastSwipeSpeed_ < 0.0f)
        lastSwipeSpeed_ = 0.0f;
    }
    // Ends when slow enough to snap, or when past the over-scroll limit in the direction of
    // travel; movement back towards the row is not cut short by the limits.
    if (std::fabs(lastSwipeSpeed_) <= speedBeforeSnap ||
        (lastSwipeSpeed_ < 0.0f && layerX() < maxScrollPoint_) ||
        (lastSwipeSpeed_ >= 0.0f && layerX() > minScrollPoint_))
      EndAutoScroll();
  } else if (!touchActive_ && animateTimePlayed_ <= animationTime) {
    animateTimePlayed_ += dt;
    const double u = animateTimePlayed_ / animationTime;
    if (u <= 1.0) {
      // Eases out, quick at first and slowing to rest: halfway through the time, sin(PI / 4) =
      // 0.71 of the distance is done.
      const double eased = std::sin(u * engine::Mathf::PI / 2.0);
      SetLayerX(animationOriginXPosition_ +
                static_cast<float>(eased) * (targetXPosition_ - animationOriginXPosition_));
    } else {
      // The frame that runs past the end lands exactly on the target; the clock now exceeds
      // animationTime, so the branch stops running.
      SetLayerX(targetXPosition_);
    }
  }

  const int closest = ClosestObject();
  // Index 0 counts as already announced after Setup, so a layer resting on the first object raises
  // nothing.
  if (closest >= 0 && closest != previousClosestObj_) {
    previousClosestObj_ = closest;
    NearestObjectChanged(ObjectAt(closest), closest);
  }
}

void TWScrollPage::TouchUpdate(engine::Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr) {
    if (!touchActive_)
      engine::Console::Error("TWScrollPage '" + name() + "': no main camera, touch ignored");
    // Marking the touch active logs the error once per touch; leaving it unaccepted makes its
    // release do nothing.
    touchActive_ = true;
    touchAccepted_ = false;
    return;
  }
  const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});

  if (!touchActive_) {
    touchActive_ = true;
    touchAccepted_ = false;
    touchHasScrolled_ = false;
    if (!IsTouchingDraggableRegion(screen))
      return;  // ignored until it lifts
    previousLayerXPos_ = layerX();
    touchOrigin_ = w;
    touchTimeBegun_ = engine::Time::timeAsDouble();
    touchAccepted_ = true;
  } else if (!touchAccepted_) {
    return;
  }

  lastSwipeSpeed_ =
      engine::Mathf::Clamp(w.x - previousTouchPosition_.x, -kMaxSwipeSpeed, kMaxSwipeSpeed);
  // Stored even before the touch counts as a scroll, because TouchRelease aims a tap from this
  // point.
  previousTouchPosition_ = w;

  if (!touchHasScrolled_) {
    const bool far = std::fabs(w.x - touchOrigin_.x) >= distanceToScroll;
    const bool held = engine::Time::timeAsDouble() - touchTimeBegun_ >= timeToScroll;
    if (!far && !held)
      return;
    touchHasScrolled_ = true;
  }

  // Measured from where the touch began, not summed per frame. Beyond a limit half the excess is
  // taken back: with the limit at 0, x = 1 becomes 0.5.
  float x = (w.x - touchOrigin_.x) + previousLayerXPos_;
  if (x < maxManualScrollPoint_)
    x -= (x - maxManualScrollPoint_) / 2.0f;
  else if (x > minManualScrollPoint_)
    x -= (x - minManualScrollPoint_) / 2.0f;
  SetLayerX(x);
}

void TWScrollPage::TouchRelease() {
  touchActive_ = false;
  if (!touchAccepted_)
    return;
  if (touchHasScrolled_) {
    autoScrollActive_ = true;
    return;
  }
  // A tap: the first selectable object under the finger.
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr)
    return;
  // The finger has lifted, so its last world point is projected back to the screen to aim the ray.
  const engine::Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(previousTouchPosition_));
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, kPickDistance)) {
    const engine::GameObject* hitObject = hit.gameObject();
    for (std::size_t i = 0; i < selectableObjects.size(); ++i) {
      engine::GameObject* candidate = selectableObjects[i].Get();
      if (candidate != nullptr && candidate == hitObject) {
        ObjectSelected(&candidate->transform(), static_cast<int>(i));
        return;
      }
    }
  }
}

void TWScrollPage::EndAutoScroll() {
  autoScrollActive_ = false;
  touchAccepted_ = false;
  animationOriginXPosition_ = layerX();
  animateTimePlayed_ = 0.0;
  // In an empty row ClosestObject gives -1 and ObjectX then gives 0, so the layer eases to 0.
  targetXPosition_ = -ObjectX(ClosestObject());
}

int TWScrollPage::ClosestObject() const {
  int best = -1;
  float bestDistance = kFarAway;
  const float x = layerX();
  for (std::size_t i = 0; i < selectableObjects.size(); ++i) {
    const engine::Transform* t = ObjectAt(static_cast<int>(i));
    if (t == nullptr)
      continue;
    if (best < 0)
      best = static_cast<int>(i);
    // The sum is the object's offset from the middle: with the layer at -3, objects at 0, 2.8 and
    // 5.6 are 3, 0.2 and 2.6 away, so index 1 wins.
    const float d = std::fabs(x + t->localPosition().x);
    if (d < bestDistance) {  // of equal distances the lower index stays
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool TWScrollPage::IsTouchingDraggableRegion(engine::Vector2 screen) const {
  const engine::BoxCollider* region = draggableRegion.Get();
  engine::Camera* cam = engine::Camera::main();
  if (region == nullptr || cam == nullptr)
    return false;
  const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, kPickDistance))
    if (hit.gameObject() == &region->gameObject())
      return true;
  return false;
}

void TWScrollPage::MoveToIndex(int index, bool animated) {
  Setup();
  if (ObjectAt(index) == nullptr) {
    engine::Console::Error("TWScrollPage '" + name() + "': no object at index " +
                           std::to_string(index) + " of " +
                           std::to_string(selectableObjects.size()));
    return;
  }
  // Stops the other writers of the layer's x. A finger still down is ignored until it lifts, and
  // an animated move waits for that too.
  autoScrollActive_ = false;
  touchAccepted_ = false;
  targetXPosition_ = -ObjectX(index);
  if (animated) {
    animationOriginXPosition_ = layerX();
    animateTimePlayed_ = 0.0;
  } else {
    animationOriginXPosition_ = targetXPosition_;
    // A clock beyond animationTime marks the snap as finished, so Update does not play it.
    animateTimePlayed_ = animationTime + 1.0;
    SetLayerX(targetXPosition_);
  }
}

void TWScrollPage::NearestObjectChanged(engine::Transform* target, int index) {
  nearestObjectChanged.Raise(target, index);
}

void TWScrollPage::ObjectSelected(engine::Transform* target, int index) {
  objectSelected.Raise(target, index);
}
