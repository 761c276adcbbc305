#pragma once
// The build stamp, month/day/year hours:minutes:seconds. Nothing reads it and
// no tool rewrites it: it stays the stamp of the last build that set it.

#include <string_view>

class CurrentCompileTime {
 public:
  static constexpr std::string_view Time = "04/20/2015 10:27:40";
};
