#pragma once
// An axis-aligned rectangle: origin (x, y) and size. Widgets use it in their own
// normalised units (0..1 across the widget) or in pixels, as each one says.

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
