#pragma once
// Date-times and spans as text under .NET-style patterns ("yyyy-MMM-dd HH-mm-ss",
// "hh'h'mm'm'ss's'"), with invariant month and day names whatever the locale.

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace engine::text {

// Custom patterns: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m, ss s,
// f... F... (fractions), tt t, zzz zz z (the UTC offset given), quoted literals and
// '\' escapes. Single-letter standard patterns: d, D, t, T, g, G, s, o (and O), u.
// An empty pattern is "G": "MM/dd/yyyy HH:mm:ss".
std::string FormatDateTime(DateTime value, std::string_view pattern,
                           TimeSpan utcOffset = TimeSpan());

// Custom patterns: d..dddddddd (days), hh h, mm m, ss s, f... F..., quoted literals
// and '\' escapes. "c" (and an empty pattern) is "[-][d.]hh:mm:ss[.fffffff]".
std::string FormatTimeSpan(TimeSpan value, std::string_view pattern);

// The short invariant month name ("Jan".."Dec") of a month 1..12; empty otherwise.
std::string_view MonthAbbreviation(int month);

}  // namespace engine::text
