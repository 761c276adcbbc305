/*
 * Advances the given clock or a local one frame by frame; a wait already elapsed never yields.
 */
#include "run/player/RunWait.h"

engine::Routine RunWait::Seconds(float seconds, float* clock) {
  float own = 0.0f;
  float* t = clock != nullptr ? clock : &own;
  while (*t < seconds && RunClock::RunGoesOn()) {
    co_await engine::NextFrame{};
    if (!RunClock::Tick(*t))
      co_return;
  }
}
