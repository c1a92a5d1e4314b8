/*
 * Compares two vectors for use inside EXPECT_TRUE. The tolerance is inclusive and applies to each
 * axis by itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"

namespace engine::testing {

// Every component within `tolerance`; on failure both vectors are shown.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-6f) {
  // A NaN on either side fails the check, because comparing with NaN is false.
  if (std::fabs(actual.x - expected.x) <= tolerance &&
      std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace engine::testing
