/*
 * Converts colours between floating-point channels and bytes.
 */
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

static_assert(sizeof(Color32) == 4, "textures copy pixels as packed RGBA bytes");

namespace {
// Clamped before scaling, so 1.5 gives 255 rather than wrapping; 0.5 scales to 127.5 and rounds to
// 128.
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color32 ToColor32(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

Color ToColor(const Color32& c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace engine
