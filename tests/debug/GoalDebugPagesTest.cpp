/*
 * Drives the goal debug pages as a user would, by toggling options and then looking at the page
 * shown and at the player profile. The page button opens a list of locations, a location opens its
 * goals, and the goal options change the profile. Options are addressed by index, with the way
 * back at 0, so the tests depend on the order in which a page is built.
 */
#include "debug/GoalDebugPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DebugPageFixture.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "profile/PlayerProfile.h"

namespace {

using game::DebugOption;
using game::DebugOptionBool;
using game::DebugOptionGroup;
using game::GoalDebugPages;

class GoalDebugPagesTest : public DebugPageFixture {
protected:
    void SetUp() override {
        DebugPageFixture::SetUp();
        // Plains has goals and forest has none, while marsh is hidden and tundra is in group 0, so
        // those two must not be listed.
        LoadTables({{"Locations", "LocationDefinition",
                     {{{"id", "plains"}, {"group", "1"}},
                      {{"id", "forest"}, {"group", "1"}},
                      {{"id", "marsh"}, {"group", "1"}, {"hidden", "true"}},
                      {{"id", "tundra"}, {"group", "0"}}}},
                    {"Goals", "GoalDefinition",
                     {{{"id", "g1"}, {"groupId", "plains"}}, {{"id", "g2"}, {"groupId", "plains"}}}}});
        // Done before the list is opened, so that plains is marked as unlocked and forest as
        // locked.
        profile.OpenLocationName("plains");
        ShowMenu();
    }
    static DebugOptionBool& At(DebugOptionGroup& page, int index) {
        // A cast to a reference throws if the option is of another kind, so a wrong index ends the
        // test at once.
        return dynamic_cast<DebugOptionBool&>(page.GetOption(index));
    }
    const game::GoalDefinition* Goal(const char* id) const {
        for (const auto& goal : *game::GameDatabase::get_Instance().GetGoalGroup("plains"))
            if (goal->GetId() == id) return goal.get();
        return nullptr;
    }
};

TEST_F(GoalDebugPagesTest, TheTopPageListsGroupOneWithItsMarkers) {
    GoalDebugPages::get_PageButton().Toggle();
    EXPECT_EQ(Names(Shown()), (std::vector<std::string>{GoalDebugPages::kBackName, "plains [unlocked]",
                                                        "forest [locked] (no goals)"}));
    At(Shown(), 2).Toggle();
    EXPECT_EQ(Names(Shown()).size(), 3u) << "a location without goals opens nothing";
}

TEST_F(GoalDebugPagesTest, GoalsAreCompletedAndUncompletedFromTheirOptions) {
    GoalDebugPages::get_PageButton().Toggle();
    At(Shown(), 1).Toggle();
    DebugOptionGroup& page = Shown();
    // Back, complete all, g1 and g2, in that order.
    ASSERT_EQ(page.get_Count(), 4);
    DebugOptionBool& first = At(page, 2);
    EXPECT_FALSE(first.get_BoolValue());
    first.Toggle();
    EXPECT_TRUE(profile.IsGoalCompleted(Goal("g1")));
    // A single goal renames its option in place, so the reference stays usable for the second
    // toggle.
    EXPECT_EQ(first.get_Name(), std::string("Goal g1") + GoalDebugPages::kCompletedSuffix);
    first.Toggle();
    EXPECT_FALSE(profile.IsGoalCompleted(Goal("g1")));
    EXPECT_EQ(first.get_Name(), "Goal g1");

    At(page, 1).Toggle();  // complete all
    EXPECT_TRUE(profile.IsGoalCompleted(Goal("g1")));
    EXPECT_TRUE(profile.IsGoalCompleted(Goal("g2")));
    // Completing all goals shows a new page, so the option is fetched through Shown() again and
    // not through page.
    EXPECT_TRUE(At(Shown(), 3).get_BoolValue()) << "the page is shown again from the new state";

    // Again on a page whose goals are all complete: the profile stays as it was.
    DebugOptionGroup* completed = &Shown();
    // Cleared so that a set flag could only come from the toggle that follows.
    profile.set_IsDirty(false);
    At(*completed, 1).Toggle();
    EXPECT_EQ(profile.get_CompletedGoalCount(), 2);
    EXPECT_FALSE(profile.get_IsDirty());
    EXPECT_NE(&Shown(), completed) << "the page is built and shown again";
    EXPECT_EQ(Names(Shown()).size(), 4u);
    At(Shown(), 0).Toggle();
    // Back, plains and forest.
    EXPECT_EQ(Shown().get_Count(), 3) << "back leads to the locations";
}

}  // namespace
