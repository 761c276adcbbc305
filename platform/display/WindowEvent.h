#pragma once
// What a desktop window reports, in the window's own terms: mouse points in
// window pixels from the top-left, keys as the game's key codes. Each back end
// turns its own events into these, so the mapping onto the game's input is
// one piece of code that tests drive without a window.

#include "platform/core/math/Vector2.h"
#include "platform/input/KeyCode.h"

namespace engine::display {

enum class WindowEventKind {
  MouseDown,
  MouseUp,
  MouseMove,
  MouseWheel,
  KeyDown,
  KeyUp,
  FocusLost,
  FocusGained,
  Minimised,
  Restored,
  Resized,
  Closed,
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::MouseMove;
  Vector2 position;  // mouse events: window pixels from the top-left
  int button = 0;    // 0 left, 1 right, 2 middle
  int clicks = 1;    // 2 for the second click of a double click
  KeyCode key = KeyCode::None;
  bool repeat = false;  // a key held long enough to repeat
  Vector2 wheel;        // MouseWheel: notches turned, y away from the user
  int width = 0;        // Resized: the window's new size in pixels
  int height = 0;
};

}  // namespace engine::display
