/*
 * Turns the script's timed events into a flat list of device steps when built, then plays that
 * list back as the run advances. The constructor does all the timing: it converts seconds to
 * frames, spreads each gesture over several frames and delays a gesture that would overlap the one
 * before. Apply only moves a cursor forward through the sorted steps, so it must be called with
 * frame numbers that do not go back.
 */
#include "scenes/headless/ScriptedInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math/Vector3.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"

namespace headless {

namespace {

constexpr int kFinger = 0;

// Falls back to 640 by 960 when either dimension is not positive, so a swipe still covers a real
// distance: there the centre is (320, 480) and the reach 160.
engine::Vector2 ScreenSize() {
  const int w = engine::Device::ScreenWidth();
  const int h = engine::Device::ScreenHeight();
  return w > 0 && h > 0 ? engine::Vector2(static_cast<float>(w), static_cast<float>(h))
                        : engine::Vector2(640.0f, 960.0f);
}

}  // namespace

ScriptedInput::ScriptedInput(const std::vector<ScriptEvent>& events, int framesPerSecond) {
  const engine::Vector2 screen = ScreenSize();
  const engine::Vector2 centre = screen * 0.5f;
  const float reach = std::min(screen.x, screen.y) * 0.25f;
  // At least two frames, so the second press of a double tap comes after the first lift at start +
  // 1. At 60 fps the gap is 6 frames; at 3 fps 0.3 rounds to 0 and the minimum applies.
  const long long tapGap = std::max(2LL, std::llround(0.1 * framesPerSecond));
  long long fingerFree = 0;  // the first frame the finger may go down again
  for (const ScriptEvent& event : events) {
    const long long at = std::llround(event.seconds * framesPerSecond);
    if (event.action == ScriptAction::Tilt) {
      // A tilt needs no finger, so it ignores fingerFree and may land before steps already in the
      // list; the sort below puts it in place.
      steps_.push_back({at, StepKind::Tilt, {}, 0, event.tilt, true});
      continue;
    }
    // At 60 fps a swipe and a tap both at 1.0 s want frame 60. The swipe takes frames 60 to 63, so
    // the tap goes down at 64.
    const long long start = std::max(at, fingerFree);
    engine::Vector2 direction;
    switch (event.action) {
      case ScriptAction::SwipeLeft:
        direction = {-1.0f, 0.0f};
        break;
      case ScriptAction::SwipeRight:
        direction = {1.0f, 0.0f};
        break;
      case ScriptAction::SwipeUp:  // screen y grows upward
        direction = {0.0f, 1.0f};
        break;
      case ScriptAction::SwipeDown:
        direction = {0.0f, -1.0f};
        break;
      default:
        break;
    }
    if (event.action == ScriptAction::Tap || event.action == ScriptAction::DoubleTap) {
      steps_.push_back({start, StepKind::Down, centre, 1, 0.0f, true});
      steps_.push_back({start + 1, StepKind::Up, centre, 1, 0.0f, false});
      fingerFree = start + 2;
      if (event.action == ScriptAction::DoubleTap) {
        steps_.push_back({start + tapGap, StepKind::Down, centre, 2, 0.0f, false});
        steps_.push_back({start + tapGap + 1, StepKind::Up, centre, 2, 0.0f, false});
        fingerFree = start + tapGap + 2;
      }
      continue;
    }
    steps_.push_back({start, StepKind::Down, centre, 1, 0.0f, true});
    steps_.push_back(
        {start + 1, StepKind::Move, centre + direction * (reach * 0.5f), 1, 0.0f, false});
    steps_.push_back({start + 2, StepKind::Move, centre + direction * reach, 1, 0.0f, false});
    steps_.push_back({start + 3, StepKind::Up, centre + direction * reach, 1, 0.0f, false});
    fingerFree = start + 4;
  }
  // A tilt and a gesture may share a frame; each keeps its place among its own kind.
  std::stable_sort(steps_.begin(), steps_.end(),
                   [](const Step& a, const Step& b) { return a.frame < b.frame; });
}

void ScriptedInput::Apply(long long runFrame) {
  engine::InputDevice& device = engine::Input::Device();
  // Using <= rather than == means steps from a skipped frame are still written, late but in order.
  while (next_ < steps_.size() && steps_[next_].frame <= runFrame) {
    const Step& step = steps_[next_++];
    applied_ += step.startsEvent ? 1 : 0;
    switch (step.kind) {
      case StepKind::Down:
        device.TouchDown(kFinger, step.position, step.tapCount);
        break;
      case StepKind::Move:
        device.TouchMove(kFinger, step.position);
        break;
      case StepKind::Up:
        device.TouchUp(kFinger);
        break;
      // The vector keeps a length of 1: a tilt of -0.4 gives z = -sqrt(0.84), about -0.917. The
      // tilt must lie in -1 to 1 for the root to exist.
      case StepKind::Tilt:
        // Lying flat reads (0, 0, -1); a sideways tilt leans that towards x.
        device.SetAcceleration(
            engine::Vector3(step.tilt, 0.0f, -std::sqrt(1.0f - step.tilt * step.tilt)));
        break;
    }
  }
}

}  // namespace headless
