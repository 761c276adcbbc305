/*
 * Checks that reseeding the shared generator replays its sequence, and that integer and float
 * ranges keep to their inclusive bounds.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i)
    first.push_back(Random::RangeInclusive(0, 99));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(Random::RangeInclusive(0, 99), first[i]);
}

TEST(RandomTest, IntegerRangeIncludesBothEndsAndNothingElse) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i)
    seen.insert(Random::RangeInclusive(-1, 1));
  // With 2000 draws over three values, missing one by chance is practically impossible.
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(Random::RangeInclusive(7, 7), 7);
  // Bounds given in the wrong order still yield a value between them.
  const int swapped = Random::RangeInclusive(5, 3);
  EXPECT_GE(swapped, 3);
  EXPECT_LE(swapped, 5);
}

TEST(RandomTest, FloatsStayWithinTheirBounds) {
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::RangeInclusive(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  EXPECT_EQ(Random::RangeInclusive(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine
