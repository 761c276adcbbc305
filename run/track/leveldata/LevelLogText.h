#pragma once
// How a value from a level document appears in a message. A document is outside input:
// a value may be a megabyte long or hold a line break that would start a forged line of
// the log, so a message quotes only a short prefix with control characters escaped.

#include <cstddef>
#include <string>
#include <string_view>

// Bytes of the value a message shows at most; a longer value ends in "...".
inline constexpr std::size_t kLoggedValueBytes = 64;

// The value between double quotes: control characters (C0, DEL and C1), '"' and '\'
// written as escapes (\n, \t, \r, \", \\, \xNN, \u00NN), cut after kLoggedValueBytes bytes without
// splitting a UTF-8 character. The result is one line of printable text.
std::string QuotedForLog(std::string_view value);
