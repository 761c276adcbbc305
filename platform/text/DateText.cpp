/*
 * Writes dates and time spans as text by walking a pattern once. FormatDateTime first swaps a
 * one-letter standard pattern for its custom form, then both formatters hand Expand a callback
 * that turns a run of one letter into a field. Expand deals with quotes, escapes and characters
 * that are no field, so the callbacks see only unquoted characters. The month and day names are
 * fixed tables, which keeps the output the same under every locale.
 */
#include "platform/text/DateText.h"

#include <cstdint>
#include <cstdlib>

namespace engine::text {

namespace {

constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
// FormatDateTime indexes this table with the number behind DayOfWeek(), so the order must match
// that numbering.
constexpr std::string_view kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// The width counts digits only and the minus comes on top: -5 at width 2 gives "-05". A longer
// number is never cut.
std::string Padded(std::int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

int RunLength(std::string_view pattern, std::size_t i) {
  int n = 1;
  while (i + static_cast<std::size_t>(n) < pattern.size() &&
         pattern[i + static_cast<std::size_t>(n)] == pattern[i])
    ++n;
  return n;
}

// Fraction digits of a tick count within a second: `count` digits, trimmed of
// trailing zeros when `trim` (the 'F' form).
std::string Fraction(std::int64_t ticksInSecond, int count, bool trim) {
  // Padding to seven digits first keeps the leading zeros: 500000 ticks become "0500000", so two
  // digits read "05". Runs longer than seven still give seven digits.
  std::string seven = Padded(ticksInSecond, 7);
  std::string out = seven.substr(0, static_cast<std::size_t>(count > 7 ? 7 : count));
  if (trim) {
    while (!out.empty() && out.back() == '0')
      out.pop_back();
  }
  return out;
}

// Copies a quoted literal or an escaped character; returns false for other characters.
bool Literal(std::string_view pattern, std::size_t& i, std::string& out) {
  const char c = pattern[i];
  // On return i stands on the last character used, here the closing quote, because Expand's loop
  // steps past it. A quote that is never closed copies the rest of the pattern.
  if (c == '\'' || c == '"') {
    ++i;
    while (i < pattern.size() && pattern[i] != c)
      out.push_back(pattern[i++]);
    return true;
  }
  if (c == '\\') {
    // A backslash at the very end of the pattern is swallowed and writes nothing.
    if (i + 1 < pattern.size())
      out.push_back(pattern[++i]);
    return true;
  }
  return false;
}

// Walks a custom pattern: literals are copied, and each run of one letter goes to
// `field(letter, runLength, out)`, which appends its text and returns true, or returns
// false for a letter that is no field (copied as it stands).
template <typename Field>
std::string Expand(std::string_view pattern, const Field& field) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (Literal(pattern, i, out))
      continue;
    const int n = RunLength(pattern, i);
    // The loop adds one more step, so a field of n letters moves on by n - 1 here. A refused
    // character is copied alone and the rest of its run is offered again.
    if (field(pattern[i], n, out))
      i += static_cast<std::size_t>(n) - 1;
    else
      out.push_back(pattern[i]);
  }
  return out;
}

// Hours, minutes and seconds show at most two digits however long the run.
int TwoAtMost(int run) {
  return run > 2 ? 2 : run;
}

// A single letter listed here is a standard pattern and not a field: "d" is the whole date, while
// "dd" is the day of the month. Other single letters, such as "M", go on as custom patterns. The
// views returned point at literals or at the caller's pattern, so nothing is allocated.
std::string_view StandardDatePattern(std::string_view pattern) {
  if (pattern.empty())
    return "MM/dd/yyyy HH:mm:ss";
  if (pattern.size() != 1)
    return pattern;
  switch (pattern[0]) {
    case 'd':
      return "MM/dd/yyyy";
    case 'D':
      return "dddd, dd MMMM yyyy";
    case 't':
      return "HH:mm";
    case 'T':
      return "HH:mm:ss";
    case 'g':
      return "MM/dd/yyyy HH:mm";
    case 'G':
      return "MM/dd/yyyy HH:mm:ss";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    default:
      return pattern;
  }
}

}  // namespace

std::string_view MonthAbbreviation(int month) {
  if (month < 1 || month > 12)
    return {};
  return kMonths[month - 1].substr(0, 3);
}

