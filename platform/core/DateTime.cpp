/*
 * Does calendar and clock arithmetic on a single count of 100 ns ticks since 0001-01-01. Dates
 * become day numbers through DaysFromCivil and come back through CivilFromDays; the getters derive
 * their field from the ticks at each call. Additions and Unix conversion pass through ClampTicks,
 * which holds results within years 1 to 9999. Parsing walks a Cursor over the text, tries the ISO
 * form and then the US form, and lets Build check ranges before a DateTime is made.
 */
#include "platform/core/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, which puts the leap day last and
  // spares the month formula a special case.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to get the floor; yoe then
  // stays within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of a year that starts on 1 March. For 1970-01-01, y is 1969 and this gives 306; with era 4
  // and yoe 369, doe is 135080, and 4 * 146097 + 135080 - 719468 = 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// Inverse of DaysFromCivil, using the same March-based years in eras of 146097 days.
constexpr Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365, so the last day of a leap year does not spill
  // into the next. For 1970-01-01, doe 135080 gives (135080 - 92 + 3 - 0) / 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Months 1 and 2 belong to the following calendar year, undoing the shift made on the way in.
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::int64_t ClampTicks(long double ticks) {
  if (!(ticks > 0))
    return 0;  // also catches NaN
  // Tested before the cast, because converting an out-of-range floating value to an integer is
  // undefined.
  if (ticks >= static_cast<long double>(kMaxTicks))
    return kMaxTicks;
  return static_cast<std::int64_t>(ticks);
}

std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
  // Added as floating point, so a sum beyond 64 bits is clamped instead of overflowing.
  return ClampTicks(static_cast<long double>(a) + static_cast<long double>(b));
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double d) {
  // Rounds to the nearest tick rather than cutting off; in FromSeconds, 1.5 becomes 15,000,000.
  return TimeSpan(static_cast<std::int64_t>(std::llround(d * kTicksPerDay)));
}
TimeSpan TimeSpan::FromHours(double h) {
  return TimeSpan(static_cast<std::int64_t>(std::llround(h * kTicksPerHour)));
}
TimeSpan TimeSpan::FromMinutes(double m) {
  return TimeSpan(static_cast<std::int64_t>(std::llround(m * kTicksPerMinute)));
}
TimeSpan TimeSpan::FromSeconds(double s) {
  return TimeSpan(static_cast<std::int64_t>(std::llround(s * kTicksPerSecond)));
}
double TimeSpan::TotalDays() const {
  return static_cast<double>(ticks_) / kTicksPerDay;
}
double TimeSpan::TotalHours() const {
  return static_cast<double>(ticks_) / kTicksPerHour;
}
double TimeSpan::TotalMinutes() const {
  return static_cast<double>(ticks_) / kTicksPerMinute;
}
double TimeSpan::TotalSeconds() const {
  return static_cast<double>(ticks_) / kTicksPerSecond;
}
// This and the parts below truncate toward zero and keep the sign: a span of -90 minutes has Hours
// -1 and Minutes -30.
int TimeSpan::Days() const {
  return static_cast<int>(ticks_ / kTicksPerDay);
}
int TimeSpan::Hours() const {
  return static_cast<int>((ticks_ / kTicksPerHour) % 24);
}
int TimeSpan::Minutes() const {
  return static_cast<int>((ticks_ / kTicksPerMinute) % 60);
}
int TimeSpan::Seconds() const {
  return static_cast<int>((ticks_ / kTicksPerSecond) % 60);
}

bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days makes every day number invalid for such a month, and keeps the index within the
  // table.
  if (month < 1 || month > 12)
    return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
  if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    // A field out of range gives 0001-01-01 00:00, which is also a valid date, so a caller that
    // must tell them apart has to check first, as Build does.
    ticks_ = 0;
    return;
  }
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      kUnixEpochDays;
  ticks_ = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
           minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
           millisecond * (TimeSpan::kTicksPerSecond / 1000);
}

DateTime DateTime::MaxValue() {
  return FromTicks(kMaxTicks);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  // Multiplied as floating point so that extreme second counts reach the clamp instead of
  // overflowing.
  return FromTicks(ClampTicks(static_cast<long double>(kUnixEpochDays) * TimeSpan::kTicksPerDay +
                              static_cast<long double>(seconds) * TimeSpan::kTicksPerSecond));
}

