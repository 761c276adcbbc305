/*
 * Turns seconds into duration text and takes the escaping backslash off slashes in addresses,
 * working on the arguments alone.
 */
#include "foundation/utility/Generic.h"

#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/text/DateText.h"

namespace TWUtils {

std::string Generic::SecondsToTimeFormat(double seconds) {
  // Rounding comes before formatting, so 59.9996 becomes 60000 ms and reads "00h01m00s".
  const auto milliseconds = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
  const engine::TimeSpan span(milliseconds * (engine::TimeSpan::kTicksPerSecond / 1000));
  return engine::text::FormatTimeSpan(span, "hh'h'mm'm'ss's'");
}

std::string Generic::FixURL(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash before anything else, or at the very end, is copied unchanged.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '/') {
      out.push_back('/');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace TWUtils
