#pragma once
// ExpectNear: component-wise closeness of engine vectors, for tests.

#include <gtest/gtest.h>

#include "engine/core/math/Vector3.h"

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