std::int64_t DateTime::ToUnixSeconds() const {
  // One tick before 1970 has rel -1 and gives -((1 + 9,999,999) / 10,000,000) = -1, where plain
  // division would give 0.
  const std::int64_t rel = ticks_ - kUnixEpochDays * TimeSpan::kTicksPerDay;
  // Floor, so times before 1970 count down the way the epoch's arithmetic expects.
  return rel >= 0 ? rel / TimeSpan::kTicksPerSecond
                  : -((-rel + TimeSpan::kTicksPerSecond - 1) / TimeSpan::kTicksPerSecond);
}

namespace {
Civil CivilOf(std::int64_t ticks) {
  return CivilFromDays(ticks / TimeSpan::kTicksPerDay - kUnixEpochDays);
}
}  // namespace

int DateTime::Year() const {
  return CivilOf(ticks_).year;
}
int DateTime::Month() const {
  return CivilOf(ticks_).month;
}
int DateTime::Day() const {
  return CivilOf(ticks_).day;
}
int DateTime::Hour() const {
  return static_cast<int>((ticks_ / TimeSpan::kTicksPerHour) % 24);
}
int DateTime::Minute() const {
  return static_cast<int>((ticks_ / TimeSpan::kTicksPerMinute) % 60);
}
int DateTime::Second() const {
  return static_cast<int>((ticks_ / TimeSpan::kTicksPerSecond) % 60);
}
int DateTime::Millisecond() const {
  return static_cast<int>((ticks_ / (TimeSpan::kTicksPerSecond / 1000)) % 1000);
}
int DateTime::DayOfYear() const {
  const Civil c = CivilOf(ticks_);
  return static_cast<int>(
             DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) -
             DaysFromCivil(c.year, 1, 1)) +
         1;
}
// The cast needs an enum that numbers Sunday 0 to Saturday 6. For 1970-01-01, (719162 + 1) % 7 =
// 4, a Thursday.
DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
  return FromTicks(ticks_ - ticks_ % TimeSpan::kTicksPerDay);
}
TimeSpan DateTime::TimeOfDay() const {
  return TimeSpan(ticks_ % TimeSpan::kTicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  return FromTicks(AddClamped(ticks_, ticks));
}
DateTime DateTime::AddDays(double days) const {
  return FromTicks(ClampTicks(static_cast<long double>(ticks_) +
                              static_cast<long double>(days) * TimeSpan::kTicksPerDay));
}
// Hours, minutes and seconds are turned into a fraction of a day, so 6 hours is 0.25, and share
// the clamping in AddDays.
DateTime DateTime::AddHours(double hours) const {
  return AddDays(hours / 24.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
  return AddDays(minutes / 1440.0);
}
DateTime DateTime::AddSeconds(double seconds) const {
  return AddDays(seconds / 86400.0);
}

DateTime DateTime::AddMonths(int months) const {
  const Civil c = CivilOf(ticks_);
  // Counts months from year 0 with January as 0. 2024-01-31 plus one month is 24289, which splits
  // into year 2024 and remainder 1, February.
  std::int64_t total = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
  const auto year = static_cast<int>(total / 12);
  const int month = static_cast<int>(total % 12) + 1;
  // Returns before month is used, since a negative total can leave it outside 1 to 12.
  if (year < 1)
    return MinValue();
  if (year > 9999)
    return MaxValue();
  // A day the target month lacks becomes its last one: 31 January 2024 plus one month is 29
  // February.
  const int day = std::min(c.day, DaysInMonth(year, month));
  return DateTime(year, month, day).AddTicks(ticks_ % TimeSpan::kTicksPerDay);
}
DateTime DateTime::AddYears(int years) const {
  return AddMonths(years * 12);
}

std::string DateTime::ToIsoString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(), Day(),
                Hour(), Minute(), Second(),
                static_cast<long long>(ticks_ % TimeSpan::kTicksPerSecond));
  return buf;
}

