/*
 * Compares the strings and numbers that the UiHelpers functions return with literal expected
 * values. The fixture writes a small English string resource, starts the content store and picks
 * the language, so the formatting tests run against known patterns. Texts set from code and the
 * store itself are reached through static calls and outlive a single test, so the fixture clears
 * the texts before and after each of its tests and shuts the store down at the end. The last two
 * tests need no string table and run without the fixture.
 */
#include <gtest/gtest.h>

#include "common/DeviceLocaleScope.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "gamedata/ItemDefinition.h"
#include "store/UiHelpers.h"
#include "vromi/VromiFont.h"

using game::UiHelpers;

namespace {

class UiHelpersTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The strings are written first so that they exist when the store starts and the language
        // is set. The entry only_other sits in the second table, where a lookup limited to Main
        // does not find it.
        assets.WriteResource("Text/en", R"(<Strings><Table name="Main">
            <Entry name="item_coins">Coins</Entry><Entry name="item_coins.plural">Many coins</Entry>
            <Entry name="ui_duration_minutes">{0} min</Entry><Entry name="ui_duration_hours">{0} h</Entry>
            <Entry name="ui_duration_hours_minutes">{0} h {1} min</Entry>
            <Entry name="ui_timespan_short">{0}{1:D2}:{2:D2}:{3:D2}</Entry>
            <Entry name="ui_timespan_long">{0}{1}d {2:D2}:{3:D2}:{4:D2}</Entry>
            <Entry name="ui_download_progress">{0:F1} of {1:F1} MB</Entry>
            <Entry name="ui_download_percent">({0}%)</Entry>
            </Table><Table name="Other"><Entry name="only_other">Elsewhere</Entry></Table></Strings>)");
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::set_Language("en");
        // Drops texts that an earlier test may have set from code, since those win over the table.
        UiHelpers::ClearTexts();
    }
    void TearDown() override {
        UiHelpers::ClearTexts();
        game::ContentStore::Shutdown();
    }

    TempAssets assets;
    // Built with the fixture, before SetUp runs, so the device locale is in place when the store
    // starts.
    DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
};

}  // namespace

