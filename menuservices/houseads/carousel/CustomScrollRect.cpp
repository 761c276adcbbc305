/*
 * Moves a scroll view's content by drag, by decaying velocity and by a timed snap to a page. A
 * press stops the snap, a drag places the content relative to where pointer and content started,
 * and the release starts one snap coroutine per axis. LateUpdate turns drag movement into velocity
 * and spends it once the drag is over. The snap and LateUpdate both write the anchored position,
 * so a snap zeroes its axis's velocity first.
 */
#include "menuservices/houseads/carousel/CustomScrollRect.h"

#include <cmath>

#include "foundation/utility/TWMaths.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"

namespace TWPlugins {

namespace {

float& On(engine::Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

float On(const engine::Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

void CustomScrollRect::OnInitializePotentialDrag() {
  StopOriginLerp();
  velocity = {};
}

// Relies on OnInitializePotentialDrag having stopped the snap, which would otherwise go on writing
// its own positions under the finger.
void CustomScrollRect::OnBeginDrag(engine::Vector2 pointer) {
  auto* rect = content.Get();
  if (!rect || !isActiveAndEnabled())
    return;
  pointerStart_ = pointer;
  contentStart_ = rect->anchoredPosition();
  isDragging_ = true;
}

void CustomScrollRect::OnDrag(engine::Vector2 pointer) {
  auto* rect = content.Get();
  if (!rect || !isDragging_)
    return;
  engine::Vector2 position = rect->anchoredPosition();
  if (horizontal)
    position.x = contentStart_.x + (pointer.x - pointerStart_.x);
  if (vertical)
    position.y = contentStart_.y + (pointer.y - pointerStart_.y);
  rect->SetAnchoredPosition(position);
}

void CustomScrollRect::OnEndDrag() {
  isDragging_ = false;
  StartOriginLerp();
}

void CustomScrollRect::OnPointerUp() {
  StartOriginLerp();
}

void CustomScrollRect::ForceEndDrag() {
  isDragging_ = false;
  StartOriginLerp();
}

// Moves the drag's origin by one view width after the content itself was shifted, because OnDrag
// computes from that origin. With a width of 300, content dragged from -300 to 0 is put back at
// -300; the origin becomes -600, so the same pointer offset of 300 gives -300 again and nothing
// jumps.
void CustomScrollRect::StartPosEdit(bool forward) {
  if (!horizontal)
    return;
  const float width = ViewSize(0);
  contentStart_.x += forward ? -width : width;
}

void CustomScrollRect::Accelerate(float acceleration) {
  if (horizontal)
    AccelerateX(acceleration);
  else if (vertical)
    AccelerateY(acceleration);
}

// Replaces the speed instead of adding to it, and only when the axis is neither snapping nor at
// cutOffSpeed or faster, so repeated swipes cannot pile up.
void CustomScrollRect::AccelerateX(float acceleration) {
  if (!lerpingX_ && std::fabs(velocity.x) < cutOffSpeed)
    velocity.x = acceleration;
}

void CustomScrollRect::AccelerateY(float acceleration) {
  if (!lerpingY_ && std::fabs(velocity.y) < cutOffSpeed)
    velocity.y = acceleration;
}

void CustomScrollRect::StartOriginLerp() {
  StartSnap(0);
  StartSnap(1);
}

void CustomScrollRect::StopOriginLerp() {
  for (int axis = 0; axis < 2; ++axis)
    if (snap_[axis].IsRunning())
      StopCoroutine(snap_[axis]);
  lerpingX_ = false;
  lerpingY_ = false;
}

void CustomScrollRect::StartSnap(int axis) {
  // A coroutine stopped midway does not reach the line that clears its flag, so the flag is
  // cleared here.
  if (snap_[axis].IsRunning())
    StopCoroutine(snap_[axis]);
  (axis == 0 ? lerpingX_ : lerpingY_) = false;
  if (isActiveAndEnabled())
    snap_[axis] = StartCoroutine(Snap(engine::Handle<CustomScrollRect>(this), axis));
}

float CustomScrollRect::ViewSize(int axis) const {
  const auto* view = viewRect();
  if (!view)
    return 0.0f;
  return axis == 0 ? view->rect().width : view->rect().height;
}

engine::Routine CustomScrollRect::Snap(engine::Handle<CustomScrollRect> self, int axis) {
  auto* view = self.Get();
  auto* rect = view ? view->content.Get() : nullptr;
  if (!rect || On(rect->anchorMin(), axis) != On(rect->anchorMax(), axis) ||
      std::fabs(On(view->velocity, axis)) > cutOffSpeed)
    co_return;
  const float page = view->ViewSize(axis);
  if (page <= 0.0f)
    co_return;
  On(view->velocity, axis) = 0.0f;
  (axis == 0 ? view->lerpingX_ : view->lerpingY_) = true;

  const float from = On(rect->anchoredPosition(), axis);
  // The rest positions are 0, -page and -2 * page, divided halfway. With a page of 300, content at
  // -360 goes to -300 with the boundary at -450, so share is 60 / 150 = 0.4.
  float target = -page;
  float boundary = from > -page ? -0.5f * page : -1.5f * page;
  if (from < -1.5f * page) {
    target = -2.0f * page;
    boundary = -1.5f * page;
  } else if (from > -0.5f * page) {
    target = 0.0f;
    boundary = -0.5f * page;
  }
  // The distance to the target as a share of half a page.
  const float share = engine::Mathf::Clamp01(engine::Mathf::InverseLerp(target, boundary, from));
  float t = 0.0f;
  // Dividing by share shortens the snap with the distance: 0.4 takes 0.1 seconds instead of 0.25.
  // A share of 0, on the target or beyond the outer pages, skips the loop and so the division by
  // zero.
  while (t < 1.0f && share != 0.0f) {
    t = engine::Mathf::Clamp01(t + (engine::Time::unscaledDeltaTime() / kSnapSeconds) / share);
    auto* current = self.Get();
    auto* moving = current ? current->content.Get() : nullptr;
    if (!moving)
      co_return;
    engine::Vector2 position = moving->anchoredPosition();
    On(position, axis) =
        engine::Mathf::LerpUnclamped(from, target, TWUtils::TWMaths::SmootherStep(t));
    moving->SetAnchoredPosition(position);
    co_await engine::NextFrame{};
  }
  if (auto* done = self.Get())
    (axis == 0 ? done->lerpingX_ : done->lerpingY_) = false;
}

void CustomScrollRect::LateUpdate() {
  auto* rect = content.Get();
  if (!rect)
    return;
  const float dt = engine::Time::unscaledDeltaTime();
  engine::Vector2 position = rect->anchoredPosition();
  if (isDragging_) {
    // The drag's speed, smoothed, for the fling when the finger lifts.
    if (havePrevious_ && dt > 0.0f) {
      const engine::Vector2 now{(position.x - previousPosition_.x) / dt,
                                (position.y - previousPosition_.y) / dt};
      // At 60 frames a second k is about 0.17; for frames of 0.1 seconds or longer it is 1 and the
      // raw speed is taken.
      const float k = engine::Mathf::Clamp01(dt * 10.0f);
      velocity = {velocity.x + (now.x - velocity.x) * k, velocity.y + (now.y - velocity.y) * k};
    }
  } else if (inertia && dt > 0.0f) {
    // The power of dt makes the decay independent of the frame rate: a speed of 1000 is about 135
    // after one second.
    const float keep = std::pow(decelerationRate, dt);
    for (int axis = 0; axis < 2; ++axis) {
      const bool scrolls = axis == 0 ? horizontal : vertical;
      float& v = On(velocity, axis);
      if (!scrolls) {
        v = 0.0f;
        continue;
      }
      v *= keep;
      if (std::fabs(v) < 1.0f)
        v = 0.0f;
      On(position, axis) += v * dt;
    }
    rect->SetAnchoredPosition(position);
  } else {
    velocity = {};
  }
  // Recorded outside drags too, so that a drag's first speed sample spans a single frame.
  previousPosition_ = rect->anchoredPosition();
  havePrevious_ = true;
}

}  // namespace TWPlugins