namespace {

// Refers to the text without copying it, so the string must outlive the cursor. A failed Eat or
// Number leaves the position where it was.
struct Cursor {
  const std::string& s;
  std::size_t i = 0;
  bool AtEnd() const { return i >= s.size(); }
  bool Eat(char c) {
    if (!AtEnd() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // Reads 1..maxDigits digits.
  std::optional<int> Number(int maxDigits) {
    int value = 0;
    int n = 0;
    // The cast matters because isdigit is undefined for negative char values. The digit limit, at
    // most 4 here, keeps value from overflowing.
    while (!AtEnd() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
      value = value * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    if (n == 0)
      return std::nullopt;
    return value;
  }
};

// "h:mm" or "h:mm:ss"; sec is left at -1 when the seconds are absent.
bool ReadClock(Cursor& c, int& h, int& mi, int& sec) {
  // Takes one or two digits and leaves the ranges to Build, so 99:99 passes here and is refused
  // there.
  auto hh = c.Number(2);
  if (!hh || !c.Eat(':'))
    return false;
  auto mm = c.Number(2);
  if (!mm)
    return false;
  h = *hh;
  mi = *mm;
  sec = -1;
  if (c.Eat(':')) {
    auto ss = c.Number(2);
    if (!ss)
      return false;
    sec = *ss;
  }
  return true;
}

std::optional<DateTime> Build(int y, int mo, int d, int h, int mi, int sec, std::int64_t frac) {
  if (sec < 0)
    sec = 0;
  // Only upper limits are tested for the clock, since Number cannot return a negative.
  if (!DateTime::IsValidDate(y, mo, d) || h > 23 || mi > 59 || sec > 59)
    return std::nullopt;
  return DateTime(y, mo, d, h, mi, sec).AddTicks(frac);
}

std::optional<DateTime> ParseIso(const std::string& text) {
  Cursor c{text};
  auto y = c.Number(4);
  if (!y || !c.Eat('-'))
    return std::nullopt;
  auto mo = c.Number(2);
  if (!mo || !c.Eat('-'))
    return std::nullopt;
  auto d = c.Number(2);
  if (!d)
    return std::nullopt;
  int h = 0, mi = 0, sec = 0;
  std::int64_t frac = 0;
  if (c.Eat('T') || c.Eat(' ')) {
    if (!ReadClock(c, h, mi, sec))
      return std::nullopt;
    // A fraction is accepted only after seconds; after "h:mm" a dot is left over and fails the end
    // check.
    if (sec >= 0) {
      if (c.Eat('.')) {
        std::int64_t scale = TimeSpan::kTicksPerSecond;
        int digits = 0;
        while (!c.AtEnd() && std::isdigit(static_cast<unsigned char>(text[c.i]))) {
          scale /= 10;
          // Digits past the seventh are below one tick and are read but dropped. ".25" adds 2 *
          // 1,000,000 and 5 * 100,000, which is 2,500,000 ticks.
          if (digits < 7)
            frac += (text[c.i] - '0') * scale;
          ++digits;
          ++c.i;
        }
        if (digits == 0)
          return std::nullopt;
      }
    }
  }
  // The marker is optional and shifts nothing; a numeric offset such as +02:00 is left over and
  // refused.
  c.Eat('Z');
  if (!c.AtEnd())
    return std::nullopt;
  return Build(*y, *mo, *d, h, mi, sec, frac);
}

std::optional<DateTime> ParseUs(const std::string& text) {
  Cursor c{text};
  auto mo = c.Number(2);
  if (!mo || !c.Eat('/'))
    return std::nullopt;
  auto d = c.Number(2);
  if (!d || !c.Eat('/'))
    return std::nullopt;
  auto y = c.Number(4);
  if (!y)
    return std::nullopt;
  int h = 0, mi = 0, sec = 0;
  if (c.Eat(' ')) {
    if (!ReadClock(c, h, mi, sec))
      return std::nullopt;
    // Without a suffix the hour is read on the 24-hour clock; with one it must be 1 to 12.
    if (c.Eat(' ')) {
      const bool pm = c.Eat('P');
      if (!pm && !c.Eat('A'))
        return std::nullopt;
      if (!c.Eat('M'))
        return std::nullopt;
      if (h < 1 || h > 12)
        return std::nullopt;
      // The remainder turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 3 PM is 15.
      h = h % 12 + (pm ? 12 : 0);
    }
  }
  if (!c.AtEnd())
    return std::nullopt;
  return Build(*y, *mo, *d, h, mi, sec, 0);
}

}  // namespace

std::optional<DateTime> DateTime::Parse(const std::string& text) {
  // The order cannot change a result: one form needs a dash after the first number, the other a
  // slash.
  if (auto iso = ParseIso(text))
    return iso;
  return ParseUs(text);
}

}  // namespace engine
