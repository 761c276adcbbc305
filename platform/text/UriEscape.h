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

}  // namespace engine::text
