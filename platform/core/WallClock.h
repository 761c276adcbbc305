#pragma once
// Where "now" comes from. The game asks here, never the system, so tests can fix
// the date (sale weekends, daily words, streaks) and step it.

#include <functional>

#include "platform/core/DateTime.h"

namespace engine {

class WallClock {
 public:
  static DateTime Now();     // local time
  static DateTime UtcNow();  // UTC

  // Fixes both clocks: UTC is the given local time minus the offset.
  static void SetFixed(DateTime local, TimeSpan utcOffset = TimeSpan());
  // Moves a fixed clock on; does nothing to the system clock.
  static void Advance(TimeSpan by);
  // Back to the system's clock.
  static void UseSystemClock();
  static bool IsFixed();
};

}  // namespace engine
