/*
 * Tests the debug page that brings a profile up to a chosen progress preset. Pressing the page
 * button builds the page with one button per preset; pressing a preset raises balances and level,
 * completes missions unless the preset keeps them, and returns to the default group.
 * CompleteMissionsUpTo and CompleteLocationGoals are also called directly to reach their limits.
 * All tests share the small database and the profile that SetUp prepares, and they judge the
 * outcome by what the profile holds afterwards.
 */
#include "debug/ProgressPresetPage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "debug/DebugMenu.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ProgressPresetDefinition.h"
#include "profile/PlayerProfile.h"

namespace {

using game::DebugOptionBool;
using game::DebugOptionGroup;
using game::ProgressPresetPage;

// Registering itself in Awake is all this menu does on creation; the tests need it to see which
// group is shown.
class ShownMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

// Three locations of the mission group; the first holds missions m1 and m2,
// the second m3. Completing a mission unlocks nothing here, so the first
// location's missions are all a preset can complete while the second stays locked.
class ProgressPresetPageTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        // A mission reaches its location in two steps: locationKey names a record, and the
        // record's sceneName names the location, so m1 goes through rec_one to l_one. The location
        // g_one is in group 1 and serves the goal test. The preset b_start is listed before a_keep
        // so that a sorted page differs from the data order.
        LoadDatabase({{"Locations",
                       "LocationDefinition",
                       {{{"id", "l_one"}, {"group", "0"}}, {{"id", "l_two"}, {"group", "0"}},
                        {{"id", "l_three"}, {"group", "0"}}, {{"id", "g_one"}, {"group", "1"}}}},
                      {"LocationRecords",
                       "MissionLocationDefinition",
                       {{{"id", "rec_one"}, {"sceneName", "l_one"}}, {{"id", "rec_two"}, {"sceneName", "l_two"}}}},
                      {"Missions",
                       "MissionDefinition",
                       {{{"id", "m1"}, {"locationKey", "rec_one"}},
                        {{"id", "m2"}, {"locationKey", "rec_one"}},
                        {{"id", "m3"}, {"locationKey", "rec_two"}}}},
                      {"Goals", "GoalDefinition", {{{"id", "goal_a"}, {"groupId", "g_one"}}}},
                      {"Items", "ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}}}},
                      {"PlayerLevels",
                       "PlayerLevelDefinition",
                       {{{"id", "2"}, {"level", "2"}, {"requiredExperience", "100"}},
                        {{"id", "3"}, {"level", "3"}, {"requiredExperience", "300"}}}},
                      {"ProgressPresets",
                       "ProgressPresetDefinition",
                       {{{"id", "b_start"}, {"locationCount", "3"}, {"playerLevel", "3"}, {"currencyA", "coins"},
                         {"amountA", "500"}, {"currencyB", "gems"}, {"amountB", "5"}},
                        {{"id", "a_keep"}, {"keepMissions", "1"}, {"locationCount", "3"}, {"playerLevel", "1"}}}}});
        BootRoot();
        root->get_MissionSession()->Init();
        profile = root->get_Profile();
        ASSERT_NE(profile, nullptr);
        profile->SetLocationNameFlag("l_one", true);
        profile->AddId("rec_one");  // the first location's missions are within reach
        // Starting from a cleared flag means that a flag found set later comes from the test's own
        // action.
        profile->SetProgressFlag(false);
        menu = engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
    }
    [[nodiscard]] bool Holds(const char* id) const { return profile->ContainsId(id); }
    // A preset button can be found only by its full label, amounts included. A missing name
    // throws, as there is nothing to refer to.
    static DebugOptionBool& Button(DebugOptionGroup& page, const std::string& name) {
        for (int i = 0; i < page.get_Count(); ++i)
            if (page.GetOption(i).get_Name() == name) return dynamic_cast<DebugOptionBool&>(page.GetOption(i));
        throw std::runtime_error("no button " + name);
    }

