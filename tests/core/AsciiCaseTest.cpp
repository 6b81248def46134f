/*
 * Checks that the case-insensitive text helpers fold the letters A to Z and leave other bytes
 * alone, UTF-8 sequences included.
 */
#include "core/AsciiCase.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // '[' and '{' are 0x20 apart, just like 'A' and 'a', and so are the last bytes of the two
    // accented letters (0x89 and 0xA9). Folding by flipping that bit alone would wrongly match
    // them.
    const Case cases[] = {
        {"Bundle.PNG", "bundle.png", true}, {"", "", true},          {"abc", "abcd", false},
        {"[", "{", false},                  {"\xC3\x89t\xC3\xA9", "\xC3\x89T\xC3\xA9", true},
        {"\xC3\x89", "\xC3\xA9", false},    {"a_1", "A_1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(game::EqualsIgnoringCase(c.a, c.b), c.equal);
    }
    EXPECT_EQ(game::ToLowerAscii("MiXeD-Case_\xC3\x89"), "mixed-case_\xC3\x89");
}

TEST(AsciiCase, SuffixAndContainment) {
    EXPECT_TRUE(game::EndsWithIgnoringCase("Guns/Rifle.Prefab", ".prefab"));
    EXPECT_TRUE(game::EndsWithIgnoringCase("x", ""));
    // A suffix longer than the text is simply no match.
    EXPECT_FALSE(game::EndsWithIgnoringCase("png", ".png"));
    EXPECT_FALSE(game::EndsWithIgnoringCase("a.png.meta", ".png"));
    EXPECT_TRUE(game::ContainsIgnoringCase("Connection RESET by peer", "connection reset"));
    EXPECT_FALSE(game::ContainsIgnoringCase("timeout", "reset"));
}

}  // namespace