std::string FormatDateTime(DateTime value, std::string_view pattern, TimeSpan utcOffset) {
  pattern = StandardDatePattern(pattern);
  const std::int64_t ticksInSecond = value.Ticks() % TimeSpan::kTicksPerSecond;
  return Expand(pattern, [&](char c, int n, std::string& out) {
    switch (c) {
      case 'y':
        // For the year 2007, "y" gives 7, "yy" gives 07 and "yyyy" gives 2007.
        if (n == 1)
          out += std::to_string(value.Year() % 100);
        else if (n == 2)
          out += Padded(value.Year() % 100, 2);
        else
          out += Padded(value.Year(), n);
        break;
      case 'M':
        if (n >= 4)
          out += kMonths[value.Month() - 1];
        else if (n == 3)
          out += MonthAbbreviation(value.Month());
        else
          out += Padded(value.Month(), n);
        break;
      case 'd': {
        const auto day = static_cast<int>(value.DayOfWeek());
        if (n >= 4)
          out += kDays[day];
        else if (n == 3)
          out += kDays[day].substr(0, 3);
        else
          out += Padded(value.Day(), n);
        break;
      }
      case 'H':
        out += Padded(value.Hour(), TwoAtMost(n));
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int h12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
        out += Padded(h12, TwoAtMost(n));
        break;
      }
      case 'm':
        out += Padded(value.Minute(), TwoAtMost(n));
        break;
      case 's':
        out += Padded(value.Second(), TwoAtMost(n));
        break;
      case 'f':
      case 'F':
        out += Fraction(ticksInSecond, n, c == 'F');
        break;
      case 't':
        out += n == 1 ? (value.Hour() < 12 ? "A" : "P") : (value.Hour() < 12 ? "AM" : "PM");
        break;
      case 'z': {
        // The offset is only printed; it does not shift the date or time. The sign is taken before
        // the minutes are split, so an offset of -30 minutes keeps its minus although its hour
        // part is zero: "zzz" gives -00:30.
        const std::int64_t minutes = utcOffset.Ticks() / TimeSpan::kTicksPerMinute;
        const std::string sign = minutes < 0 ? "-" : "+";
        const std::int64_t m = std::llabs(minutes);
        if (n == 1)
          out += sign + std::to_string(m / 60);
        else if (n == 2)
          out += sign + Padded(m / 60, 2);
        else
          out += sign + Padded(m / 60, 2) + ":" + Padded(m % 60, 2);
        break;
      }
      default:
        return false;
    }
    return true;
  });
}

std::string FormatTimeSpan(TimeSpan value, std::string_view pattern) {
  const std::int64_t ticks = value.Ticks();
  const bool negative = ticks < 0;
  // The parts are cut from the magnitude so that none of them comes out negative. Only the
  // constant form below writes the sign; a custom pattern shows minus 90 seconds under "mm:ss" as
  // 01:30.
  const std::int64_t magnitude = negative ? -ticks : ticks;
  const std::int64_t days = magnitude / TimeSpan::kTicksPerDay;
  // Hours wrap at 24 and the rest goes to days, so 25 hours under "hh" read 01 unless the pattern
  // also shows the days.
  const std::int64_t hours = (magnitude / TimeSpan::kTicksPerHour) % 24;
  const std::int64_t minutes = (magnitude / TimeSpan::kTicksPerMinute) % 60;
  const std::int64_t seconds = (magnitude / TimeSpan::kTicksPerSecond) % 60;
  const std::int64_t fraction = magnitude % TimeSpan::kTicksPerSecond;
  // Days and fraction appear here only when they are not zero: 25 hours give "1.01:00:00" and one
  // hour gives "01:00:00".
  if (pattern.empty() || pattern == "c" || pattern == "t" || pattern == "T") {
    std::string out = negative ? "-" : "";
    if (days != 0)
      out += std::to_string(days) + ".";
    out += Padded(hours, 2) + ":" + Padded(minutes, 2) + ":" + Padded(seconds, 2);
    if (fraction != 0)
      out += "." + Padded(fraction, 7);
    return out;
  }
  return Expand(pattern, [&](char c, int n, std::string& out) {
    switch (c) {
      case 'd':
        out += Padded(days, n);
        break;
      case 'h':
        out += Padded(hours, TwoAtMost(n));
        break;
      case 'm':
        out += Padded(minutes, TwoAtMost(n));
        break;
      case 's':
        out += Padded(seconds, TwoAtMost(n));
        break;
      case 'f':
      case 'F':
        out += Fraction(fraction, n, c == 'F');
        break;
      default:
        return false;
    }
    return true;
  });
}

}  // namespace engine::text
