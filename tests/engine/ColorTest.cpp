/*
 * Checks the arithmetic of float colours and byte colours and the conversion between them. Float
 * channels may go beyond 1 and are clamped on conversion to bytes. Conversion rounds to the
 * nearest byte, whereas Color32::Lerp drops the fraction.
 */
#include "engine/Color.h"
#include "engine/Color32.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Color32;
using engine::Vector4;

TEST(Color, ArithmeticLerpAndEquality) {
    // Sums are not clamped, so the two alphas add up to 2.
    EXPECT_EQ(Color::red + Color::green, Color(1.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Color::white * Color(0.5f, 0.25f, 1.0f, 1.0f), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    // Equality allows a small difference per channel, which the EXPECT_EQ checks on computed
    // colours can lean on.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1.0f) == Color(0.500001f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(Color::clear == Color::black);
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f), Color(1.0f, 0.5f, 0.0f, 1.0f));
    const Vector4 asVector = Color::magenta;
    EXPECT_EQ(asVector, Vector4(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_NEAR(Color::white.get_grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
}

TEST(Color32, ConvertsToAndFromColorByRounding) {
    const Color32 bytes = Color(1.0f, 0.5f, 0.2f, 2.0f);
    EXPECT_EQ(bytes, Color32(255, 128, 51, 255));  // 127.5 -> 128, 51.0 -> 51, alpha clamped
    EXPECT_EQ(Color32(Color(-1.0f, 0.0f, 0.0f, 0.0f)), Color32(0, 0, 0, 0));
    const Color back = Color32(255, 51, 0, 102);
    EXPECT_EQ(back, Color(1.0f, 0.2f, 0.0f, 0.4f));
    EXPECT_EQ(Color32(Color(back)), Color32(255, 51, 0, 102));
}

TEST(Color32, LerpRoundsDownAndClampsT) {
    const Color32 a(0, 100, 255, 10), b(255, 200, 0, 11);
    // 127.5 becomes 127 and alpha 10.5 becomes 10.
    EXPECT_EQ(Color32::Lerp(a, b, 0.5f), Color32(127, 150, 127, 10));
    EXPECT_EQ(Color32::Lerp(a, b, 5.0f), b);
    // At t 2 the channels reach 510, 300, -255 and 12. The first three are clamped to the byte
    // range instead of wrapping around.
    EXPECT_EQ(Color32::LerpUnclamped(a, b, 2.0f), Color32(255, 255, 0, 12));
    EXPECT_EQ(a.ToString(), "RGBA(0, 100, 255, 10)");
}
