#pragma once
// Easing and small maths the menus and the run share.

#include <algorithm>
#include <cmath>

namespace TWUtils {

class TWMaths {
 public:
  // Each component's absolute value, for any 2- or 3-component vector type.
  template <typename V>
  requires requires(V v) {
    v.x;
    v.y;
  }
  static V Abs(V v) {
    v.x = std::abs(v.x);
    v.y = std::abs(v.y);
    if constexpr (requires { v.z; })
      v.z = std::abs(v.z);
    return v;
  }

  // t^3 (6t^2 - 15t + 10); t is not clamped.
  static float SmootherStep(float t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); }
  // a + (b - a) * SmootherStep(t), for numbers and vectors alike.
  template <typename V>
  static V SmootherStep(V a, V b, float t) {
    return a + (b - a) * SmootherStep(t);
  }
  // t eased `count` times (at least once).
  template <typename V>
  static V SmootherStep(V a, V b, float t, int count) {
    float eased = SmootherStep(t);
    for (int i = 1; i < count; ++i)
      eased = SmootherStep(eased);
    return a + (b - a) * eased;
  }

  static float PowerClamp(float t, float power) {
    return std::pow(std::clamp(t, 0.0f, 1.0f), power);
  }
  static float PowerClampMinus1(float t, float power) {
    return std::clamp(1.0f - std::clamp(PowerClamp(t, power), 0.0f, 1.0f), 0.0f, 1.0f);
  }

  // A fair coin from the game's random source.
  static bool RandomFiftyFifty();
};

}  // namespace TWUtils
