/*
 * Finds a weekday near a date by shifting whole days from that date's midnight.
 */
#include "foundation/utility/TWUtility.h"

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

DateTime TWUtility::GetNextOccurringDay(DateTime date, DayOfWeek day) {
  const int shift = static_cast<int>(day) - static_cast<int>(date.DayOfWeek());
  return date.Date().AddDays(shift);
}

DateTime TWUtility::GetNextOccurringDay(DateTime date, DayOfWeek day, TimeSpan timeOfDay) {
  DateTime next = GetNextOccurringDay(date, day) + timeOfDay;
  // From a Wednesday, Monday is a shift of -2 and so lies in the past, which adds a week; a moment
  // equal to date is kept.
  if (next < date)
    next = next.AddDays(7);
  return next;
}
