#pragma once
// The clock of the run's timed sequences (the glide, the helicopter boost): they count
// frame time only while the game is not paused, and end without their last action once
// the game has left the run (neither Playing nor Pause).
//
//   for (float t = 0; t < wait;) {
//     co_await engine::WaitForEndOfFrame{};
//     if (!RunClock::Tick(t)) co_return;
//   }

#include "platform/core/Time.h"
#include "shared/progress/GameData.h"

namespace RunClock {

// Whether the run is still on (playing or paused).
inline bool RunGoesOn() {
  return GameData::GameState == GameState::Playing || GameData::GameState == GameState::Pause;
}

// One frame on the clock; false once the run is over.
inline bool Tick(float& elapsed) {
  if (!RunGoesOn())
    return false;
  if (GameData::GameState != GameState::Pause)
    elapsed += engine::Time::deltaTime();
  return true;
}

}  // namespace RunClock
