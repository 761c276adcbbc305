#pragma once
// Calendar date-times and spans, counted in ticks of 100 ns from 0001-01-01 00:00,
// the way the saved profile has always stored them. Local versus UTC is the
// caller's knowledge: WallClock hands out either.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromDays(double d);
  static TimeSpan FromHours(double h);
  static TimeSpan FromMinutes(double m);
  static TimeSpan FromSeconds(double s);

  constexpr std::int64_t Ticks() const { return ticks_; }
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  // Whole parts, truncated toward zero, as a span shows them ("d.hh:mm:ss").
  int Days() const;
  int Hours() const;
  int Minutes() const;
  int Seconds() const;

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  constexpr DateTime() = default;
  // An invalid calendar date yields DateTime::MinValue().
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);
  static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks, 0); }
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();
  static bool IsValidDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }
  std::int64_t ToUnixSeconds() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;
  engine::DayOfWeek DayOfWeek() const;
  DateTime Date() const;  // midnight of the same day
  TimeSpan TimeOfDay() const;

  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  constexpr auto operator<=>(const DateTime&) const = default;
  DateTime operator+(TimeSpan s) const { return AddTicks(s.Ticks()); }
  DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }

  // "yyyy-MM-ddTHH:mm:ss.fffffff", culture-free; round-trips through Parse.
  std::string ToIsoString() const;
  // Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm[:ss[.f...]]" (a space may stand for 'T',
  // a trailing 'Z' is accepted) and "M/d/yyyy[ h:mm[:ss] [AM|PM]]"; anything else is nullopt.
  static std::optional<DateTime> Parse(const std::string& text);

 private:
  constexpr DateTime(std::int64_t ticks, int) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

}  // namespace engine