TEST_F(UiHelpersTexts, LocalizeUsesTheMainTableElseTheKey) {
    // A key found only in the table Other counts as missing and comes back in brackets, while the
    // empty key gives an empty string and not a pair of brackets.
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {{"item_coins", "Coins"}, {"only_other", "[only_other]"}, {"missing", "[missing]"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(UiHelpers::Localize(c.key), c.expected);
    }
    // GetText leaves a missing text empty; the bracketed key is what Localize adds on top.
    EXPECT_EQ(UiHelpers::GetText("missing"), "");
    EXPECT_EQ(UiHelpers::LocalizePlural("item_coins"), "Many coins");
    // Without a variant text: the plain text, or the missing-text pattern.
    EXPECT_EQ(UiHelpers::LocalizeVariant("ui_duration_hours"), "{0} h");
    EXPECT_EQ(UiHelpers::LocalizeVariant("only_other"), "[only_other]");
    EXPECT_EQ(UiHelpers::LocalizeVariant(""), "");
}

TEST_F(UiHelpersTexts, TextsSetByCodeStandInForTheTable) {
    // The text set from code hides the table's entry without changing it, so Coins is back once
    // the texts are cleared.
    UiHelpers::SetText("item_coins", "Gold");
    EXPECT_EQ(UiHelpers::Localize("item_coins"), "Gold");
    UiHelpers::ClearTexts();
    EXPECT_EQ(UiHelpers::Localize("item_coins"), "Coins");
}

TEST_F(UiHelpersTexts, BeforeTheContentStoreMissingTextsAreEmpty) {
    // TearDown shuts the store down once more after this, so Shutdown has to accept a store that
    // is already closed.
    game::ContentStore::Shutdown();
    EXPECT_EQ(UiHelpers::GetText("item_coins"), "");
    EXPECT_EQ(UiHelpers::Localize("item_coins"), "[item_coins]");
}

TEST_F(UiHelpersTexts, DurationsPickTheirPattern) {
    // Minutes are cut, not rounded: 59 * 60 + 59.9 = 3599.9 seconds give 59 min. A remainder of
    // zero minutes selects the hours-only pattern, so 120 minutes give 2 h and 150 give 2 h 30
    // min.
    const struct {
        const char* name;
        game::TimeSpan span;
        const char* expected;
    } cases[] = {
        {"just under an hour", game::TimeSpan::FromSeconds(59 * 60 + 59.9), "59 min"},
        {"whole hours", game::TimeSpan::FromMinutes(120), "2 h"},
        {"hours and minutes", game::TimeSpan::FromMinutes(150), "2 h 30 min"},
        {"nothing", game::TimeSpan{}, "0 min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiHelpers::FormatDuration(c.span), c.expected);
    }
    // The long pattern starts at exactly one day: 86399 seconds still use the short one, 86400 the
    // one with a day count. The second argument fills {0} at the front and may be empty.
    EXPECT_EQ(UiHelpers::FormatTimeSpan(game::TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59), "T-"), "T-23:59:59");
    EXPECT_EQ(UiHelpers::FormatTimeSpan(game::TimeSpan::FromSeconds(24 * 3600), ""), "1d 00:00:00");
}

TEST_F(UiHelpersTexts, DurationWithoutPatternIsTheSpansOwnText) {
    game::ContentStore::Shutdown();
    // The fallback puts days before a dot, and only when there are any: 26 * 3600 + 30 seconds are
    // 1 day, 2 hours and 30 seconds.
    EXPECT_EQ(UiHelpers::FormatDuration(game::TimeSpan::FromSeconds(90)), "00:01:30");
    EXPECT_EQ(UiHelpers::FormatDuration(game::TimeSpan::FromSeconds(26 * 3600 + 30)), "1.02:00:30");
}

TEST_F(UiHelpersTexts, PricesNumbersAndProgress) {
    game::ItemDefinition gold;
    gold.set_Id("gold");
    // The texts are computed while this table is built, before the loop. A positive bonus takes
    // the first colour and a negative one the second, written as hex in front of the number; a
    // bonus of zero leaves the plain number.
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"price", UiHelpers::FormatPrice(250, &gold), "@250gold"},
        {"price without currency", UiHelpers::FormatPrice(250, nullptr), ""},
        {"amount in thousands", UiHelpers::FormatAmount(12500, "gold"), "@12,500gold"},
        {"amount without id", UiHelpers::FormatAmount(5, ""), ""},
        {"whole number", UiHelpers::FormatNumber(3.0f), "3"},
        {"fraction", UiHelpers::FormatNumber(2.5f), "2.5"},
        {"stat without bonus", UiHelpers::FormatStatWithBonus(3.0f, 0.0f, {0, 1, 0, 1}, {1, 0, 0, 1}), "3"},
        {"stat with bonus", UiHelpers::FormatStatWithBonus(3.0f, 2.5f, {0, 1, 0, 1}, {1, 0, 0, 1}), "[00FF00]3+2.5[-]"},
        {"stat with malus", UiHelpers::FormatStatWithBonus(3.0f, -1.0f, {0, 1, 0, 1}, {1, 0, 0, 1}), "[FF0000]3-1[-]"},
        {"progress", UiHelpers::FormatDownloadProgress(1048576, 0.5f), "0.5 of 1.0 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST_F(UiHelpersTexts, TheDownloadLineShowsTheWholePercentageAndTheTimeLeft) {
    // The amount is rounded but the percentage is cut: 0.999 of 2 MB is 1.998, shown as 2.0, next
    // to 99%. A time left of zero or less adds no time text and no trailing space.
    const struct {
        const char* name;
        float fraction;
        float secondsLeft;
        const char* expected;
    } cases[] = {
        {"half, two minutes left", 0.5f, 150.0f, "1.0 of 2.0 MB (50%) 2 min"},
        {"cut down, no time known", 0.999f, 0.0f, "2.0 of 2.0 MB (99%)"},
        {"done", 1.0f, -1.0f, "2.0 of 2.0 MB (100%)"},
        {"nothing yet", 0.0f, 0.0f, "0.0 of 2.0 MB (0%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiHelpers::FormatDownloadProgress(2 * 1048576, c.fraction, c.secondsLeft), c.expected);
    }
}

TEST(UiHelpers, FilterKeepsTheCharactersOfTheMap) {
    EXPECT_EQ(UiHelpers::FilterToCharacterMap(nullptr, nullptr), "");
    EXPECT_EQ(UiHelpers::FilterToCharacterMap("Abc", nullptr), "Abc");
    game::VromiFont font("missing_font", false, false);
    // Empties the map so that it holds just the three characters added next, keyed by their 16-bit
    // code.
    font.glyphs.clear();
    for (char16_t c : {u'A', u'c', u'\u00E9'}) font.glyphs[static_cast<std::uint16_t>(c)] = {};
    EXPECT_EQ(UiHelpers::FilterToCharacterMap(nullptr, &font), "");
    // The text is matched by character, not by byte: the two bytes C3 A9 are the one character
    // U+00E9 and stay together, while b, the space, a, f and the exclamation mark are dropped.
    EXPECT_EQ(UiHelpers::FilterToCharacterMap("Abc caf\xC3\xA9!", &font), "Acc\xC3\xA9");
}

TEST(UiHelpers, ViewAnglesAreClamped) {
    // The inputs are 0.25 apart and the angles 10 degrees apart, so the middle input gives the
    // middle angle.
    EXPECT_FLOAT_EQ(UiHelpers::RemapToViewAngle(0.4f), 35.0f);
    EXPECT_FLOAT_EQ(UiHelpers::RemapToViewAngle(0.65f), 45.0f);
    EXPECT_FLOAT_EQ(UiHelpers::RemapToViewAngle(0.9f), 55.0f);
}
