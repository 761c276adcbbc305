#pragma once
// Colours: floating-point RGBA in 0..1, and the 8-bit form textures store.

#include <cstdint>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

}  // namespace engine
