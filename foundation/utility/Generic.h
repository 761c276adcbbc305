#pragma once
// Odd jobs: duration text and address repair. The scene helpers of this family
// live with the scene code.

#include <string>
#include <string_view>

namespace TWUtils {

class Generic {
 public:
  // The duration, rounded to the millisecond, as "hh'h'mm'm'ss's'" (3725 gives
  // "01h02m05s"); whole days are not shown.
  static std::string SecondsToTimeFormat(double seconds);
  // Every "\/" becomes "/".
  static std::string FixURL(std::string_view text);
  static int Platform() { return 0; }
};

}  // namespace TWUtils
