/*
 * Makes a short row of children scroll without end by keeping the content near minus one cell.
 * LateUpdate checks the position on each scrolling axis; past either limit it moves one child to
 * the other end, shifts the content back by a cell and raises the events. OnChildrenChange
 * restarts the automatic swipe, which only gives the scroll view a speed and leaves the rotation
 * to the same check.
 */
#include "menuservices/houseads/carousel/ScrollLoop.h"

#include "platform/core/GameObject.h"

namespace TWPlugins {

namespace {

float& On(engine::Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

engine::RectTransform* ScrollLoop::gridRectTransform() const {
  auto* grid = gridLayout.Get();
  return grid ? grid->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void ScrollLoop::Awake() {
  engine::Handle<ScrollLoop> self(this);
  OnChildrenChange.Subscribe([self] {
    if (auto* loop = self.Get())
      loop->StartAutoScroll();
  });
}

void ScrollLoop::OnEnable() {
  if (SelfScroll)
    StartAutoScroll();
}

void ScrollLoop::Start() {
  StartCoroutine(ResetPosition(engine::Handle<ScrollLoop>(this)));
}

void ScrollLoop::SizeChanged() {
  if (isActiveAndEnabled())
    StartCoroutine(ResetPosition(engine::Handle<ScrollLoop>(this)));
}

// Puts the content one cell in, which leaves a page to reach on either side. The position is set
// before ForceEndDrag, whose snap starts from wherever the content is. The handle is read after
// the wait because the object may be destroyed meanwhile.
engine::Routine ScrollLoop::ResetPosition(engine::Handle<ScrollLoop> self) {
  co_await engine::WaitForEndOfFrame{};
  auto* loop = self.Get();
  auto* grid = loop ? loop->gridLayout.Get() : nullptr;
  auto* rect = loop ? loop->gridRectTransform() : nullptr;
  auto* view = loop ? loop->scrollRect.Get() : nullptr;
  if (!grid || !rect || !view)
    co_return;
  const int axis = view->vertical ? 1 : 0;
  engine::Vector2 position = rect->anchoredPosition();
  On(position, axis) = -(axis == 0 ? grid->cellSize.x : grid->cellSize.y);
  rect->SetAnchoredPosition(position);
  view->ForceEndDrag();
  view->StopVelocity();
}

void ScrollLoop::StartAutoScroll() {
  // Stopping the old timer first keeps a single one running, so a rotation by hand is followed by
  // a full wait.
  StopAutoScroll();
  if (isActiveAndEnabled())
    autoScroll_ = StartCoroutine(AutoScroll(engine::Handle<ScrollLoop>(this)));
}

void ScrollLoop::StopAutoScroll() {
  if (autoScroll_.IsRunning())
    StopCoroutine(autoScroll_);
}

engine::Routine ScrollLoop::AutoScroll(engine::Handle<ScrollLoop> self) {
  for (;;) {
    co_await engine::WaitForSeconds{kAutoScrollSeconds};
    auto* loop = self.Get();
    if (!loop)
      co_return;
    if (loop->selfScrollLeft)
      loop->SwipeLeft();
    else
      loop->SwipeRight();
  }
}

// A positive speed carries the content from minus one cell up towards 0, where the check raises
// ScrollLeft; SwipeRight heads for minus two cells.
void ScrollLoop::SwipeLeft() {
  if (auto* view = scrollRect.Get(); view && !view->isDragging())
    view->Accelerate(adScrollSpeed);
}

void ScrollLoop::SwipeRight() {
  if (auto* view = scrollRect.Get(); view && !view->isDragging())
    view->Accelerate(-adScrollSpeed);
}

void ScrollLoop::LateUpdate() {
  auto* view = scrollRect.Get();
  if (!view)
    return;
  if (view->horizontal)
    CheckForScrollChange(0);
  if (view->vertical)
    CheckForScrollChange(1);
}

void ScrollLoop::CheckForScrollChange(int axis) {
  if (axis != 0 && axis != 1)
    return;
  auto* grid = gridLayout.Get();
  auto* rect = gridRectTransform();
  auto* view = scrollRect.Get();
  if (!grid || !rect || !view)
    return;
  engine::Transform& parent = grid->gameObject().transform();
  gridCount = parent.childCount();
  if (gridCount == 0)
    return;
  const float cell = axis == 0 ? grid->cellSize.x : grid->cellSize.y;
  engine::Vector2 position = rect->anchoredPosition();
  const float p = On(position, axis);
  // With cells of 300 and children A, B, C, content at -300 shows B and at 0 shows A. Moving C to
  // the front gives C, A, B, and back at -300 the view still shows A. Stopping the velocity ends
  // the swipe after this one page.
  if (p >= 0.0f) {
    On(position, axis) = -cell;
    rect->SetAnchoredPosition(position);
    parent.GetChild(gridCount - 1)->SetAsFirstSibling();
    view->StartPosEdit(true);
    view->StopVelocity();
    ScrollLeft.Raise();
    OnChildrenChange.Raise();
  } else if (p <= -2.0f * cell) {
    On(position, axis) = -cell;
    rect->SetAnchoredPosition(position);
    parent.GetChild(0)->SetAsLastSibling();
    view->StartPosEdit(false);
    view->StopVelocity();
    ScrollRight.Raise();
    OnChildrenChange.Raise();
  }
  // Places the children by their new order in the same frame as the content's shift; otherwise the
  // wrong child would show until the next layout.
  grid->ApplyLayout();
}

}  // namespace TWPlugins
