#pragma once
// Waits of the run's timed phases (the death animation, the rocket ride, the revive's
// flash, the spring's rest): their clocks stand still while the game is paused, and they
// stop waiting once the run is over, so the caller can leave without its last action.
//
//   co_await RunWait::Seconds(1.6f);
//   if (!RunWait::GoesOn())
//     co_return;

#include "platform/core/Routine.h"

namespace RunWait {

// A run is being played or is paused.
bool GoesOn();

// Waits `seconds` of unpaused game time, or less once the run is over. With a clock, the
// wait counts on that clock (from its present value) instead of its own; the clock must
// belong to the routine's host, which outlives the wait.
engine::Routine Seconds(float seconds, float* clock = nullptr);

}  // namespace RunWait
