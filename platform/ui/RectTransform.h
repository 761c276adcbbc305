#pragma once
// The canvas toolkit's layout rectangle, as state. A rect transform places its
// object inside the rectangle of its parent's rect transform:
//
//   anchorMin, anchorMax   corners of the anchor area, as fractions of the parent
//   anchoredPosition       where the pivot sits, relative to the anchor point
//   sizeDelta              the rectangle's size minus the anchor area's size
//   pivot                  the point it is placed and scaled about, as fractions
//   offsetMin, offsetMax   the lower-left and upper-right corners relative to
//                          the anchor area's corners (derived, settable)
//
// Without a parent rect transform the parent counts as a rectangle of size zero
// at the parent's origin, so the rectangle is sizeDelta with its pivot at
// anchoredPosition: that is how a canvas root is laid out.
//
// The layout owns the object's local x and y: they are rewritten from it whenever
// the layout changes (children follow), and world points are always worked out
// through the layout, so move canvas objects by their anchored position. The
// local z, rotation and scale stay the Transform's.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 value);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 value);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 value);

  // Setting an offset moves that corner only; the opposite corner stays.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);

  // The rectangle in its own space: the pivot is the origin.
  Rect rect() const;
  // The parent's rect transform, or null when the parent has none (or there is
  // no parent).
  RectTransform* parentRectTransform() const;
  // The parent's rectangle; a zero rectangle without a parent rect transform.
  Rect parentRect() const;
  // Where the layout puts the pivot in the parent's space (z is the Transform's).
  Vector3 layoutLocalPosition() const;

  // A point of this rectangle's space in world space, through the layout of
  // every rect transform above it.
  Vector3 TransformPoint(Vector3 local) const;
  // The corners in its own space and in world space, in the order lower left,
  // upper left, upper right, lower right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

 protected:
  void Awake() override { ApplyLayout(); }

 private:
  // Writes the object's local x and y from the layout, then its children's.
  void ApplyLayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
