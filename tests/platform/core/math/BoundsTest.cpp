/*
 * Checks an axis-aligned box built from a centre and a full size: what it contains and meets, how
 * it grows, and how far points lie from it.
 */
#include "platform/core/math/Bounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BoundsTest, FacesCountAsInsideAndTouchingBoxesIntersect) {
  const Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.max(), Vector3(1, 2, 3));
  EXPECT_TRUE(b.Contains({1, 2, 3}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // The first box ends at x = 1, where this one (centre 2, half size 1) starts. With centre 2.5 it
  // starts at 1.5, which leaves a gap.
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
}

TEST(BoundsTest, EncapsulateGrowsToTakeIn) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(5, 1, 1));
  // Centre -10 less half of the height 1 puts the new lower face at -10.5.
  b.Encapsulate(Bounds({0, -10, 0}, {1, 1, 1}));
  EXPECT_FLOAT_EQ(b.min().y, -10.5f);
  EXPECT_EQ(b.ClosestPoint({10, 0, 0}), Vector3(5, 0, 0));
  // The nearest face is now at x = 5, so the point is 2 away and the square is 4.
  EXPECT_FLOAT_EQ(b.SqrDistance({7, 0, 0}), 4.0f);
}

}  // namespace
}  // namespace engine
