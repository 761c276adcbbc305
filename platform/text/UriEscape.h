#pragma once
// Percent escaping for web addresses. Bytes are escaped as "%XX" (upper-case hex);
// text is taken as UTF-8.

#include <string>
#include <string_view>

namespace engine::text {

// A whole address: letters, digits, "-._~" and the reserved characters
// ":/?#[]@!$&'()*+,;=" stay; everything else (blanks, '%', quotes, non-ASCII) is
// escaped.
std::string EscapeUriString(std::string_view text);
// One component (a query value, a path segment): only letters, digits and "-._~"
// stay.
std::string EscapeDataString(std::string_view text);
// One field of an application/x-www-form-urlencoded body: as a component, but a
// space becomes '+'.
std::string EscapeFormField(std::string_view text);
// Undoes any of the above ('+' reads as a space); malformed escapes stay as they are.
std::string UnescapeUri(std::string_view text);
// 0..15 for a hexadecimal digit of either case, -1 for anything else.
int HexDigitValue(char c);

}  // namespace engine::text
