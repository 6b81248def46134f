/*
 * Checks the conversions between hit-zone names and integer codes: text to code, code back to
 * name, which codes show an effect, and which codes fold into a parent. Text that names nothing
 * yields 13, a code that also has a name of its own, so a caller of the text lookup gets a usable
 * code for every input listed here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "actors/HitZoneNames.h"

namespace game {
namespace {

// Case is ignored but blanks are not trimmed, so "Body " misses. A lone "s" has an empty stem and
// misses too.
TEST(HitZoneNamesTest, ZoneNamesGiveTheirCodes) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"Body", 0},   {"gut", 1},     {"HEAD", 2},  {"Brain", 9},   {"Ear", 12},
        {"Legs", 4},   // the stem of a suffixed name
        {"Lungs", 7},  // the stem names nothing: the whole text
        {"Ears", 12},  {"Heads", 2},   {"Tails", 11},
        {"", 13},      {"Wing", 13},   {"s", 13},    {"Bod", 13},    {"Body ", 13},
        {"0", 0},      {"12", 12},     {"13", 13},   {"14", 13},     {"-1", 13},  // numbers name their members
    };
    for (const Case& c : cases) EXPECT_EQ(HitZoneNames::ZoneCodeOf(c.name), c.code) << c.name;
}

// ParseEnum takes the text as it stands, so "Legs" fails there, while ParseZoneName also tries the
// stem.
TEST(HitZoneNamesTest, ParsingNamesTheMembers) {
    EXPECT_EQ(HitZoneNames::ParseEnum<HitZone>("heart"), HitZone::Heart);
    EXPECT_EQ(HitZoneNames::ParseEnum<HitZone>("Legs"), std::nullopt);
    EXPECT_EQ(HitZoneNames::ParseZoneName<HitZone>("Legs"), HitZone::Leg);
    EXPECT_EQ(HitZoneNames::ParseZoneName<HitZone>(""), std::nullopt);
    // every member's own name parses back to it
    for (int code = 0; code <= HitZoneNames::kNoZone; ++code)
        EXPECT_EQ(HitZoneNames::ZoneCodeOf(HitZoneNames::NameOf(code)), code) << code;
    EXPECT_EQ(HitZoneNames::NameOf(14), "");
    EXPECT_EQ(HitZoneNames::NameOf(-1), "");
}

TEST(HitZoneNamesTest, OnlyZoneEightOfTheOrgansShowsItsEffect) {
    // Starts and stops one past the named codes; the effect is hidden for 6, 7 and 9 alone.
    for (int code = -1; code <= 14; ++code) {
        const bool shown = code < 6 || code > 9 || code == 8;
        EXPECT_EQ(HitZoneNames::IsZoneEffectShown(code), shown) << code;
    }
}

TEST(HitZoneNamesTest, SubZonesFoldIntoTheirParents) {
    // Indexed by code: 5 and 9 fold into 2, and 6, 7 and 8 into 0.
    const int expected[] = {0, 1, 2, 3, 4, 2, 0, 0, 0, 2, 10, 11, 12, 13};
    for (int code = 0; code <= 13; ++code) EXPECT_EQ(HitZoneNames::NormaliseZone(code), expected[code]) << code;
    // A negative code passes through unchanged.
    EXPECT_EQ(HitZoneNames::NormaliseZone(-3), -3);
}

}  // namespace
}  // namespace game
