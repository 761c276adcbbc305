/*
 * Converts between where a scroll view's content sits and a normalised position, one axis at a
 * time (0 for x, 1 for y). Both directions compare the world spans of content and view, and
 * writing goes through the content's anchored position so that its layout follows.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
struct Span {
  float min = 0.0f;
  float size = 0.0f;
};

// The world extent of the rect along one axis.
Span WorldSpan(const RectTransform& rect, int axis) {
  const auto corners = rect.GetWorldCorners();
  const float lo = axis == 0 ? corners[0].x : corners[0].y;
  const float hi = axis == 0 ? corners[2].x : corners[2].y;
  return {lo, hi - lo};
}

float Along(Vector3 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get())
    return v;
  return GetComponent<RectTransform>();
}

float ScrollRect::NormalizedPosition(int axis) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewRect();
  if (c == nullptr || v == nullptr)
    return 0.0f;
  const Span contentSpan = WorldSpan(*c, axis);
  const Span viewSpan = WorldSpan(*v, axis);
  const float room = contentSpan.size - viewSpan.size;
  if (room <= 0.0f)
    return viewSpan.min > contentSpan.min ? 1.0f : 0.0f;
  // Content starting at -100 with size 300, seen through a view starting at 0 with size 100, has
  // room 200 and reads 100 / 200 = 0.5.
  return (viewSpan.min - contentSpan.min) / room;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  const RectTransform* v = viewRect();
  if (c == nullptr || v == nullptr)
    return;
  const Span contentSpan = WorldSpan(*c, axis);
  const Span viewSpan = WorldSpan(*v, axis);
  const float room = contentSpan.size - viewSpan.size;
  if (room <= 0.0f)
    return;
  // The value is not clamped, so one outside 0..1 moves the content past the view's edge.
  const float wantedMin = viewSpan.min - value * room;
  // World units back into the content's anchored units.
  const Transform* parent = c->transform().parent();
  // Anchored units are the parent's, so under a parent scale of 2 a move of 50 world units adds
  // 25.
  const float scale = parent != nullptr ? Along(parent->lossyScale(), axis) : 1.0f;
  if (scale == 0.0f)
    return;
  Vector2 anchored = c->anchoredPosition();
  (axis == 0 ? anchored.x : anchored.y) += (wantedMin - contentSpan.min) / scale;
  c->SetAnchoredPosition(anchored);
}

}  // namespace engine
