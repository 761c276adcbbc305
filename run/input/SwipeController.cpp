/*
 * Follows one finger from frame to frame through currentSwipe. A touch's beginning opens it, later
 * moves update its end point, and the first frame with enough distance answers a direction and
 * closes it. Taps are raised on the input manager passed in, while the call itself answers None.
 */
#include "run/input/SwipeController.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "run/input/InputManager.h"

using Direction = Swipe::SwipeDirection;
using engine::TouchPhase;
using engine::Vector3;

namespace {

constexpr float kTapDepth = 2.0f;

Vector3 ScreenPoint(const engine::Touch& touch) {
  return {touch.position.x, touch.position.y, 0.0f};
}

}  // namespace

Direction SwipeController::HandleControls(InputManager& inputManager) {
  if (engine::Input::touchCount() == 0)
    return Direction::None;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const float now = engine::Time::time();
  if (touch.phase == TouchPhase::Began) {
    Swipe swipe;
    swipe.swipeStart = ScreenPoint(touch);
    swipe.swipeStartTime = now;
    currentSwipe = swipe;
  }
  if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Ended &&
      touch.phase != TouchPhase::Canceled)
    return Direction::None;
  // Empty once this touch has given its swipe, so the rest of the drag answers nothing.
  if (!currentSwipe)
    return Direction::None;
  currentSwipe->swipeEnd = ScreenPoint(touch);
  currentSwipe->swipeEndTime = now;

  // Without a camera there is no world to measure the touch in.
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr)
    return Direction::None;
  // Both ends go through the camera as it stands now, so a camera that moved during the touch adds
  // no distance.
  const Vector3 start = camera->ScreenToWorldPoint(
      {currentSwipe->swipeStart.x, currentSwipe->swipeStart.y, kTapDepth});
  const Vector3 end =
      camera->ScreenToWorldPoint({currentSwipe->swipeEnd.x, currentSwipe->swipeEnd.y, kTapDepth});
  if (Vector3::Distance(start, end) < Swipe::minSwipeDistance) {
    if (touch.phase == TouchPhase::Ended) {
      inputManager.OnTouchTap(touch);
      // Taps at 1.0 s and 1.2 s make a double tap, since 1.2 < 1.0 + 0.3; the second raises both
      // events.
      if (now < tapTime + doubleTapTime)
        inputManager.OnTouchDoubleTap(touch);
      tapTime = now;
    }
    return Direction::None;
  }

  const Vector3 e = currentSwipe->swipeEnd - currentSwipe->swipeStart;
  Direction direction = Direction::None;
  // Screen pixels decide here: (40, -25) is Right, while an equal (30, 30) falls through to Up.
  if (std::abs(e.x) > std::abs(e.y)) {
    direction = e.x > 0.0f ? Direction::Right : Direction::Left;
  } else if (e.y > 0.0f) {
    direction = Direction::Up;
  } else if (e.y < 0.0f) {
    direction = Direction::Down;
  }
  // No direction yet (a drag straight along neither axis): the swipe stays open.
  if (direction != Direction::None)
    currentSwipe.reset();
  return direction;
}
