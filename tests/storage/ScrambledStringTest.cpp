/*
 * Pins down how ScrambledString turns text into shifted UTF-16 units and back, and which shifts a
 * key can yield. The expected values are built from kModulus, so they follow a change of it within
 * the range the second test asserts.
 */
#include "storage/ScrambledString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using game::Ser::ScrambledString;

TEST(ScrambledString, RotatesOnlyPrintableAsciiAndRestoresTheText) {
    const std::string plain = "Az ~!\u00e9";
    ScrambledString text(plain, false);
    const std::u16string& scrambled = text.get_Scrambled();
    ASSERT_EQ(6u, scrambled.size());
    const std::int32_t m = ScrambledString::kModulus;
    EXPECT_EQ(u'A' + m, scrambled[0]);
    // 'z' - 32 is 90, so a shift of 5 or more wraps past '~' and starts again at the space.
    EXPECT_EQ(32 + ('z' - 32 + m) % 95, scrambled[1]);
    EXPECT_EQ(u' ' + m, scrambled[2]);
    EXPECT_EQ(32 + ('~' - 32 + m) % 95, scrambled[3]);
    EXPECT_EQ(u'\u00e9', scrambled[5]);
    EXPECT_EQ(plain, text.get_Value());
    EXPECT_EQ(plain, text.ToString());
}

TEST(ScrambledString, ShiftStaysBetweenOneAndTwiceTheModulusLessOne) {
    const std::int32_t m = ScrambledString::kModulus;
    ASSERT_GE(m, 1);
    ASSERT_LE(m, 47);  // so that the shift never reaches 95
    struct Case {
        std::int32_t key;
        std::int32_t low;
        std::int32_t high;
    };
    // The cases fit m + key % m, where the remainder keeps its sign in C++: -1 gives m - 1.
    const Case cases[] = {
        {0, m, m},           {m * 5, m, m},      {-1, m - 1, m - 1}, {INT_MIN, 1, m},
        {INT_MAX, m, 2 * m - 1}, {-m * 3, m, m}, {1, m + 1, m + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::int32_t shift = ScrambledString::ShiftForKey(c.key);
        EXPECT_GE(shift, c.low);
        EXPECT_LE(shift, c.high);
        EXPECT_GE(shift, 1);
        EXPECT_LT(shift, 95);
    }
}