    // Both pointers are borrowed, the profile from the root and the menu from its object, and both
    // are set anew in SetUp.
    game::PlayerProfile* profile = nullptr;
    ShownMenu* menu = nullptr;
};

TEST_F(ProgressPresetPageTest, ThePageListsThePresetsByNameOnceAndReusesItsGroup) {
    // The second argument makes SetValue run the option's callback, so this line is a press of the
    // button. The page instance must exist after it.
    ProgressPresetPage::get_PageButton().SetValue(true, true);
    ASSERT_TRUE(ProgressPresetPage::get_Exists());
    DebugOptionGroup* page = ProgressPresetPage::get_Instance()->get_PageGroup();
    ASSERT_EQ(menu->get_CurrentGroup(), page);
    std::vector<std::string> names;
    for (int i = 0; i < page->get_Count(); ++i) names.push_back(page->GetOption(i).get_Name());
    // A label is the id and level followed by the currencies. The preset a_keep names none and
    // ends after its level; it comes before b_start although the data has them the other way
    // round.
    EXPECT_EQ(names, (std::vector<std::string>{ProgressPresetPage::kBackName, "a_keep - level 1",
                                               "b_start - level 3, coins 500, gems 5"}));
    ProgressPresetPage::get_PageButton().SetValue(true, true);
    EXPECT_EQ(ProgressPresetPage::get_Instance()->get_PageGroup(), page);
    // Still three after the second press, so the presets were not added again to the reused group.
    EXPECT_EQ(page->get_Count(), 3);
    Button(*page, ProgressPresetPage::kBackName).SetValue(true, true);
    EXPECT_EQ(menu->get_CurrentGroup(), &DebugOptionGroup::get_Default());
}

TEST_F(ProgressPresetPageTest, APresetRaisesBalancesAndLevelAndCompletesTheReachableMissions) {
    profile->get_Wallet().AddWithReason("gems", 9, 3, 0);  // already above the preset's 5
    profile->get_Wallet().AddWithReason("coins", 200, 3, 0);
    ProgressPresetPage::get_PageButton().SetValue(true, true);
    DebugOptionGroup& page = *ProgressPresetPage::get_Instance()->get_PageGroup();
    Button(page, "b_start - level 3, coins 500, gems 5").SetValue(true, true);
    EXPECT_EQ(menu->get_CurrentGroup(), &DebugOptionGroup::get_Default());
    // Amounts are levels to reach, not gifts: coins go from 200 to 500, not to 700, and gems stay
    // at 9 because the preset asks for just 5.
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), 500);
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), 9);
    EXPECT_EQ(profile->get_Level(), 3);
    // Level 3 requires 300 experience in the table, so the experience has to be raised along with
    // the level.
    EXPECT_GE(profile->get_Experience().get_Experience(), 300);
    // Both open missions of the first location; the second location stays locked.
    EXPECT_TRUE(Holds("m1"));
    EXPECT_TRUE(Holds("m2"));
    EXPECT_FALSE(Holds("m3"));
    // The flag is set although l_two stayed locked: running out of missions to complete ends the
    // loop in the normal way.
    EXPECT_TRUE(profile->get_ProgressFlag());

    // A preset that keeps the missions, with a lower level, changes neither.
    profile->SetProgressFlag(false);
    Button(page, "a_keep - level 1").SetValue(true, true);
    EXPECT_EQ(profile->get_Level(), 3);
    // The flag was cleared just before, so it would be set again if the mission loop had run for
    // this preset.
    EXPECT_FALSE(profile->get_ProgressFlag());
}

