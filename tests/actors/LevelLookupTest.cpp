/*
 * Looks up points by name in the fixture's level through the static functions of ActorPathPlanner
 * and checks both what they return and what they report. A single name, a comma-separated list and
 * a set of groups each have their own lookup, and all three give an empty optional when there is
 * no name to look up. Failures show up as error lines in the captured log and, unless the popup
 * switch is overridden, as a popup. The log accumulates within a test, so it is cleared wherever a
 * later count must start from zero.
 */
#include <gtest/gtest.h>

#include "actors/PlannerLevelFixture.h"

using game::ActorPathPlanner;

namespace {

class LevelLookupTest : public PlannerLevelFixture {
protected:
    // Counts the errors captured since the last Clear, not since the last lookup.
    int ErrorCount() const { return log->Count(engine::LogType::Error); }
};

TEST_F(LevelLookupTest, NamesResolveToTheObjectOrItsChildren) {
    struct Case {
        const char* name;
        const char* group;
        std::vector<std::string> points;  // empty: nothing found
        bool reported;
    };
    // An empty name finds nothing and reports nothing, whereas a name that matches nothing costs
    // one error. A name with a slash is resolved as a path, so the unknown group beside it does no
    // harm.
    const Case cases[] = {
        {"End_A", "", {"End_A"}, false},                          // no children: the object itself
        {"Start_A", "", {"A1", "A2", "A3"}, false},               // its children, in order
        {"Road", ActorPathPlanner::kVehiclePathGroupName, {"R1", "R2", "R3", "R4"}, false},
        {"VehiclePaths/Road", "NoSuchGroup", {"R1", "R2", "R3", "R4"}, false},  // a path ignores the group
        {"end_a", "", {}, true},                                  // the comparison is exact
        {"End_A", "NoSuchGroup", {}, true},
        {"Points/Nothing", "", {}, true},
        {"", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        const auto found = ActorPathPlanner::FindLevelObject(c.name, c.group);
        EXPECT_EQ(found.has_value(), !c.points.empty());
        // EXPECT does not stop the test, so this guard keeps a failed case from reading an empty
        // optional.
        if (found.has_value()) {
            EXPECT_EQ(Names(*found), c.points);
        }
        EXPECT_EQ(ErrorCount(), c.reported ? 1 : 0) << log->Dump();
    }
    // Drops the errors of the table, which already holds a "Points/Nothing" case that would
    // satisfy the check below.
    log->Clear();
    EXPECT_FALSE(ActorPathPlanner::FindLevelObject("Points/Nothing", "").has_value());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Points/Nothing"));  // a missing path names the path
}

TEST_F(LevelLookupTest, TheLaterOfTwoGroupsWithOneNameIsSearched) {
    // Shares its name with a group the fixture's level already has, and comes after it among the
    // children.
    engine::GameObject* second = engine::GameObject::Create(ActorPathPlanner::kDefaultGroupName);
    second->get_transform()->SetParent(level->get_transform(), false);
    engine::GameObject::Create("Only")->get_transform()->SetParent(second->get_transform(), false);
    EXPECT_EQ(Names(*ActorPathPlanner::FindLevelObject("Only", "")), std::vector<std::string>({"Only"}));
    // The two groups are not merged: End_A sits in the earlier one and can no longer be reached.
    EXPECT_FALSE(ActorPathPlanner::FindLevelObject("End_A", "").has_value());
}

TEST_F(LevelLookupTest, ListsAndGroupsSplitTheNamesAtCommas) {
    // The empty part between the two commas is skipped without an error, and the points keep the
    // order of the names.
    const auto list = ActorPathPlanner::FindLevelObjectList("Way_North,,Way_East", "");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(Names(*list), std::vector<std::string>({"Way_North", "Way_East"}));
    EXPECT_EQ(ErrorCount(), 0);
    // Commas alone leave no name, which gives an empty optional and not an empty list.
    EXPECT_FALSE(ActorPathPlanner::FindLevelObjectList(",,", "").has_value());
    // Untrimmed parts of a list are looked up as they are.
    EXPECT_TRUE(ActorPathPlanner::FindLevelObjectList("End_A, Way_East", "")->size() == 1u);
    // The one error comes from " Way_East", whose leading blank is kept; End_A is still returned.
    EXPECT_EQ(ErrorCount(), 1);
    log->Clear();

    // Unlike the list, this lookup trims each part, so " Way_North " is found. Each name keeps its
    // own inner list, where the list lookup would join all points into one.
    const auto groups = ActorPathPlanner::FindLevelObjectGroups(" Way_North , ,Start_A", "");
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(Names((*groups)[0]), std::vector<std::string>({"Way_North"}));
    EXPECT_EQ(Names((*groups)[1]), std::vector<std::string>({"A1", "A2", "A3"}));
    EXPECT_EQ(ErrorCount(), 0);  // the empty part is skipped silently
    EXPECT_FALSE(ActorPathPlanner::FindLevelObjectGroups("", "").has_value());
}

// A name that yields no point is reported with its group last; without a group
// the report is the same up to where the group would stand.
TEST_F(LevelLookupTest, AGroupOfWaypointsWithoutPointsIsReportedWithItsGroupLast) {
    Session().set_LevelRoot(nullptr);  // lookups give nothing and report nothing themselves
    // Clears the log first, so the single message checked and returned belongs to this call alone.
    const auto reportOf = [this](std::string_view group) {
        log->Clear();
        const auto groups = ActorPathPlanner::FindLevelObjectGroups("Way_North", group);
        // A name was given, so the result has a value, but it holds no group because the name
        // yielded no point.
        EXPECT_TRUE(groups.has_value() && groups->empty());
        const std::vector<engine::LogMessage> messages = log->Messages();
        EXPECT_EQ(messages.size(), 1u) << log->Dump();
        // The count above is only an EXPECT, so an empty log must not reach back().
        return messages.empty() ? std::string() : messages.back().message;
    };
    const std::string withGroup = reportOf(ActorPathPlanner::kVehiclePathGroupName);
    const std::string withoutGroup = reportOf("");
    EXPECT_NE(withGroup.find("Way_North"), std::string::npos);
    // The group is appended as it is, with nothing after it.
    EXPECT_EQ(withGroup, withoutGroup + ActorPathPlanner::kVehiclePathGroupName);
}

TEST_F(LevelLookupTest, PrefixedPointsAreTheExitsWhateverTheirCase) {
    const auto exits = ActorPathPlanner::FindPrefixedPoints();
    ASSERT_TRUE(exits.has_value());
    EXPECT_EQ(Names(*exits), std::vector<std::string>({"Exit_East", "exit_west"}));
    // With no level root both lookups give an empty optional and stay silent, so the error count
    // covers the whole test.
    Session().set_LevelRoot(nullptr);
    EXPECT_FALSE(ActorPathPlanner::FindPrefixedPoints().has_value());
    EXPECT_FALSE(ActorPathPlanner::FindLevelObject("End_A", "").has_value());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LevelLookupTest, TwoFaultsInOneSetUpShowOnePopupAndLogTwoLines) {
    EXPECT_FALSE(ActorPathPlanner::FindLevelObject("Missing1", "").has_value());
    EXPECT_FALSE(ActorPathPlanner::FindLevelObject("Missing2", "").has_value());
    EXPECT_EQ(ErrorCount(), 2);
    const auto& popups = game::PopupStack::get_Instance().get_Popups();
    // The second fault adds its log line but no popup, and the one shown still carries the first
    // name. ASSERT is needed because the lines below index the list.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(popups[0].message.find("Missing1"), std::string::npos);
    EXPECT_NE(popups[0].message.find(ActorPathPlanner::kNoMissionText), std::string::npos);
    EXPECT_FALSE(game::MissionSession::levelErrorPending);
}

TEST_F(LevelLookupTest, WithTheBuildSwitchOnFaultsAreLoggedWithoutAPopup) {
    ActorPathPlanner::set_PopupSwitchOverride(true);
    EXPECT_FALSE(ActorPathPlanner::FindLevelObject("Missing", "").has_value());
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(game::PopupStack::get_Instance().get_Popups().empty());
    // With the popup held back the pending flag stays set; in the test above, where the popup
    // appears, it ends up false.
    EXPECT_TRUE(game::MissionSession::levelErrorPending);
}

}  // namespace
