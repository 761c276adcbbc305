#pragma once
// The carousel's scroll view: the canvas toolkit's scroll view with dragging
// and inertia, plus what the looping carousel needs: a snap to the nearest page
// after a drag (unless the content is flung faster than cutOffSpeed), velocity
// set from code for programmatic swipes, and a drag that stays continuous when
// the content is shifted by a page under the finger.
//
// Pointer input arrives through the On... calls (primary button only); the
// carousel's content has equal minimum and maximum anchors on the axes it
// snaps, and is unrestricted (the loop keeps it in range).

#include "platform/core/Routine.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/ScrollRect.h"

namespace TWPlugins {

class CustomScrollRect : public engine::ScrollRect {
 public:
  static constexpr float cutOffSpeed = 1000.0f;
  static constexpr float kSnapSeconds = 0.25f;

  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  engine::Vector2 velocity;

  bool isDragging() const { return isDragging_; }
  bool lerpingX() const { return lerpingX_; }
  bool lerpingY() const { return lerpingY_; }

  // Pointer events in the view's parent space.
  void OnInitializePotentialDrag();
  void OnBeginDrag(engine::Vector2 pointer);
  void OnDrag(engine::Vector2 pointer);
  void OnEndDrag();
  void OnPointerUp();

  void StartPosEdit(bool forward);
  void StopVelocity() { velocity = {}; }
  void StopVelocityX() { velocity.x = 0.0f; }
  void StopVelocityY() { velocity.y = 0.0f; }
  void Accelerate(float acceleration);
  void AccelerateX(float acceleration);
  void AccelerateY(float acceleration);
  void ForceEndDrag();
  void StartOriginLerp();
  void StopOriginLerp();

 protected:
  void LateUpdate() override;

 private:
  static engine::Routine Snap(engine::Handle<CustomScrollRect> self, int axis);
  void StartSnap(int axis);
  float ViewSize(int axis) const;

  bool isDragging_ = false;
  bool lerpingX_ = false;
  bool lerpingY_ = false;
  engine::RoutineHandle snap_[2];
  engine::Vector2 pointerStart_;
  engine::Vector2 contentStart_;
  engine::Vector2 previousPosition_;
  bool havePrevious_ = false;
};

}  // namespace TWPlugins
