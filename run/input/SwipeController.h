#pragma once
// The swipe detector that measures a touch in the world: a touch that moved less than
// Swipe::minSwipeDistance at depth 2 in front of the main camera is a tap (two within
// doubleTapTime a double tap, raised on the input manager); one that moved further is
// a swipe, one per touch. Only the platform's touch 0 counts.

#include <optional>

#include "run/input/Swipe.h"

class InputManager;

class SwipeController {
 public:
  static constexpr float doubleTapTime = 0.3f;

  std::optional<Swipe> currentSwipe;  // the open swipe, if any
  float tapTime = 0.0f;               // game time of the last tap

  // Once a frame; raises taps on the given input manager and answers a swipe or None.
  Swipe::SwipeDirection HandleControls(InputManager& inputManager);
};
