#pragma once
// The version text the shared library reports for the bundle.

#include <string_view>

class CurrentBundleVersion {
 public:
  static constexpr std::string_view version = "1.0.0";
};
