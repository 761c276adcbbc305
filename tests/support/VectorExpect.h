#pragma once
// Vector comparisons for tests: each axis within a tolerance, and a failure shows what
// was measured and both vectors.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/math/Vector3.h"

namespace engine::testing {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f,
                       const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " " << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " " << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " " << actual << " vs " << expected;
}

}  // namespace engine::testing
