/*
 * Parses enumeration text in two ways, typed by template argument and untyped through registry
 * metadata with a choice of case handling, and turns values back into text. One table feeds both
 * parsers where they must agree; separate tests cover where they part, in number range and in
 * ignoring case. A failed parse also writes zero to the output.
 */
#include "services/EnumUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using game::EnumUtils;

// The one-byte signed storage sets the number limits tested below, and the negative member shows
// that the sign survives.
enum class Layer : std::int8_t { Ground = 1, Water = 2, Sky = 4, Below = -8 };
// Two names differ only in case, so a search that ignores case has to choose between them.
enum class Casing { Mode = 1, MODE = 2, Other = 4 };
enum class Unregistered { Only = 1 };

const bool registered = [] {
    engine::TypeRegistry::RegisterEnum<Layer>(
        "ParseTest.Layer",
        {{"Ground", Layer::Ground}, {"Water", Layer::Water}, {"Sky", Layer::Sky}, {"Below", Layer::Below}})
        .Flags();
    engine::TypeRegistry::RegisterEnum<Casing>("ParseTest.Casing",
                                               {{"Mode", Casing::Mode}, {"MODE", Casing::MODE}, {"Other", Casing::Other}});
    return true;
}();

// Dereferences the lookup directly, so it depends on the registration above having run.
const engine::EnumInfo& LayerInfo() { return *engine::TypeRegistry::FindEnum(typeid(Layer)); }

// The value is what the output must hold afterwards, 0 on failure. Listed names are combined bit
// by bit: "Ground,Sky" is 1 | 4 = 5, while "Sky, Sky" stays 4. A number needs no matching member,
// so "7" is accepted, but an empty item in a list fails the whole text.
struct ParseCase {
    const char* text;
    bool ok;
    std::int64_t value;
};

// Cases where the typed and the untyped parser agree (case-sensitive).
constexpr ParseCase kCaseSensitive[] = {
    {"Water", true, 2},
    {"Ground,Sky", true, 5},
    {" Ground , Water ", true, 3},
    {"Sky, Sky", true, 4},
    {"Below", true, -8},
    {"7", true, 7},
    {"-3", true, -3},
    {"+4", true, 4},
    {"  12  ", true, 12},
    {"water", false, 0},
    {"Ground, water", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"Ground,", false, 0},
    {"Ground,,Sky", false, 0},
    {",Ground", false, 0},
    {"Ground|Sky", false, 0},
    {"Fire", false, 0},
    {"12abc", false, 0},
    {"1.5", false, 0},
    {"-", false, 0},
    {"+-1", false, 0},
    {"- 1", false, 0},
    {"300", false, 0},
    {"-129", false, 0},
};

TEST(EnumUtils, TypedParseFollowsThePlatformRules) {
    for (const ParseCase& c : kCaseSensitive) {
        SCOPED_TRACE(c.text);
        // Begins as Sky, so a failed parse that left the output alone would be noticed.
        Layer value = Layer::Sky;
        EXPECT_EQ(EnumUtils::TryParse(c.text, value), c.ok);
        EXPECT_EQ(static_cast<std::int64_t>(value), c.value);
    }
}

TEST(EnumUtils, UntypedParseAgreesWithTheTypedOneWhenCaseMatters) {
    for (const ParseCase& c : kCaseSensitive) {
        SCOPED_TRACE(c.text);
        std::int64_t value = 99;
        EXPECT_EQ(EnumUtils::TryParse(LayerInfo(), c.text, false, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(EnumUtils, NumbersMustFitTheStorageOfTheEnumeration) {
    // One byte of storage read either way: -128 to 255 for the untyped parser;
    // the typed one holds the underlying type's range (int8: -128 to 127).
    struct Case {
        const char* text;
        bool untyped;
        bool typed;
    };
    // 200 and 255 fit one unsigned byte but not int8, so only the untyped parser takes them; 256
    // and -129 fit neither reading.
    const Case cases[] = {{"-128", true, true}, {"127", true, true}, {"200", true, false}, {"255", true, false},
                          {"256", false, false}, {"-129", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int64_t raw = 0;
        Layer typed = Layer::Sky;
        EXPECT_EQ(EnumUtils::TryParse(LayerInfo(), c.text, false, raw), c.untyped);
        EXPECT_EQ(EnumUtils::TryParse(c.text, typed), c.typed);
    }
}

TEST(EnumUtils, IgnoringCaseMatchesNamesInAnyCasePreferringAnExactOne) {
    const engine::EnumInfo& casing = *engine::TypeRegistry::FindEnum(typeid(Casing));
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    // "MODE" finds its exact member, 2. "mode" has no exact match and takes the first registered
    // one, Mode = 1, so "other, MoDe" gives 4 | 1 = 5.
    const Case cases[] = {
        {"MODE", true, 2}, {"Mode", true, 1}, {"mode", true, 1}, {"other, MoDe", true, 5}, {"others", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int64_t value = 99;
        EXPECT_EQ(EnumUtils::TryParse(casing, c.text, true, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
    std::int64_t value = 0;
    EXPECT_TRUE(EnumUtils::TryParse(LayerInfo(), "ground, SKY", true, value));
    EXPECT_EQ(value, 5);
}

TEST(EnumUtils, TypedParseOfAnUnregisteredEnumerationFails) {
    Unregistered value = Unregistered::Only;
    EXPECT_FALSE(EnumUtils::TryParse("Only", value));
    // Without registration even a plain number is refused, and the output goes from 1 to 0.
    EXPECT_FALSE(EnumUtils::TryParse("1", value));
    EXPECT_EQ(value, Unregistered{});
}

TEST(EnumUtils, ToStringNamesTheMemberOrWritesTheNumber) {
    EXPECT_EQ(EnumUtils::ToString(Layer::Water), "Water");
    EXPECT_EQ(EnumUtils::ToString(Layer::Below), "Below");
    // 3 equals Ground | Water, but no single member has that value, so the number is written and
    // not a list of names.
    EXPECT_EQ(EnumUtils::ToString(static_cast<Layer>(3)), "3");
    EXPECT_EQ(EnumUtils::ToString(Unregistered::Only), "1");
}

}  // namespace
