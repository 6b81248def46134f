/*
 * Checks that four-component vectors convert to and from smaller ones and that w takes part in
 * their arithmetic, compared through the vector's own ==.
 */
#include "engine/Vector4.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TEST(Vector4, ConvertsFromAndToSmallerVectors) {
    const Vector4 fromThree = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(fromThree, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    const Vector4 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo, Vector4(1.0f, 2.0f, 0.0f, 0.0f));
    // w is dropped, not divided by: a perspective divide would give (0.25, 0.5, 0.75).
    const Vector3 toThree = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(toThree, Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Vector4, MeasuresAndInterpolates) {
    const Vector4 v(1.0f, 1.0f, 1.0f, 1.0f);
    // Four ones have the squared length 4, so the magnitude is 2 and normalizing halves each
    // component.
    EXPECT_FLOAT_EQ(v.get_magnitude(), 2.0f);
    EXPECT_EQ(v.get_normalized(), v * 0.5f);
    EXPECT_EQ(Vector4(1e-6f, 0.0f, 0.0f, 0.0f).get_normalized(), Vector4::zero);
    EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4(1.0f, 2.0f, 3.0f, 4.0f)), 10.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::zero, v, 0.5f), v * 0.5f);
    EXPECT_EQ(Vector4::Project(Vector4(2.0f, 3.0f, 0.0f, 0.0f), Vector4(1.0f, 0.0f, 0.0f, 0.0f)),
              Vector4(2.0f, 0.0f, 0.0f, 0.0f));
    // Moves along w alone, so ignoring w in the distance would show here.
    EXPECT_EQ(Vector4::MoveTowards(Vector4::zero, Vector4(0.0f, 0.0f, 0.0f, 10.0f), 2.0f), Vector4(0.0f, 0.0f, 0.0f, 2.0f));
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f).ToString(), "(1.0, 2.0, 3.0, 4.0)");
}
