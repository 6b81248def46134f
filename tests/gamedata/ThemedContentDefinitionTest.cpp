/*
 * Checks when a themed record counts as complete, which themes it matches and when it is active.
 * Refresh works out completeness and fills in a missing kind, so the tests call it after the
 * setters and before the checks. Being active takes both a complete record and a matching theme,
 * which is either passed in or taken from the shared game state.
 */
#include "gamedata/ThemedContentDefinition.h"

#include <gtest/gtest.h>

#include <string>

#include "missions/GameState.h"

namespace {

using game::ThemedContentDefinition;

TEST(ThemedContentDefinition, RefreshMarksCompleteOnlyWithBothAssetNamesAndFillsTheKind) {
    const struct {
        const char* first;
        const char* second;
        const char* kind;
        bool complete;
        const char* expectedKind;
    } cases[] = {
        {"pen_a", "pen_b", "", true, ThemedContentDefinition::kDefaultKindName},
        {"pen_a", "", "Fence", false, "Fence"},
        {"", "pen_b", "", false, ThemedContentDefinition::kDefaultKindName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.second);
        ThemedContentDefinition record;
        record.set_FirstAssetName(c.first);
        record.set_SecondAssetName(c.second);
        record.set_KindName(c.kind);
        record.Refresh();
        EXPECT_EQ(record.get_IsComplete(), c.complete);
        EXPECT_EQ(record.get_KindName(), c.expectedKind);
    }
}

// An empty theme on the record matches whatever is current. A set theme needs the whole name:
// winter matches neither winters nor an empty current theme.
TEST(ThemedContentDefinition, ThemeMatchesTheCurrentThemeIgnoringCase) {
    const struct {
        const char* theme;
        const char* current;
        bool matches;
    } cases[] = {
        {"", "", true},           {"", "winter", true},       {"Winter", "winter", true},
        {"winter", "", false},    {"winter", "summer", false}, {"winter", "winters", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " vs " + c.current);
        ThemedContentDefinition record;
        record.set_FirstAssetName("pen_a");
        record.set_SecondAssetName("pen_b");
        record.set_Theme(c.theme);
        record.Refresh();
        EXPECT_EQ(record.MatchesTheme(c.current), c.matches);
        EXPECT_EQ(record.IsActive(c.current), c.matches);
    }
}

TEST(ThemedContentDefinition, TheGameStatesThemeDecidesWithoutAnArgument) {
    ThemedContentDefinition record;
    record.set_FirstAssetName("pen_a");
    record.set_SecondAssetName("pen_b");
    record.set_Theme("Winter");
    record.Refresh();
    game::GameState& state = game::GameState::get_Instance();
    // The state is a singleton that outlives the test, so the theme is set explicitly before the
    // first check and cleared again at the end.
    state.set_ThemeName("");
    EXPECT_FALSE(record.IsActive());
    state.set_ThemeName("winter");
    EXPECT_TRUE(record.IsActive());
    state.set_ThemeName("");
}

TEST(ThemedContentDefinition, IncompleteRecordIsNeverActive) {
    ThemedContentDefinition record;
    record.set_FirstAssetName("pen_a");
    record.Refresh();
    // Without a theme the record matches winter, so the missing second asset name alone keeps it
    // inactive.
    EXPECT_TRUE(record.MatchesTheme("winter"));
    EXPECT_FALSE(record.IsActive("winter"));
}

}  // namespace
