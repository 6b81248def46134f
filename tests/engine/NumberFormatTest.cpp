/*
 * Checks the text that FormatNumber gives for a float and a .NET-style format string, along with
 * the names of non-finite values and the formats it must refuse.
 */
#include "engine/NumberFormat.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/Exceptions.h"

using engine::FormatNumber;

TEST(NumberFormat, FormatsLikeTheGamesNumericFormats) {
    struct Case {
        float value;
        const char* format;
        const char* expected;
    };
    // With no digit count, F and N give two decimals: 1.5 becomes 1.50. Plain G keeps seven
    // significant digits, so 1234567 stays whole while 12345678 turns to 1.234568E+07; small
    // values switch to an exponent between 0.0001 and 0.00001.
    const Case cases[] = {
        {1.0f, "F1", "1.0"},
        {1.05f, "F1", "1.1"},  // seven significant digits first: 1.050000, then half away from zero
        {-0.25f, "F1", "-0.3"},
        {2.5f, "F0", "3"},
        {-0.04f, "F1", "0.0"},  // no "-0.0"
        {0.0f, "F2", "0.00"},
        {9.99f, "F1", "10.0"},
        {0.001234f, "F5", "0.00123"},
        {123456.7f, "F2", "123456.70"},
        {1.5f, "F", "1.50"},
        {1234567.0f, "N0", "1,234,567"},
        {-1234.5f, "N1", "-1,234.5"},
        {999.0f, "N", "999.00"},
        {1.0f, "", "1"},
        {0.1f, "G", "0.1"},
        {-2.5f, "G", "-2.5"},
        {1234567.0f, "G", "1234567"},
        {12345678.0f, "G", "1.234568E+07"},
        {0.0001f, "G", "0.0001"},
        {0.00001f, "G", "1E-05"},
        {0.1f, "G9", "0.100000001"},
        {0.5f, "f3", "0.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " " << c.format);
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected);
    }
}

TEST(NumberFormat, SpecialValuesHaveNames) {
    // The precision has no effect on a value that is not finite.
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN(), "F2"), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity(), "F2"), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), "G"), "-Infinity");
}

TEST(NumberFormat, UnsupportedFormatsThrow) {
    // An unknown letter, text left over after the digits and a digit pattern must each throw, not
    // fall back to a default format.
    EXPECT_THROW((void)FormatNumber(1.0f, "X2"), engine::FormatException);
    EXPECT_THROW((void)FormatNumber(1.0f, "F2x"), engine::FormatException);
    EXPECT_THROW((void)FormatNumber(1.0f, "0.00"), engine::FormatException);
}
