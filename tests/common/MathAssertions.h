#pragma once

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace testing_math {

// Component-wise closeness with an explicit tolerance, for use in EXPECT_TRUE / ASSERT_TRUE.
template <class V>
::testing::AssertionResult NearVector(const V& actual, const V& expected, float tolerance, int components) {
    for (int i = 0; i < components; ++i) {
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected
                                                 << " (component " << i << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                       float tolerance = 1e-5f) {
    return NearVector(actual, expected, tolerance, 2);
}

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-5f) {
    return NearVector(actual, expected, tolerance, 3);
}

inline ::testing::AssertionResult Near(const engine::Vector4& actual, const engine::Vector4& expected,
                                       float tolerance = 1e-5f) {
    return NearVector(actual, expected, tolerance, 4);
}

// The same rotation (either sign of the quaternion) to within `degrees`.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                               float degrees = 1e-2f) {
    // In double and by atan2 of the chord lengths: acos of the dot product (as Quaternion::Angle
    // does) cannot resolve turns below a few hundredths of a degree.
    double a[4] = {actual.x, actual.y, actual.z, actual.w};
    double b[4] = {expected.x, expected.y, expected.z, expected.w};
    double na = 0.0, nb = 0.0, dot = 0.0;
    for (int i = 0; i < 4; ++i) {
        na += a[i] * a[i];
        nb += b[i] * b[i];
        dot += a[i] * b[i];
    }
    const double sign = dot < 0.0 ? -1.0 : 1.0;
    double difference = 0.0, sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double ua = a[i] / std::sqrt(na), ub = sign * b[i] / std::sqrt(nb);
        difference += (ua - ub) * (ua - ub);
        sum += (ua + ub) * (ua + ub);
    }
    const double angle = 4.0 * std::atan2(std::sqrt(difference), std::sqrt(sum)) * 180.0 / 3.14159265358979323846;
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " by " << angle << " degrees";
}

}  // namespace testing_math
