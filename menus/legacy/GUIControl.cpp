/*
 * Lays out, animates and draws a tree of rectangular controls in two passes. In the update pass
 * each of the derived kinds works out its m_DrawRectangle from the rectangle it is given, then
 * hands a rectangle on to its active children. The draw pass relies on what the update left
 * behind, so update has to run first. Painting and button presses go through GUIPainter::Current,
 * and with no painter those steps are skipped while the recursion goes on. The scroll view also
 * changes between passes, through touch events.
 */
#include "menus/legacy/GUIControl.h"

#include <algorithm>
#include <cmath>

#include "menus/legacy/GUIPainter.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "run/input/InputManager.h"
#include "shared/progress/GameData.h"

bool GUIControl::IsMouseOverLink = false;
GUIPainter* GUIPainter::Current = nullptr;

namespace {

void ResetStatics() {
  GUIControl::IsMouseOverLink = false;
  GUIPainter::Reset();
}

// The constant exists so that the registration runs during static initialisation.
const bool kRegistered = engine::StaticState::Register(&ResetStatics);

// The left and top edges count as inside, the right and bottom ones do not, so two rectangles side
// by side never both claim a point on their shared edge.
bool Contains(const TWRect& r, engine::Vector2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

// ---- the base ----

GUIControl::GUIControl(const TWRect& rect, TWScaleType scaleType, engine::Vector2 anchor)
    : m_ControlRectangle(ScaleRectByScaleType(rect, scaleType)),
      m_DrawRectangle(m_ControlRectangle),
      Anchor(anchor) {}

TWRect GUIControl::ScaleRectByScaleType(const TWRect& rect, TWScaleType scaleType) {
  return DrawingSettings::Scale(rect, scaleType);
}

// For example, a control {10, 0, 100, 50} in a parent {200, 0, 400, 300} with anchor (0.5, 1)
// lands at x = 10 + 200 + 300 * 0.5 = 360 and y = 250. The size is kept.
TWRect GUIControl::Placed(const TWRect& control, const TWRect& parent, engine::Vector2 anchor) {
  return {control.x + parent.x + (parent.width - control.width) * anchor.x,
          control.y + parent.y + (parent.height - control.height) * anchor.y, control.width,
          control.height};
}

// Rectangles that merely touch do not overlap.
bool GUIControl::OverlapsHorizontally(const TWRect& a, const TWRect& b) {
  return a.x < b.x + b.width && a.x + a.width > b.x;
}

// The base does not place itself; it passes the rectangle on as it came. The loop counter is a
// member, but each child loops with its own, so the recursion leaves this one alone.
void GUIControl::OnUpdate(const TWRect& rect) {
  m_ChildrenCount = static_cast<int>(Children.size());
  for (i = 0; i < m_ChildrenCount; ++i) {
    GUIControl& child = *Children[static_cast<std::size_t>(i)];
    if (child.Active())
      child.OnUpdate(rect);
  }
}

// Recurses through the base pass by name, so on a derived control this overload places it but
// skips that kind's own update, such as the button's spring.
void GUIControl::OnUpdate(const TWRect& rect, engine::Vector2 anchor) {
  Anchor = anchor;
  m_DrawRectangle = Placed(m_ControlRectangle, rect, anchor);
  GUIControl::OnUpdate(m_DrawRectangle);
}

void GUIControl::OnDraw(const TWRect& rect) {
  // The count of the last update pass: children added since are drawn once updated.
  const int count = std::min(m_ChildrenCount, static_cast<int>(Children.size()));
  for (i = 0; i < count; ++i) {
    GUIControl& child = *Children[static_cast<std::size_t>(i)];
    if (child.Active())
      child.OnDraw(rect);
  }
}

void GUIControl::SetActive(bool active) {
  // Set before OnActivated runs, because the button's override asks Active().
  active_ = active;
  if (active)
    OnActivated();
}

void GUIControl::SetActiveRecursively(bool active) {
  SetActive(active);
  for (const auto& child : Children)
    child->SetActiveRecursively(active);
}

void GUIControl::PlaceWhenParentMoved(const TWRect& parent) {
  // Only the parent's rectangle is compared: a changed Anchor or m_ControlRectangle takes effect
  // here once the parent moves. placedOnce_ forces the first placement even when the parent equals
  // the default lastParent_.
  if (placedOnce_ && parent == lastParent_)
    return;
  placedOnce_ = true;
  lastParent_ = parent;
  m_DrawRectangle = Placed(m_ControlRectangle, parent, Anchor);
}

// ---- button ----

GUIButtonControl::GUIButtonControl(std::string style, std::string text, const TWRect& rect,
                                   GUIButtonFunction onClick, TWScaleType scaleType,
                                   engine::Vector2 anchor)
    : GUIControl(rect, scaleType, anchor),
      Style(std::move(style)),
      Text(std::move(text)),
      OnClick(std::move(onClick)) {}

// Restarts the pop-in from nothing. A pulsing button keeps its scale, since the spring does not
// run while it pulses.
void GUIButtonControl::OnActivated() {
  if (Animated && Active() && !Pulsing) {
    Scale = 0.0f;
    Velocity = ScaleDefaultVelocity;
  }
}

void GUIButtonControl::OnUpdate(const TWRect& rect) {
  m_DrawRectangle = Placed(m_ControlRectangle, rect, Anchor);
  const float dt = engine::Time::deltaTime();
  if (Pulsing) {
    constexpr float kLow = 0.85f;
    constexpr float kRate = 0.3f;
    // Swings between 0.85 and 1 at 0.3 a second, so half a second each way. A scale below the
    // range is lifted straight to 0.85.
    Scale += pulseDirection_ * kRate * dt;
    if (Scale <= kLow) {
      Scale = kLow;
      pulseDirection_ = 1.0f;
    } else if (Scale >= 1.0f) {
      Scale = 1.0f;
      pulseDirection_ = -1.0f;
    }
  } else {
    // Velocity gains 0.4 each update, and at full size half of it comes back reversed: arriving at
    // 4 it leaves at -2, shrinks the button for a few updates, then grows it again in ever smaller
    // bounces.
    Velocity += ScaleGravity;
    Scale += Velocity * dt;
    if (Scale >= 1.0f) {
      Scale = 1.0f;
      Velocity *= -0.5f;
    }
  }
  GUIControl::OnUpdate(m_DrawRectangle);
}

// At scale 0.5 a rectangle {0, 0, 200, 100} becomes {50, 25, 100, 50}.
TWRect GUIButtonControl::ScaledDrawRectangle() const {
  const TWRect& r = m_DrawRectangle;
  const float w = r.width * Scale;
  const float h = r.height * Scale;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void GUIButtonControl::OnDraw(const TWRect& rect) {
  if (GUIPainter* painter = GUIPainter::Current) {
    // The press and the hover test share the scaled rectangle, so the area that reacts is the one
    // on show.
    const TWRect shown = ScaledDrawRectangle();
    if (painter->Button(shown, Text, Style) && OnClick)
      OnClick();
    if (Contains(shown, painter->MousePosition()))
      IsMouseOverLink = true;
  }
  GUIControl::OnDraw(rect);
}

// ---- label ----

GUILabelControl::GUILabelControl(std::string text, const TWRect& rect, std::string style,
                                 TWScaleType scaleType)
    : GUIControl(rect, scaleType), Text(std::move(text)), Style(std::move(style)) {}

void GUILabelControl::OnUpdate(const TWRect& rect) {
  PlaceWhenParentMoved(rect);
  GUIControl::OnUpdate(m_DrawRectangle);
}

void GUILabelControl::OnDraw(const TWRect& rect) {
  GUIPainter* painter = GUIPainter::Current;
  // Text outside the given rectangle along x is not painted, but the children are still visited
  // below.
  if (painter != nullptr && OverlapsHorizontally(m_DrawRectangle, rect))
    painter->Label(m_DrawRectangle, Text, Style);
  GUIControl::OnDraw(m_DrawRectangle);
}

// ---- rectangle ----

GUIRectangleControl::GUIRectangleControl(const TWRect& rect, TWScaleType scaleType)
    : GUIControl(rect, scaleType) {}

// Width and height are added to the parent's, so a zero-sized control fills its parent and
// negative sizes make margins: {10, 10, -20, -20} in {0, 0, 400, 300} gives {10, 10, 380, 280}.
// Anchor plays no part.
void GUIRectangleControl::OnUpdate(const TWRect& rect) {
  const TWRect& c = m_ControlRectangle;
  m_DrawRectangle = {c.x + rect.x, c.y + rect.y, c.width + rect.width, c.height + rect.height};
  GUIControl::OnUpdate(m_DrawRectangle);
}

void GUIRectangleControl::OnDraw(const TWRect&) {
  GUIControl::OnDraw(m_DrawRectangle);
}

// ---- scroll view ----

GUIScrollViewControl::GUIScrollViewControl(const TWRect& rect, const TWRect& viewRect,
                                           TWScaleType scaleType)
    : GUIControl(rect, scaleType), m_ViewRectangle(ScaleRectByScaleType(viewRect, scaleType)) {
  InputManager* input = InputManager::Instance;
  if (input == nullptr)
    return;
  input_ = input;
  // The subscription is made first and its token then stored. The callbacks hold a bare this, so
  // the destructor has to remove them with these tokens.
  began_ = input->TouchBegin += [this](InputManager*, engine::Touch) { OnTouchBegin(); };
  moved_ = input->TouchMoved += [this](InputManager*, engine::Touch touch) {
    OnTouchMoved(touch.deltaTime, touch.deltaPosition.y);
  };
  ended_ = input->TouchEnded += [this](InputManager*, engine::Touch) { OnTouchEnded(); };
}

GUIScrollViewControl::~GUIScrollViewControl() {
  // Empty when the input manager went first; there is then nothing left to unsubscribe from.
  if (InputManager* input = input_.Get()) {
    input->TouchBegin.Unsubscribe(began_);
    input->TouchMoved.Unsubscribe(moved_);
    input->TouchEnded.Unsubscribe(ended_);
  }
}

void GUIScrollViewControl::OnTouchBegin() {
  // A new touch stops a glide that is still running.
  Velocity = 0.0f;
  Touching = true;
}

void GUIScrollViewControl::OnTouchMoved(float touchDeltaTime, float deltaY) {
  if (GameData::GameState != GameState::MenuStatistics)
    return;
  Touching = true;
  // A sample with no time of its own (the first after a touch began) moves nothing.
  if (!(touchDeltaTime > 0.0f))
    return;
  // Rescales the finger's movement from the sample's time to this frame's and speeds it up by
  // half: with equal times a move of 10 scrolls 15, while 40 would give 60 and is cut to 50.
  const float step =
      std::clamp(engine::Time::deltaTime() / touchDeltaTime * deltaY * 1.5f, -kMaxStep, kMaxStep);
  ScrollPosition.y += step;
  Velocity = step;
}

void GUIScrollViewControl::OnTouchEnded() {
  if (GameData::GameState != GameState::MenuStatistics)
    return;
  Touching = false;
}

bool GUIScrollViewControl::IsScrollAtBottom() const {
  // With content 900 high in a window 600 high the bottom is at 300. Content shorter than the
  // window counts as at the bottom already.
  return ScrollPosition.y >= m_ViewRectangle.height - m_DrawRectangle.height;
}

void GUIScrollViewControl::OnUpdate(const TWRect& rect) {
  m_DrawRectangle = Placed(m_ControlRectangle, rect, Anchor);
  ScrollPosition.x = 0.0f;
  const float bottom = m_ViewRectangle.height - m_DrawRectangle.height;
  if (std::isnan(ScrollPosition.y))
    ScrollPosition.y = 0.0f;
  // The order of max and min matters: when the content is shorter than the window, bottom is
  // negative and the outer max still gives 0.
  ScrollPosition.y = std::max(0.0f, std::min(ScrollPosition.y, bottom));
  if (std::abs(Velocity) <= 1.0f)
    Velocity = 0.0f;
  // Velocity is a distance per update, while kDecay is taken off per second. With 0.025 s frames a
  // glide of 15 drops to 14 and scrolls by that much.
  if (!Touching && Velocity != 0.0f) {
    const float decayed = Velocity - std::copysign(kDecay * engine::Time::deltaTime(), Velocity);
    // A change of sign means the decay went past zero, so the glide ends instead of turning back.
    Velocity = std::abs(decayed) <= 1.0f || (decayed > 0.0f) != (Velocity > 0.0f) ? 0.0f : decayed;
    ScrollPosition.y += Velocity;
  }
  // Children are laid out in the content's own rectangle, not in the window's place on screen; the
  // painter's scroll view applies the offset.
  GUIControl::OnUpdate(m_ViewRectangle);
}

void GUIScrollViewControl::OnDraw(const TWRect&) {
  GUIPainter* painter = GUIPainter::Current;
  // The painter's answer is stored, so scrolling done by the GUI itself carries into the next
  // update. One local pointer serves both calls, which keeps Begin and End paired on the same
  // painter.
  if (painter != nullptr)
    ScrollPosition = painter->BeginScrollView(m_DrawRectangle, ScrollPosition, m_ViewRectangle);
  GUIControl::OnDraw(m_ViewRectangle);
  if (painter != nullptr)
    painter->EndScrollView();
}

// ---- texture ----

GUITextureControl::GUITextureControl(std::shared_ptr<engine::Texture> texture, const TWRect& rect,
                                     TWScaleType scaleType, engine::Vector2 anchor)
    : GUIControl(rect, scaleType, anchor), texture_(std::move(texture)) {}

GUITextureControl::GUITextureControl(SmartTexture2D texture, const TWRect& rect,
                                     TWScaleType scaleType, engine::Vector2 anchor)
    : GUIControl(rect, scaleType, anchor), smart_(std::move(texture)) {}

// A texture given directly wins; otherwise the smart one is asked again on each call.
std::shared_ptr<engine::Texture> GUITextureControl::Texture() {
  return texture_ != nullptr ? texture_ : smart_.Texture();
}

void GUITextureControl::OnUpdate(const TWRect& rect) {
  PlaceWhenParentMoved(rect);
  GUIControl::OnUpdate(m_DrawRectangle);
}

void GUITextureControl::OnDraw(const TWRect& rect) {
  GUIPainter* painter = GUIPainter::Current;
  if (painter != nullptr && OverlapsHorizontally(m_DrawRectangle, rect))
    painter->DrawTexture(
        m_DrawRectangle, Texture(),
        Alpha != 1.0f ? engine::Color{1.0f, 1.0f, 1.0f, Alpha} : engine::Color::White());
  GUIControl::OnDraw(m_DrawRectangle);
}
