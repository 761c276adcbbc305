#pragma once
// The older copy of the shared utility class, kept beside TWUtility. Its
// scramblers are TWUtility's own, so values scrambled by either copy match.

#include <string>
#include <string_view>

namespace TWSharedScripts {

class Utility {
 public:
  static constexpr int TARGET_DPI = 300;

  static std::string ScrambleStringFlip(std::string_view text);
  static std::string ScrambleString(std::string_view text);

  // Escapes each "/"-separated segment as a URL component; a leading "http://"
  // is kept as it is, any other scheme is escaped as the first segment.
  static std::string URLEscape(std::string_view text);

  static bool IsIOSDeviceLowEnd() { return false; }
};

}  // namespace TWSharedScripts
