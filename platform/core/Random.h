#pragma once
// The game's one random source. Seedable so tests and golden runs repeat.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Uniform integer in [minInclusive, maxInclusive]; the bounds may come in either order.
  static int RangeInclusive(int minInclusive, int maxInclusive);
  // Uniform float with both ends included; the bounds may come in either order.
  static float RangeInclusive(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1], both ends included.
  static float Value();
  // Back to the default seed (what a fresh process has).
  static void Reset();

  static constexpr std::uint64_t kDefaultSeed = 0x5EED5EEDull;
};

}  // namespace engine
