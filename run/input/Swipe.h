#pragma once
// One swipe as the separate swipe detector records it, and the four directions every
// detector answers with.

#include <cstdint>

#include "platform/core/math/Vector3.h"

class Swipe {
 public:
  // None wherever no swipe was found.
  enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

  // World units at depth 2 in front of the camera below which a touch is a tap.
  static constexpr float minSwipeDistance = 0.1f;

  // Screen positions with z 0.
  engine::Vector3 swipeStart;
  engine::Vector3 swipeEnd;
  // Game time; kept for whoever wants it, no decision reads them.
  float swipeStartTime = 0.0f;
  float swipeEndTime = 0.0f;
};
