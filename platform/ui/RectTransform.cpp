/*
 * Works out canvas rectangles from anchors, pivot and size delta, and mirrors the result into the
 * Transform's local x and y. Each setter stores its value and calls ApplyLayout, which rewrites
 * this object and then walks down the children. Reading goes the other way: rect and
 * TransformPoint climb the parents and compute afresh, so no derived size is stored.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
Vector2 Multiply(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
  anchorMin_ = value;
  ApplyLayout();
}
void RectTransform::SetAnchorMax(Vector2 value) {
  anchorMax_ = value;
  ApplyLayout();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
  anchoredPosition_ = value;
  ApplyLayout();
}
void RectTransform::SetSizeDelta(Vector2 value) {
  sizeDelta_ = value;
  ApplyLayout();
}
void RectTransform::SetPivot(Vector2 value) {
  pivot_ = value;
  ApplyLayout();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Multiply(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Multiply(sizeDelta_, Vector2::one() - pivot_);
}

// The size shrinks by the change and the position takes the (1 - pivot) share of it, which keeps
// offsetMax. With pivot 0.5, size 100 and position 0, moving the lower edge from -50 to -30 gives
// size 80 and position 10, so the upper edge is still 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 change = value - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += Multiply(change, Vector2::one() - pivot_);
  ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 change = value - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += Multiply(change, pivot_);
  ApplyLayout();
}

RectTransform* RectTransform::parentRectTransform() const {
  const GameObject* parent = gameObject().parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
  const RectTransform* parent = parentRectTransform();
  return parent != nullptr ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const Rect parent = parentRect();
  // Equal anchors leave sizeDelta as the size. Anchors 0 and 1 in a parent 400 wide with a
  // sizeDelta of -20 give 380.
  const Vector2 size =
      Multiply(Vector2{parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::layoutLocalPosition() const {
  const Rect parent = parentRect();
  const Vector2 parentSize{parent.width, parent.height};
  const Vector2 anchorPoint =
      Vector2{parent.x, parent.y} +
      Multiply(parentSize, anchorMin_ + Multiply(anchorMax_ - anchorMin_, pivot_));
  const Vector2 p = anchorPoint + anchoredPosition_;
  return {p.x, p.y, transform().localPosition().z};
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
  const Transform& t = transform();
  // Scale, then rotation, then offset; a local x or y written straight to the Transform has no
  // effect here.
  const Vector3 inParent =
      layoutLocalPosition() + t.localRotation() * Vector3::Scale(t.localScale(), local);
  if (const RectTransform* parent = parentRectTransform())
    return parent->TransformPoint(inParent);
  if (const Transform* parent = t.parent())
    return parent->TransformPoint(inParent);
  return inParent;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.y + r.height, 0.0f},
          Vector3{r.x + r.width, r.y + r.height, 0.0f}, Vector3{r.x + r.width, r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& corner : corners)
    corner = TransformPoint(corner);
  return corners;
}

void RectTransform::ApplyLayout() {
  Transform& t = transform();
  t.SetLocalPosition(layoutLocalPosition());
  // A child without a rect transform ends the walk on its branch. Rect transforms below it see a
  // zero parent rectangle, so this layout cannot change theirs.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (RectTransform* child = gameObject().childAt(i)->GetComponent<RectTransform>())
      child->ApplyLayout();
}

}  // namespace engine
