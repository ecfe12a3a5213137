#pragma once

#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace torvund::testing {

// Component-wise closeness of placements, with one failure line per component.
inline void expect_near(Vec2 got, Vec2 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

inline void expect_near(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace torvund::testing
