#pragma once
// The weekend-sale clock (Saturday and Sunday), with countdown texts. Nothing in the
// shipped game calls it yet.

#include <string>

#include "platform/core/DateTime.h"

class SaleManager {
 public:
  static bool IsSaleDay();
  // "D DAYS HH:MM:SS" until the Monday after today starts.
  static std::string TimeUntilSaleEnd();
  // The same until the Saturday after today starts.
  static std::string TimeUntilNextSale();
  // The next such weekday strictly after the date, at the date's time of day.
  static engine::DateTime Next(engine::DateTime from, engine::DayOfWeek day);
};
