/*
 * Turns a tile name and the cell clock into permitted swipes by matching the name's prefix and
 * ending. Both functions split at the same clock value, so at exactly 0.35 a jump is still held,
 * and just after it is taken.
 */
#include "run/player/TutorialMoves.h"

bool IsTutorialTile(std::string_view name, std::string_view tail, std::string_view tail2) {
  if (!name.starts_with("Tutorial"))
    return false;
  // Every string ends with an empty tail, so an omitted second one must be skipped or all tutorial
  // tiles would match.
  return name.ends_with(tail) || (!tail2.empty() && name.ends_with(tail2));
}

TutorialMoves MovesForTutorialTile(std::string_view name, float playerTimer) {
  if (!name.starts_with("Tutorial"))
    return name.empty() ? TutorialMoves{} : TutorialMoves::All();
  const bool atRest = playerTimer > kTutorialMoveTime;
  if (IsTutorialTile(name, "Swipe Left", "Swipe Left 2"))
    return {.left = true};
  if (IsTutorialTile(name, "Swipe Right"))
    return {.right = true};
  if (atRest && IsTutorialTile(name, "Sliding", "Sliding 2"))
    return {.down = true};
  if (atRest && IsTutorialTile(name, "Jumping", "Jumping 2"))
    return {.up = true};
  if (name.ends_with("FreeMove"))
    return TutorialMoves::All();
  // "DoubleTap" cells, and a sliding or jumping cell reached before the car rests.
  return {};
}

TutorialMoves MovesHeldForLesson(std::string_view name, float playerTimer) {
  if (playerTimer > kTutorialMoveTime)
    return {};
  if (IsTutorialTile(name, "Sliding", "Sliding 2"))
    return {.down = true};
  if (IsTutorialTile(name, "Jumping", "Jumping 2"))
    return {.up = true};
  return {};
}
