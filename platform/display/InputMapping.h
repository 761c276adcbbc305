#pragma once
// Desktop input as the game's own input: what a player does with a mouse and a
// keyboard arrives as the touches, swipes, keys and tilt a phone would give.
//
//   left mouse button     finger 0: pressed, dragged and released; y flipped to
//                         the screen's y-up; the second click of a double
//                         click is a double tap (tap count 2)
//   arrows, W/A/S/D       a swipe of finger 1 from the screen's centre, a
//                         quarter of the screen's height long, over three
//                         frames (down, moved, up), so swipe detection sees it
//   left/right, A/D held  the tilt: 0.5 g to that side while held
//   Escape                the Escape key, the phone's back key
//   mouse wheel           the input's scroll delta, in notches
//   every key             also held and released as itself
//   focus lost / gained   the engine's focus hook; on losing it, held keys and
//                         buttons are released and fingers cancelled, so nothing
//                         stays stuck down
//   minimised / restored  with focus, the engine's pause hook: the game is away
//                         (paused) while the window has no focus or is minimised,
//                         and back (resumed) once it has focus and shows again;
//                         the hook runs once per change
// A press on a drawn button presses that button model (the topmost one under
// the pointer, see WidgetLayer::ButtonAt); the release there raises its click.
// While a modal layer is up (ui::ModalLayer) it alone has the pointer and the
// keys: a press reaches only its buttons and makes no touch, the arrows and
// W/A/S/D make no swipe (the back key goes through the game's one reader).
// Presses on the bars beside the screen are ignored; drags that leave the
// screen stay on its edge.

#include <deque>
#include <functional>
#include <set>

#include "platform/core/Handle.h"
#include "platform/display/ScreenLayout.h"
#include "platform/display/WindowEvent.h"
#include "platform/ui/ButtonEventHandler.h"

namespace engine::display {

class InputMapping {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr int kSwipeFinger = 1;
  static constexpr float kSwipeLength = 0.25f;  // of the screen's height
  static constexpr float kKeyTilt = 0.5f;       // g

  explicit InputMapping(const ScreenLayout& layout) : layout_(layout) {}

  // Feeds one window event into the input device, the engine and the buttons.
  // Resized and Closed belong to the window and are ignored here.
  void Handle(const WindowEvent& event);
  // Once per frame, before the engine steps: moves synthetic swipes on by a frame.
  void Tick();

  bool SwipeInProgress() const { return !swipe_.empty(); }

 private:
  void MouseDown(const WindowEvent& e);
  void MouseMove(const WindowEvent& e);
  void MouseUp(const WindowEvent& e);
  void Key(KeyCode key, bool down, bool repeat);
  void QueueSwipe(Vector2 direction);
  void UpdateTilt();
  void Focus(bool focused);
  void Minimise(bool minimised);
  // Tells the engine the game went away or came back when that changed.
  void UpdatePaused();

  const ScreenLayout& layout_;
  bool dragging_ = false;
  bool touching_ = false;  // the mouse's press is finger 0's (no modal layer took it)
  engine::Handle<ui::ButtonEventHandler> pressed_;
  std::set<KeyCode> heldKeys_;
  int heldButtons_ = 0;  // a bit per mouse button
  int tiltLeft_ = 0;
  int tiltRight_ = 0;
  bool focused_ = true;
  bool minimised_ = false;
  bool away_ = false;
  // The steps of queued swipes, one per frame.
  std::deque<std::function<void()>> swipe_;
};

}  // namespace engine::display
