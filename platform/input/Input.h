#pragma once
// What the player does, as the game reads it during a frame. Input is sampled
// once per frame, in the engine's input phase (before Start and Update), so every
// component sees the same touches and keys all frame long.
//
// The device side (Input::Device) is what a window, a phone or a test writes:
// fingers going down, moving and lifting, keys and mouse buttons held or
// released, the tilt. The sample turns that into frame state: touch phases and
// deltas, key-down and key-up edges. A press and release that both fall between
// two samples still shows as down in one frame and up in the next.
//
//   engine::Input::Device().TouchDown(0, {540, 960});
//   StepFrames(1);                   // touch 0 Began
//   engine::Input::Device().TouchMove(0, {600, 960});
//   StepFrames(1);                   // Moved, delta (60, 0)
//   engine::Input::Device().TouchUp(0);
//   StepFrames(1);                   // Ended; gone the frame after

#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace engine {

class InputDevice {
 public:
  // Fingers. A finger id already down is moved instead; moving or lifting a
  // finger that is not down does nothing.
  void TouchDown(int fingerId, Vector2 position, int tapCount = 1);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId);
  void TouchCancel(int fingerId);
  bool IsFingerDown(int fingerId) const;

  void SetKey(KeyCode key, bool held);
  // Down at the next sample, up at the one after.
  void TapKey(KeyCode key);
  void SetMouseButton(int button, bool held);  // 0 left, 1 right, 2 middle
  void SetMousePosition(Vector2 position);
  // Wheel turns in notches (y up, away from the user); they add up until the next sample.
  void ScrollMouse(Vector2 notches);
  // Device acceleration in g; lying flat, face up, reads (0, 0, -1).
  void SetAcceleration(Vector3 acceleration);

  // Everything released, no fingers, flat tilt.
  void Clear();
};

class Input {
 public:
  static InputDevice& Device();

  static int touchCount();
  // The i-th touch of this frame, in the order the fingers went down. Out of
  // range: an error and a default touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();  // z is always 0
  // The wheel's notches turned since the previous frame (y up, away from the user).
  static Vector2 mouseScrollDelta();

  static Vector3 acceleration();

  // Runs in the engine's input phase; tools without an engine may call it.
  static void Sample();
  static void Reset();
};

}  // namespace engine
