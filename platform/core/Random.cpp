/*
 * Draws its values from one shared 64-bit Mersenne Twister, so a call to one method advances the
 * sequence the others see. Reset is registered with StaticState during static initialization, and
 * reseeding restarts the sequence.
 */
#include "platform/core/Random.h"

#include <random>
#include <utility>

#include "platform/core/StaticState.h"

namespace engine {

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(Random::kDefaultSeed);
  return engine;
}
const bool kRegistered = StaticState::Register(&Random::Reset);
}  // namespace

void Random::InitState(std::uint64_t seed) {
  Engine().seed(seed);
}

void Random::Reset() {
  InitState(kDefaultSeed);
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  // The distribution requires its lower bound first, so (5, 2) is drawn as 2 to 5.
  if (minInclusive > maxInclusive)
    std::swap(minInclusive, maxInclusive);
  std::uniform_int_distribution<int> d(minInclusive, maxInclusive);
  return d(Engine());
}

float Random::Value() {
  // 2^24 + 1 equally likely steps so that both 0 and 1 can come out.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  // Float holds whole numbers up to 2^24 exactly, so the top step divides to exactly 1.
  return static_cast<float>(d(Engine())) / static_cast<float>(kSteps);
}

float Random::RangeInclusive(float minInclusive, float maxInclusive) {
  if (minInclusive > maxInclusive)
    std::swap(minInclusive, maxInclusive);
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
