/*
 * Turns window events into calls on the input device, the engine and the button models. Handle
 * sends each event to a private method; a left press sets the flags and the pressed button that
 * later moves and the release rely on to end what the press began. Arrow and letter keys queue a
 * swipe as three steps, which Tick plays one per call. Losing focus undoes whatever is still held,
 * and focus and minimising together decide whether the engine is paused.
 */
#include "platform/display/InputMapping.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/display/WidgetLayer.h"
#include "platform/input/Input.h"
#include "platform/ui/ModalLayer.h"

namespace engine::display {

namespace {

InputDevice& Device() {
  return Input::Device();
}

// The swipe a key makes; zero for keys that make none.
Vector2 SwipeOf(KeyCode key) {
  switch (key) {
    case KeyCode::UpArrow:
    case KeyCode::W:
      return {0.0f, 1.0f};
    case KeyCode::DownArrow:
    case KeyCode::S:
      return {0.0f, -1.0f};
    case KeyCode::LeftArrow:
    case KeyCode::A:
      return {-1.0f, 0.0f};
    case KeyCode::RightArrow:
    case KeyCode::D:
      return {1.0f, 0.0f};
    default:
      return {0.0f, 0.0f};
  }
}

}  // namespace

void InputMapping::Handle(const WindowEvent& e) {
  switch (e.kind) {
    case WindowEventKind::MouseDown:
      MouseDown(e);
      break;
    case WindowEventKind::MouseMove:
      MouseMove(e);
      break;
    case WindowEventKind::MouseUp:
      MouseUp(e);
      break;
    case WindowEventKind::MouseWheel:
      Device().ScrollMouse(e.wheel);
      break;
    case WindowEventKind::KeyDown:
      Key(e.key, true, e.repeat);
      break;
    case WindowEventKind::KeyUp:
      Key(e.key, false, false);
      break;
    case WindowEventKind::FocusLost:
      Focus(false);
      break;
    case WindowEventKind::FocusGained:
      Focus(true);
      break;
    case WindowEventKind::Minimised:
      Minimise(true);
      break;
    case WindowEventKind::Restored:
      Minimise(false);
      break;
    case WindowEventKind::Resized:
    case WindowEventKind::Closed:
      break;
  }
}

void InputMapping::MouseDown(const WindowEvent& e) {
  const Vector2 p = layout_.WindowToScreen(e.position);
  // A press on the bars leaves the flags unset, so its later moves and release make no touch.
  if (!layout_.OnScreen(p))
    return;
  Device().SetMousePosition(p);
  Device().SetMouseButton(e.button, true);
  // Button 2, for example, sets the bit worth 4; Focus reads these bits to release what is still
  // down.
  heldButtons_ |= 1 << e.button;
  if (e.button != 0)
    return;
  dragging_ = true;
  // A press while a modal layer is up is the layer's alone: the game behind it hears
  // no touch, only the layer's button is pressed.
  touching_ = ui::ModalLayer::Top() == nullptr;
  if (touching_)
    Device().TouchDown(kMouseFinger, p, std::max(1, e.clicks));
  const auto& vp = layout_.viewport();
  // The widgets are collected afresh, so the press is tested against where they stand now.
  if (auto* button = WidgetLayer::ButtonAt(WidgetLayer::Collect(vp.width, vp.height), p)) {
    button->TouchDown();
    pressed_ = button;
  }
}

void InputMapping::MouseMove(const WindowEvent& e) {
  const Vector2 p = layout_.ClampToScreen(layout_.WindowToScreen(e.position));
  Device().SetMousePosition(p);
  if (dragging_ && touching_)
    Device().TouchMove(kMouseFinger, p);
}

void InputMapping::MouseUp(const WindowEvent& e) {
  const Vector2 p = layout_.ClampToScreen(layout_.WindowToScreen(e.position));
  Device().SetMousePosition(p);
  Device().SetMouseButton(e.button, false);
  heldButtons_ &= ~(1 << e.button);
  // A left release without a press on the screen, or after focus was lost, only updates the mouse
  // state above.
  if (e.button != 0 || !dragging_)
    return;
  dragging_ = false;
  if (touching_) {
    // The finger is moved to the final point first, so the touch ends where the mouse was
    // released.
    Device().TouchMove(kMouseFinger, p);
    Device().TouchUp(kMouseFinger);
  }
  touching_ = false;
  if (auto* button = pressed_.Get()) {
    const auto& vp = layout_.viewport();
    // The button hears of the release wherever it happens; the argument says whether the pointer
    // is still over it.
    button->TouchUp(WidgetLayer::Covers(WidgetLayer::Collect(vp.width, vp.height), *button, p));
  }
  pressed_.Reset();
}

void InputMapping::Key(KeyCode key, bool down, bool repeat) {
  // Repeats are dropped because the tilt counters below must go up once per key held.
  if (key == KeyCode::None || repeat)
    return;
  Device().SetKey(key, down);
  if (down)
    heldKeys_.insert(key);
  else
    heldKeys_.erase(key);
  const Vector2 swipe = SwipeOf(key);
  // These are counts because two keys can pull the same way: with Left and A held the count is 2,
  // and releasing one keeps the tilt. The floor of 0 covers a key-up that arrives after losing
  // focus has cleared the counts.
  if (swipe.x < 0.0f)
    tiltLeft_ = std::max(0, tiltLeft_ + (down ? 1 : -1));
  if (swipe.x > 0.0f)
    tiltRight_ = std::max(0, tiltRight_ + (down ? 1 : -1));
  UpdateTilt();
  // Nothing behind a modal layer is swiped.
  if (down && (swipe.x != 0.0f || swipe.y != 0.0f) && ui::ModalLayer::Top() == nullptr)
    QueueSwipe(swipe);
}

void InputMapping::QueueSwipe(Vector2 direction) {
  const auto& vp = layout_.viewport();
  // On a 640 by 960 screen the finger starts at (320, 480) and travels 240, so an up key ends at
  // (320, 720).
  const Vector2 from{static_cast<float>(vp.width) * 0.5f, static_cast<float>(vp.height) * 0.5f};
  const float length = static_cast<float>(vp.height) * kSwipeLength;
  const Vector2 to = from + direction * length;
  // The points are captured by value because the steps run in later ticks, after these locals are
  // gone.
  swipe_.push_back([from] { Device().TouchDown(kSwipeFinger, from); });
  swipe_.push_back([to] { Device().TouchMove(kSwipeFinger, to); });
  swipe_.push_back([] { Device().TouchUp(kSwipeFinger); });
}

void InputMapping::Tick() {
  if (swipe_.empty())
    return;
  auto step = std::move(swipe_.front());
  swipe_.pop_front();
  step();
}

// Keys held on both sides cancel out to no tilt.
void InputMapping::UpdateTilt() {
  float x = 0.0f;
  if (tiltLeft_ > 0)
    x -= kKeyTilt;
  if (tiltRight_ > 0)
    x += kKeyTilt;
  Device().SetAcceleration({x, 0.0f, -1.0f});
}

void InputMapping::Focus(bool focused) {
  if (!focused) {
    // Releases go to the window that has focus; without these a key held while
    // switching away would stay down.
    for (KeyCode key : heldKeys_)
      Device().SetKey(key, false);
    heldKeys_.clear();
    for (int button = 0; button < 3; ++button)
      if ((heldButtons_ & (1 << button)) != 0)
        Device().SetMouseButton(button, false);
    heldButtons_ = 0;
    for (int finger : {kMouseFinger, kSwipeFinger})
      if (Device().IsFingerDown(finger))
        Device().TouchCancel(finger);
    dragging_ = false;
    touching_ = false;
    if (auto* button = pressed_.Get())
      button->TouchUp(false);
    pressed_.Reset();
    // Swipe steps still waiting are dropped; otherwise they would go on moving the finger that was
    // just cancelled.
    swipe_.clear();
    tiltLeft_ = tiltRight_ = 0;
    UpdateTilt();
  }
  focused_ = focused;
  if (Engine* engine = Engine::Current())
    engine->SetFocused(focused);
  UpdatePaused();
}

void InputMapping::Minimise(bool minimised) {
  minimised_ = minimised;
  UpdatePaused();
}

// Losing focus and being minimised may arrive as two events; the second finds the game already
// away and does nothing. Being restored without focus likewise keeps it paused.
void InputMapping::UpdatePaused() {
  const bool away = !focused_ || minimised_;
  if (away == away_)
    return;
  away_ = away;
  if (Engine* engine = Engine::Current())
    engine->SetPaused(away);
}

}  // namespace engine::display
