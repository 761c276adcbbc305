#pragma once
// Which swipes a tutorial cell lets through before the tutorial is completed, by the
// name of the cell's tile. Each teaching cell allows only its move, and jumps and
// slides only once the car has come to rest at the cell clock kTutorialMoveTime.

#include <string_view>

#include "run/input/Swipe.h"

struct TutorialMoves {
  bool left = false;
  bool right = false;
  bool down = false;
  bool up = false;

  static constexpr TutorialMoves All() { return {true, true, true, true}; }
  bool Takes(Swipe::SwipeDirection direction) const {
    switch (direction) {
      case Swipe::SwipeDirection::Left:
        return left;
      case Swipe::SwipeDirection::Right:
        return right;
      case Swipe::SwipeDirection::Down:
        return down;
      case Swipe::SwipeDirection::Up:
        return up;
      default:
        return false;
    }
  }
  bool operator==(const TutorialMoves&) const = default;
};

inline constexpr float kTutorialMoveTime = 0.35f;

// The moves of a cell whose tile has this name, at cell clock playerTimer. An empty
// name (a tutorial cell whose move has been made) allows none.
TutorialMoves MovesForTutorialTile(std::string_view name, float playerTimer);

// The moves a lesson's cell does not take yet but will once the car rests there: a jump
// or slide swiped while its caption already shows is kept for it.
TutorialMoves MovesHeldForLesson(std::string_view name, float playerTimer);

// Whether the name is a tutorial tile's (begins "Tutorial") and ends with one of the tails.
bool IsTutorialTile(std::string_view name, std::string_view tail, std::string_view tail2 = {});
