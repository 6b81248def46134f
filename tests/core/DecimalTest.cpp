/*
 * Checks a decimal number type mostly through its text. Values come from floats, integers or
 * Parse, and results are compared as printed strings, so a lost digit or a stray trailing zero
 * shows at once. Rounding differs by operation: products and RoundToEven send ties to the even
 * digit, while Format sends them away from zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "services/CultureInfo.h"

namespace {

using game::Decimal;

// A failed parse is recorded without ending the test, and the value is returned anyway.
Decimal Parse(const char* text) {
    Decimal value;
    EXPECT_TRUE(Decimal::TryParse(text, value)) << text;
    return value;
}

TEST(DecimalTest, FloatsConvertAtSevenSignificantDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.75f, "0.75"},       {0.1f, "0.1"},         {1.0f / 3.0f, "0.3333333"}, {-2.5f, "-2.5"},
        {16777217.0f, "16777220"},  // the float is 16777216: seven digits, ties to even
        {1234567.5f, "1234568"},    // a tie at the seventh digit goes to the even digit
        {1234568.5f, "1234568"},    {3e-12f, "0"},     {0.0f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected) << c.value;
}

TEST(DecimalTest, ArithmeticIsExactAndProductsRoundToEven) {
    EXPECT_EQ((Parse("0.1") + Parse("0.2")).ToString(), "0.3");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through double would
    // start from ...992 and end at ...991.
    EXPECT_EQ((Decimal(9007199254740993LL) - Decimal(1)).ToString(), "9007199254740992");
    EXPECT_EQ((Decimal(9007199254740993LL) * Decimal::FromFloat(1.0f)).ToString(), "9007199254740993");
    EXPECT_EQ((Decimal(3) * Decimal::FromFloat(0.75f)).ToString(), "2.25");
    EXPECT_EQ((Parse("0.000000001") * Parse("0.5")).ToString(), "0");            // half a billionth: to even
    EXPECT_EQ((Parse("0.000000003") * Parse("0.5")).ToString(), "0.000000002");  // 1.5 billionths
    // The left operand, 10^20, is already beyond the range of a 64-bit integer.
    EXPECT_EQ((Parse("-100000000000000000000") * Parse("0.25")).ToString(), "-25000000000000000000");
    EXPECT_LT(Decimal(-1), Decimal(0));
}

TEST(DecimalTest, RoundingToEvenAndParsing) {
    struct Case {
        const char* value;
        const char* rounded;
    };
    // -2.5 is a tie and goes to the even -2, but -2.51 is past the half and goes to -3.
    const Case cases[] = {{"0.5", "0"}, {"1.5", "2"}, {"2.5", "2"}, {"2.25", "2"}, {"-2.5", "-2"}, {"-2.51", "-3"}};
    for (const Case& c : cases) EXPECT_EQ(Parse(c.value).RoundToEven().ToString(), c.rounded) << c.value;
    Decimal untouched(4);
    // Nine decimals parse above, ten do not. A failed parse must leave the target as it was.
    for (const char* bad : {"", "-", "1.", ".5", "1e3", "1.0000000001", "12a"}) {
        EXPECT_FALSE(Decimal::TryParse(bad, untouched)) << bad;
        EXPECT_EQ(untouched, Decimal(4));
    }
    EXPECT_EQ(Decimal(3000000000LL).RoundToEven().ToInt64(), 3000000000LL);
}

TEST(DecimalTest, FormatsInTheCulture) {
    const game::CultureInfo* german = game::CultureInfo::Find("de-DE");
    ASSERT_NE(german, nullptr);
    game::CultureInfo english;
    struct Case {
        const char* value;
        const char* format;
        const char* inEnglish;
        const char* inGerman;
    };
    // -1234.5 becomes -1,235 here, where rounding to even would give -1234. The unknown format X9
    // falls back to the plain number.
    const Case cases[] = {
        {"1234567.125", "N2", "1,234,567.13", "1.234.567,13"},  // half away from zero
        {"-1234.5", "N0", "-1,235", "-1.235"},
        {"1234.5", "F3", "1234.500", "1234,500"},
        {"1234.5", "", "1234.5", "1234,5"},
        {"0.25", "N", "0.25", "0,25"},
        {"7", "X9", "7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.format);
        EXPECT_EQ(Parse(c.value).Format(c.format, english), c.inEnglish);
        EXPECT_EQ(Parse(c.value).Format(c.format, *german), c.inGerman);
    }
}

}  // namespace
