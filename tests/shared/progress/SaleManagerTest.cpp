/*
 * Pins the sale countdowns and the weekday search to exact dates, with the wall clock fixed so
 * that the results don't depend on the day of the run. The cases place the sale from Saturday
 * 00:00 up to Monday 00:00. Each countdown runs to the next such boundary.
 */
#include "shared/progress/SaleManager.h"

#include <gtest/gtest.h>

#include "platform/core/WallClock.h"

namespace {

struct ClockCase {
  engine::DateTime now;
  bool saleDay;
  const char* untilEnd;
  const char* untilNext;
};

TEST(SaleManagerTest, CountdownsOnAFixedClock) {
  // 2024-03-02 is a Saturday.
  const ClockCase cases[] = {
      {engine::DateTime(2024, 3, 2, 12, 0, 0), true, "1 DAYS 12:00:00", "6 DAYS 12:00:00"},
      {engine::DateTime(2024, 3, 3, 23, 59, 59), true, "0 DAYS 00:00:01", "5 DAYS 00:00:01"},
      {engine::DateTime(2024, 3, 4, 0, 0, 0), false, "7 DAYS 00:00:00", "5 DAYS 00:00:00"},
      {engine::DateTime(2024, 3, 8, 18, 30, 5), false, "2 DAYS 05:29:55", "0 DAYS 05:29:55"},
  };
  for (const auto& c : cases) {
    engine::WallClock::SetFixed(c.now);
    EXPECT_EQ(SaleManager::IsSaleDay(), c.saleDay) << c.now.ToIsoString();
    EXPECT_EQ(SaleManager::TimeUntilSaleEnd(), c.untilEnd) << c.now.ToIsoString();
    EXPECT_EQ(SaleManager::TimeUntilNextSale(), c.untilNext) << c.now.ToIsoString();
  }
}

// A matching weekday is pushed a full week on, and the time of day is kept: Wednesday the 6th at
// 10:00 gives Wednesday the 13th at 10:00.
TEST(SaleManagerTest, NextIsStrictlyAfter) {
  const engine::DateTime wednesday(2024, 3, 6, 10, 0, 0);
  EXPECT_EQ(SaleManager::Next(wednesday, engine::DayOfWeek::Wednesday),
            engine::DateTime(2024, 3, 13, 10, 0, 0));
  EXPECT_EQ(SaleManager::Next(wednesday, engine::DayOfWeek::Thursday),
            engine::DateTime(2024, 3, 7, 10, 0, 0));
  EXPECT_EQ(SaleManager::Next(wednesday, engine::DayOfWeek::Sunday),
            engine::DateTime(2024, 3, 10, 10, 0, 0));
}

}  // namespace
