/*
 * Checks culture-dependent upper and lower casing, first on UTF-8 strings from a table and then on
 * single code points. The table is a chain: the text is raised, and the table's own upper column,
 * not the original text, is then lowered. The sweep calls the char32_t overloads across the basic
 * plane and checks only where the results land, not which letters they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TextCase.h"

namespace {

using game::TextCase;

TEST(TextCaseTest, LettersMapOneToOneByTheCulture) {
    struct Case {
        const char* culture;
        const char* text;
        const char* upper;
        const char* lower;
    };
    // A literal is split where the letter after an escape is itself a hex digit: "\x9Fe" would be
    // read as one longer escape.
    const Case cases[] = {
        {"en-US", "Play 42!", "PLAY 42!", "play 42!"},
        {"fr-FR", "\xC3\xA9t\xC3\xA9 \xC3\xBF", "\xC3\x89T\xC3\x89 \xC5\xB8", "\xC3\xA9t\xC3\xA9 \xC3\xBF"},  // été ÿ
        {"de-DE", "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", "stra\xC3\x9F" "e"},  // ß has no one-letter capital
        {"pl-PL", "\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\x93" "D\xC5\xB9", "\xC5\x82\xC3\xB3" "d\xC5\xBA"},  // łódź
        {"ru-RU", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91", "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x81",
         "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91"},  // привет ё
        {"el-GR", "\xCF\x83\xCE\xBF\xCF\x82", "\xCE\xA3\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x83"},  // σος, back as σοσ
        {"en-US", "i\xC4\xB1", "II", "ii"},                           // iı
        {"tr-TR", "i\xC4\xB1", "\xC4\xB0I", "i\xC4\xB1"},                     // iı -> İI
        {"tr-TR", "I\xC4\xB0", "I\xC4\xB0", "\xC4\xB1i"},                     // Iİ -> ıi
        {"az-Latn-AZ", "i", "\xC4\xB0", "i"},
        {"en-US", "\xE6\x97\xA5\xF0\x9F\x98\x80", "\xE6\x97\xA5\xF0\x9F\x98\x80", "\xE6\x97\xA5\xF0\x9F\x98\x80"},
        {"en-US", "a\xFF" "b\xC3", "A\xFF" "B\xC3", "a\xFF" "b\xC3"},  // malformed bytes pass through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.text);
        EXPECT_EQ(TextCase::ToUpper(c.text, c.culture), c.upper);
        // Lowering starts from the capitals, so what raising loses stays lost: iı in en-US becomes
        // II and comes back as ii.
        EXPECT_EQ(TextCase::ToLower(c.upper, c.culture), c.lower);
    }
}

TEST(TextCaseTest, EveryBasicPlaneCharacterMapsToOneCharacter) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogate values are halves of a UTF-16 pair, not characters, so they are no valid input
        // here and no valid result below.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        for (const char* culture : {"en-US", "tr-TR"}) {
            const char32_t upper = TextCase::ToUpper(c, culture);
            const char32_t lower = TextCase::ToLower(c, culture);
            ASSERT_LT(upper, 0x10000u) << static_cast<unsigned>(c);
            ASSERT_LT(lower, 0x10000u) << static_cast<unsigned>(c);
            ASSERT_FALSE(upper >= 0xD800 && upper <= 0xDFFF) << static_cast<unsigned>(c);
            ASSERT_FALSE(lower >= 0xD800 && lower <= 0xDFFF) << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