TEST_F(ProgressPresetPageTest, TheMissionLoopStopsAtTheEndOfTheListsWithOrWithoutTheFlag) {
    // The location l_one is open from SetUp. With a count of 1 there is no further location to
    // unlock, and with all three open no mission has to be completed for one. A count of 5 runs
    // past the three locations of the group and ends without the flag.
    struct Case {
        const char* what;
        int count;
        bool unlockAll;
        bool flag;
        bool completes;
    } cases[] = {
        {"one location or none: nothing to complete, the flag still set", 1, false, true, false},
        {"the locations run out before the count: no flag", 5, true, false, false},
        {"all counted locations unlocked: the flag", 3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile->SetProgressFlag(false);
        // The locks are written in both directions for each case, so what the previous case opened
        // does not leak into the next.
        for (const char* id : {"l_two", "l_three"}) profile->SetLocationNameFlag(id, c.unlockAll);
        ProgressPresetPage::CompleteMissionsUpTo(c.count);
        EXPECT_EQ(profile->get_ProgressFlag(), c.flag);
        // The mission m1 is within reach all the time, so its staying open shows that missions are
        // completed only on the way to a locked location.
        EXPECT_EQ(Holds("m1"), c.completes);
    }
}

TEST_F(ProgressPresetPageTest, ACompletionThatUnlocksTheNextLocationTakesTheLoopOnToItsMissions) {
    // m2 unlocks the second location, whose mission m3 is within reach.
    game::MissionDefinition* m2 = game::GameDatabase::get_Instance().GetMission("m2");
    ASSERT_NE(m2, nullptr);
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::MissionDefinition>();
    // The value is a record id, while the checks below use the location id: rec_two leads to l_two
    // through its sceneName. The field is written through its type information on the loaded
    // definition, so the other tests keep an m2 that unlocks nothing.
    type.FindField("idList1")->Set<std::string>(m2, type, "rec_two");
    // Holding the record id puts m3 within reach, as rec_one does for the first location;
    // unlocking l_two alone is a separate condition.
    profile->AddId("rec_two");
    ASSERT_FALSE(profile->GetIdFlag("l_two"));
    // With l_two locked, the loop completes m1 and m2, and m2 opens it. The next locked location
    // is l_three, so m3 is completed too. That unlocks nothing further, and the loop ends with
    // l_three locked and the flag set.
    ProgressPresetPage::CompleteMissionsUpTo(3);
    EXPECT_TRUE(Holds("m1"));
    EXPECT_TRUE(Holds("m2"));
    EXPECT_TRUE(profile->GetIdFlag("l_two")) << "unlocked by m2";
    EXPECT_TRUE(Holds("m3")) << "the open mission of the newly unlocked location";
    EXPECT_FALSE(profile->GetIdFlag("l_three"));
    EXPECT_TRUE(profile->get_ProgressFlag());
}

TEST_F(ProgressPresetPageTest, AnOptionWithoutAPresetStopsBeforeAnyChange) {
    DebugOptionGroup page;
    // This option carries a string where OnPreset expects a preset. It joins a local group that is
    // declared first and therefore outlives it.
    DebugOptionBool stray(page, "stray", false, &ProgressPresetPage::OnPreset, std::string("not a preset"),
                          engine::Color::white);
    profile->get_Wallet().AddWithReason("coins", 10, 3, 0);
    EXPECT_THROW(stray.SetValue(true, true), engine::InvalidCastException);
    // The unchanged balance and the open mission show that the cast fails before any part of a
    // preset is applied.
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), 10);
    EXPECT_FALSE(Holds("m1"));
}

TEST_F(ProgressPresetPageTest, LocationGoalsAreCompletedByOneBasedPosition) {
    // Only g_one is in the goal group, so position 2 lies past the end and must do nothing.
    ProgressPresetPage::CompleteLocationGoals(2);  // no second location in the goal group
    const game::GoalDefinition* goal = game::GameDatabase::get_Instance().GetGoal("goal_a");
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(profile->IsGoalCompleted(goal));
    // Position 1 is g_one itself, the groupId of goal_a; counting from zero would have missed it
    // here.
    ProgressPresetPage::CompleteLocationGoals(1);
    EXPECT_TRUE(profile->IsGoalCompleted(goal));
}

}  // namespace
