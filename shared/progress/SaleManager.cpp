/*
 * Checks the wall clock for a weekend day and writes out the time left until a coming Monday or
 * Saturday. Both countdowns take their end date from Next.
 */
#include "shared/progress/SaleManager.h"

#include <cstdio>

#include "platform/core/WallClock.h"

namespace {

std::string Countdown(engine::TimeSpan span) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", span.Hours(), span.Minutes(),
                span.Seconds());
  return std::to_string(span.Days()) + " DAYS " + clock;
}

std::string TimeUntil(engine::DayOfWeek day) {
  // One clock reading serves both uses, so midnight cannot fall between them.
  const engine::DateTime now = engine::WallClock::Now();
  return Countdown(SaleManager::Next(now.Date(), day) - now);
}

}  // namespace

bool SaleManager::IsSaleDay() {
  const engine::DayOfWeek today = engine::WallClock::Now().DayOfWeek();
  return today == engine::DayOfWeek::Saturday || today == engine::DayOfWeek::Sunday;
}

std::string SaleManager::TimeUntilSaleEnd() {
  return TimeUntil(engine::DayOfWeek::Monday);
}

std::string SaleManager::TimeUntilNextSale() {
  return TimeUntil(engine::DayOfWeek::Saturday);
}

engine::DateTime SaleManager::Next(engine::DateTime from, engine::DayOfWeek day) {
  const int target = static_cast<int>(day);
  const int weekday = static_cast<int>(from.DayOfWeek());
  // Equal weekdays give 7, not 0, so the result is 1 to 7 days ahead.
  const int ahead = weekday < target ? target - weekday : target + 7 - weekday;
  return from.AddDays(ahead);
}
