#pragma once
// Waits of the run's timed phases (the death animation, the rocket ride, the revive's
// flash, the spring's rest) as one nested routine on the run clock (RunClock.h): no time
// passes while the game is paused, and the wait stops once the run is over, so the caller
// can leave without its last action.
//
//   co_await RunWait::Seconds(1.6f);
//   if (!RunClock::RunGoesOn())
//     co_return;

#include "platform/core/Routine.h"
#include "run/player/RunClock.h"

namespace RunWait {

// Waits `seconds` of unpaused game time, or less once the run is over. With a clock, the
// wait counts on that clock (from its present value) instead of its own; the clock must
// belong to the routine's host, which outlives the wait.
engine::Routine Seconds(float seconds, float* clock = nullptr);

}  // namespace RunWait
