/*
 * Checks calendar values against known dates and text forms, then the process clock. A field table
 * is read back, named by weekday and sent through ISO text, while separate cases cover clamping,
 * month arithmetic and parsing. The clock is shared static state, so its test must put the system
 * clock back before it ends.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/core/WallClock.h"

namespace engine {
namespace {

TEST(DateTimeTest, CalendarFieldsRoundTrip) {
  struct Case {
    int y, mo, d, h, mi, s;
    DayOfWeek weekday;
  };
  // The first and last rows are the ends of the supported years, and 2000 is a leap year although
  // it divides by 100, because it also divides by 400.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, DayOfWeek::Monday},         {1970, 1, 1, 0, 0, 0, DayOfWeek::Thursday},
      {2000, 2, 29, 23, 59, 59, DayOfWeek::Tuesday}, {2016, 11, 1, 0, 0, 0, DayOfWeek::Tuesday},
      {2026, 12, 27, 15, 13, 45, DayOfWeek::Sunday}, {9999, 12, 31, 23, 59, 59, DayOfWeek::Friday},
  };
  for (const auto& c : cases) {
    const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.DayOfWeek(), c.weekday) << t.ToIsoString();
    EXPECT_EQ(DateTime::Parse(t.ToIsoString()), t);
  }
}

TEST(DateTimeTest, InvalidDatesAndArithmeticClamp) {
  // A date that does not exist gives MinValue instead of throwing.
  EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
  EXPECT_EQ(DateTime(2023, 13, 1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  // February has no 31st, so the day is cut to the month's last, the 29th in leap year 2024.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
  EXPECT_EQ(DateTime::FromUnixSeconds(86400).ToUnixSeconds(), 86400);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1);
}

TEST(DateTimeTest, ParseAcceptsTheStoredFormsOnly) {
  EXPECT_EQ(DateTime::Parse("2017-01-05"), DateTime(2017, 1, 5));
  EXPECT_EQ(DateTime::Parse("2017-01-05 10:30"), DateTime(2017, 1, 5, 10, 30));
  EXPECT_EQ(DateTime::Parse("2017-01-05T10:30:15.5Z"),
            DateTime(2017, 1, 5, 10, 30, 15).AddTicks(TimeSpan::kTicksPerSecond / 2));
  EXPECT_EQ(DateTime::Parse("1/5/2017 1:30:00 PM"), DateTime(2017, 1, 5, 13, 30));
  // On the twelve-hour clock 12 AM is hour 0, while 1 PM is hour 13.
  EXPECT_EQ(DateTime::Parse("1/5/2017 12:00:00 AM"), DateTime(2017, 1, 5));
  for (const char* bad : {"", "yesterday", "2017-02-30", "2017-01-05T25:00", "2017-01-05x",
                          "13/40/2017", "1/5/2017 13:00 PM"})
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(WallClockTest, FixedClockStepsAndResets) {
  WallClock::SetFixed(DateTime(2026, 12, 25, 9, 0), TimeSpan::FromHours(1));
  EXPECT_EQ(WallClock::Now(), DateTime(2026, 12, 25, 9, 0));
  // Local time runs one hour ahead of UTC here, so 9:00 reads as 8:00.
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 12, 25, 8, 0));
  WallClock::Advance(TimeSpan::FromDays(1));
  EXPECT_EQ(WallClock::Now(), DateTime(2026, 12, 26, 9, 0));
  WallClock::UseSystemClock();
  EXPECT_FALSE(WallClock::IsFixed());
  EXPECT_GT(WallClock::UtcNow(), DateTime(2020, 1, 1));
}

}  // namespace
}  // namespace engine
