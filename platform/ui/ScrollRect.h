#pragma once
// A scroll view of the canvas toolkit, as state: its content (the rect that
// moves) seen through its viewport (the rect that clips; the scroll view's own
// rect when none is set).
//
// The normalised positions run from 0 (content's left or bottom edge at the
// viewport's) to 1 (its right or top edge at the viewport's). Content no larger
// than the viewport reads 0 (1 when it has moved below or left of the viewport's
// edge) and cannot be scrolled. Positions are worked out from world corners, so
// the content and viewport must not be rotated against each other.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;

  // The viewport, or the scroll view's own rect transform; null when neither is
  // there.
  RectTransform* viewRect() const;

  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 value) {
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
  }

 private:
  float NormalizedPosition(int axis) const;
  // Moves the content's anchored position; without content or view, nothing.
  void SetNormalizedPosition(float value, int axis);
};

}  // namespace engine
