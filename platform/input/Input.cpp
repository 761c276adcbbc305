/*
 * Collects what the device reports between frames and turns it into the state the game reads
 * during one. The device calls write into a single State; Sample, hooked into the engine's input
 * phase, turns the queued button edges, finger changes and wheel turns into this frame's values,
 * and the queries return those. Mouse position and acceleration skip this step and give the
 * device's latest value. Nothing here takes a lock, so device calls, sampling and queries belong
 * on one thread.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// Buttons (keys or mouse buttons) seen through their presses and releases. Each
// sample applies at most one edge per button; later edges wait for the next
// sample, so no press is lost between two frames.
template <std::size_t N>
class Buttons {
 public:
  // Compares with wanted_, not held_, so a repeated report adds nothing while a press and release
  // before the same sample both queue. The edges of one button therefore alternate.
  void Set(std::size_t b, bool held) {
    if (b >= N || wanted_[b] == held)
      return;
    wanted_[b] = held;
    events_.push_back({b, held});
  }
  // The edges that wait are kept in place, in order, so sampling allocates nothing.
  void Sample() {
    // Down and up edges last for one sample only.
    down_.reset();
    up_.reset();
    std::bitset<N> touched;
    std::size_t waiting = 0;
    for (const Event& e : events_) {
      // Once a button has had an edge, its later ones all wait, which keeps their order. Press,
      // release, press before one sample reads as down, then up, then down over three samples.
      if (touched[e.button]) {
        // The write position is behind the read position, so this overwrites only events already
        // read.
        events_[waiting++] = e;
        continue;
      }
      touched[e.button] = true;
      held_[e.button] = e.held;
      (e.held ? down_ : up_)[e.button] = true;
    }
    events_.resize(waiting);
  }
  bool Held(std::size_t b) const { return b < N && held_[b]; }
  bool Down(std::size_t b) const { return b < N && down_[b]; }
  bool Up(std::size_t b) const { return b < N && up_[b]; }
  bool AnyHeld() const { return held_.any(); }
  bool AnyDown() const { return down_.any(); }
  // Drops waiting edges too, and no up edge follows. A button still physically held counts again
  // only after a new Set to true.
  void Clear() { *this = Buttons(); }

 private:
  struct Event {
    std::size_t button;
    bool held;
  };
  std::bitset<N> wanted_;  // as the device last said
  std::bitset<N> held_;    // as the game sees it this frame
  std::bitset<N> down_;
  std::bitset<N> up_;
  // Edges not applied yet, oldest first; applied over held_ they lead to wanted_.
  std::vector<Event> events_;
};

// One contact, from touch-down to the sample that reports its end. A lifted or canceled one stays
// listed until then, so an id put down again at once can appear twice.
struct Finger {
  int id = 0;
  Vector2 position;
  // Position at the last sample, from which the next delta is measured.
  Vector2 sampled;
  int tapCount = 1;
  // Set once Began has been handed out.
  bool reported = false;
  bool lifted = false;
  bool canceled = false;
};

struct State {
  InputDevice device;
  std::vector<Finger> fingers;
  std::vector<Touch> touches;
  Buttons<static_cast<std::size_t>(KeyCode::kCount)> keys;
  Buttons<3> mouse;
  Vector2 mousePosition;
  Vector2 scrollWaiting;  // turned since the last sample
  Vector2 scroll;         // this frame's
  Vector3 acceleration{0, 0, -1};
};

// Built on first use, so code running during static initialization can reach it in any order.
State& S() {
  static State state;
  return state;
}

// Finds the contact with this id that has not ended; TouchDown keeps it to one at most. The
// pointer goes into the vector and holds only until fingers are added or removed.
Finger* LiveFinger(int id) {
  auto& fingers = S().fingers;
  for (auto it = fingers.rbegin(); it != fingers.rend(); ++it)
    if (it->id == id && !it->lifted && !it->canceled)
      return &*it;
  return nullptr;
}

std::size_t KeyIndex(KeyCode key) {
  return static_cast<std::size_t>(key);
}

void SampleHook() {
  Input::Sample();
}

// Runs during static initialization and ties Reset and the per-frame sample to the engine.
const bool kRegistered = [] {
  StaticState::Register(&Input::Reset);
  Engine::AddSystemHook(FramePhase::Input, &SampleHook);
  return true;
}();

}  // namespace

// ---- device side -----------------------------------------------------------

void InputDevice::TouchDown(int fingerId, Vector2 position, int tapCount) {
  // The contact keeps the tap count it began with; the new one is ignored.
  if (Finger* f = LiveFinger(fingerId)) {
    f->position = position;
    return;
  }
  Finger f;
  f.id = fingerId;
  f.position = f.sampled = position;
  f.tapCount = tapCount < 1 ? 1 : tapCount;
  S().fingers.push_back(f);
}

void InputDevice::TouchMove(int fingerId, Vector2 position) {
  if (Finger* f = LiveFinger(fingerId))
    f->position = position;
}

void InputDevice::TouchUp(int fingerId) {
  // Only marks the finger. Sample removes it after reporting the end.
  if (Finger* f = LiveFinger(fingerId))
    f->lifted = true;
}

void InputDevice::TouchCancel(int fingerId) {
  if (Finger* f = LiveFinger(fingerId))
    f->canceled = true;
}

bool InputDevice::IsFingerDown(int fingerId) const {
  return LiveFinger(fingerId) != nullptr;
}

void InputDevice::SetKey(KeyCode key, bool held) {
  S().keys.Set(KeyIndex(key), held);
}

// Both edges queue at once and Sample spreads them out. If the key is already held, the press adds
// nothing and only the release is seen.
void InputDevice::TapKey(KeyCode key) {
  S().keys.Set(KeyIndex(key), true);
  S().keys.Set(KeyIndex(key), false);
}

void InputDevice::SetMouseButton(int button, bool held) {
  // Tested before the cast, which would turn a negative number into a huge index.
  if (button >= 0)
    S().mouse.Set(static_cast<std::size_t>(button), held);
}

void InputDevice::SetMousePosition(Vector2 position) {
  S().mousePosition = position;
}

void InputDevice::ScrollMouse(Vector2 notches) {
  S().scrollWaiting += notches;
}

void InputDevice::SetAcceleration(Vector3 acceleration) {
  S().acceleration = acceleration;
}

// Fingers vanish without an Ended or Canceled touch.
void InputDevice::Clear() {
  State& s = S();
  s.fingers.clear();
  s.touches.clear();
  s.keys.Clear();
  s.mouse.Clear();
  s.mousePosition = {};
  s.scrollWaiting = s.scroll = {};
  s.acceleration = {0, 0, -1};
}

// ---- frame side ------------------------------------------------------------

InputDevice& Input::Device() {
  (void)kRegistered;
  return S().device;
}

void Input::Sample() {
  State& s = S();
  s.keys.Sample();
  s.mouse.Sample();
  s.scroll = s.scrollWaiting;
  s.scrollWaiting = {};

  const float dt = Time::unscaledDeltaTime();
  s.touches.clear();
  // Fingers still down are kept in place, in order: sampling allocates nothing once
  // the buffers have grown.
  std::size_t kept = 0;
  for (Finger& f : s.fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaTime = dt;
    t.tapCount = f.tapCount;
    // With down and up before one sample, that sample gives Began and keeps the finger; the next
    // gives Ended and drops it.
    if (!f.reported) {
      // A finger that went down and up between two samples still begins first.
      t.phase = TouchPhase::Began;
      f.reported = true;
    } else {
      // Several moves between samples merge into one delta: from x 540 to 550 and then 600 gives
      // 60.
      t.deltaPosition = f.position - f.sampled;
      if (f.canceled)
        t.phase = TouchPhase::Canceled;
      else if (f.lifted)
        t.phase = TouchPhase::Ended;
      else
        t.phase = t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    // Must follow the delta above, which needs the old value. It also runs for Began, so the next
    // delta starts from the position reported there.
    f.sampled = f.position;
    s.touches.push_back(t);
    // An ended finger is not copied into a kept slot, but its touch is already in this frame's
    // list.
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      s.fingers[kept++] = f;
  }
  s.fingers.resize(kept);
}

int Input::touchCount() {
  return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = S().touches;
  if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
    Console::Error("Input.GetTouch: no touch " + std::to_string(index) + " (" +
                   std::to_string(touches.size()) + " this frame)");
    return Touch{};
  }
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
  return S().touches;
}

bool Input::GetKey(KeyCode key) {
  return S().keys.Held(KeyIndex(key));
}
bool Input::GetKeyDown(KeyCode key) {
  return S().keys.Down(KeyIndex(key));
}
bool Input::GetKeyUp(KeyCode key) {
  return S().keys.Up(KeyIndex(key));
}
// Mouse buttons count as keys here.
bool Input::anyKey() {
  return S().keys.AnyHeld() || S().mouse.AnyHeld();
}
bool Input::anyKeyDown() {
  return S().keys.AnyDown() || S().mouse.AnyDown();
}

bool Input::GetMouseButton(int button) {
  return button >= 0 && S().mouse.Held(static_cast<std::size_t>(button));
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && S().mouse.Down(static_cast<std::size_t>(button));
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && S().mouse.Up(static_cast<std::size_t>(button));
}

Vector3 Input::mousePosition() {
  const Vector2 p = S().mousePosition;
  return {p.x, p.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
  return S().scroll;
}

Vector3 Input::acceleration() {
  return S().acceleration;
}

void Input::Reset() {
  S().device.Clear();
}

}  // namespace engine
