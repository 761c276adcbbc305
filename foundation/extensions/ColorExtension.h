#pragma once
// Colours from hexadecimal text and their inverses.

#include <string_view>

#include "platform/graphics/Color.h"

namespace Extensions::Colors {

class ColorExtension {
 public:
  // "RRGGBB" or "RRGGBBAA" (either letter case). Any other length (a leading "#"
  // included) writes two console lines and answers opaque white; a character that
  // is not a hex digit throws TWExtensions::FormatException.
  static engine::Color Hex(std::string_view text);
  static void Hex(engine::Color& colour, std::string_view text) { colour = Hex(text); }
  static engine::Color Inverse(const engine::Color& c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }
  static engine::Color Inverse(const engine::Color& c, float alpha) {
    return {1 - c.r, 1 - c.g, 1 - c.b, alpha};
  }
};

}  // namespace Extensions::Colors
