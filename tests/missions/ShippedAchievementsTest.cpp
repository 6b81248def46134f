// The shipped counted goals that are platform achievements only (no tier set
// holds them): each counts the actions its stages name and no other.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ShippedGameData.h"
#include "core/TierGoalNotices.h"
#include "debug/TieredGoals.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "missions/MissionLocation.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"

namespace {

// An id's place in this list is its column in the expected rows of the tests below. The loops run
// over this list's size and index the row with it, so a new or moved id means changing each row
// too.
const std::vector<std::string> kAchievements = {"goal_season_hunts",   "goal_rim_boars",   "goal_counted_hunt",
                                                "goal_marksman_kills", "goal_truck_kills", "goal_hawk_kills",
                                                "goal_coins_spent"};

// Puts the shipped records into the state a running mission session would see and builds player
// actions from them. Actions are built from real mission, animal and gun records, so a test breaks
// when the shipped data stops matching its goals.
class ShippedAchievements : public ShippedGameData {
protected:
    // The missions take their locations from the location records, as the
    // mission session attaches them.
    void SetUp() override {
        ShippedGameData::SetUp();
        // A record for which Create returns null is left out of the map, and the lookup below then
        // answers null for its id.
        for (game::ContentDefinition* record : Database().GetAllLocationRecords().ToVector())
            if (auto location = game::MissionLocation::Create(dynamic_cast<const game::MissionLocationDefinition*>(record))) {
                // The id is copied first because the next line moves the pointer away and leaves
                // location empty.
                const std::string id = location->get_LocationId();
                locations[id] = std::move(location);
            }
        // Hands out plain pointers; the map stays the owner. An id without a location gives null
        // instead of adding an empty entry, which operator[] would do.
        const game::MissionDefinition::LocationLookup lookup = [this](const std::string& id) -> game::MissionLocation* {
            const auto found = locations.find(id);
            return found != locations.end() ? found->second.get() : nullptr;
        };
        for (game::MissionDefinition* mission : Database().GetAllMissions().ToVector()) mission->AttachLocation(lookup);
    }
    void TearDown() override {
        // The notices are shared by the whole process, so they are dropped here; otherwise one
        // left by a test would show up in the check for an empty list in another.
        game::TierGoalNotices::Clear();
        ShippedGameData::TearDown();
        // Cleared last, so the locations offered to the missions in SetUp still exist while the
        // base class tears down.
        locations.clear();
    }

    // A finished mission as the application root reports it.
    static game::MissionRuleContext Finished(const std::string& missionId, bool won, std::int32_t killed) {
        const game::MissionDefinition* mission = Database().GetMission(missionId);
        // Throws because the gtest ASSERT macros cannot be used in a function that returns a
        // value; the exception fails the test and names the missing id.
        if (mission == nullptr) throw std::runtime_error("no shipped mission " + missionId);
        game::MissionRuleContext context;
        context.succeeded = won;
        context.targetsKilled = killed;
        context.mission.locationKind = mission->GetLocationKind();
        context.mission.missionId = mission->get_Id();
        context.mission.missionKind = mission->get_Kind();
        context.mission.locationSceneName = mission->get_LocationSceneName();
        return context;
    }

    // A kill of a shipped animal with a shipped gun, as the kill report makes it.
    static game::KillRuleContext Kill(const std::string& animalId, const std::string& weaponId) {
        // An unknown animal or gun throws here as an unknown mission does in Finished, so a
        // renamed record cannot pass as a kill that simply counts for nothing.
        const game::AnimalDefinition* animal = Database().GetAnimal(animalId);
        if (animal == nullptr) throw std::runtime_error("no shipped animal " + animalId);
        game::KillRuleContext kill;
        kill.victimId = animalId;
        kill.victimKind = animal->get_Kind();
        // Derived from the same kind as the line above, so the two fields cannot disagree.
        kill.victimIsKind4 = animal->get_Kind() == 4;
        kill.weapon = Database().GetWeaponDefinition(weaponId);
        if (kill.weapon == nullptr) throw std::runtime_error("no shipped gun " + weaponId);
        return kill;
    }

    // Feeds one action to the goals and leaves the progress in the given profile. Tests pass
    // temporaries here; they live until the call returns.
    static void Act(const game::IPlayerAction& action, game::PlayerProfile& profile) {
        game::TieredGoals::OnPlayerAction(&action, &profile);
    }

    // Owns the locations that the lookup in SetUp points into, keyed by location id.
    std::map<std::string, std::unique_ptr<game::MissionLocation>> locations;
};

TEST_F(ShippedAchievements, AreShippedWithTextsAndInNoTierSet) {
    for (const std::string& id : kAchievements) {
        SCOPED_TRACE(id);
        const game::CountedGoalDefinition* goal = Database().GetCountedGoal(id);
        // An ASSERT, since the goal is dereferenced next; a missing one ends the test at that id.
        ASSERT_NE(goal, nullptr);
        EXPECT_GT(goal->get_Target(), 0);
        for (game::TierSetDefinition* set : Database().GetAllTierSets())
            EXPECT_FALSE(game::TierSetDefinition::IsValidTier(set->GetTierIndex(id))) << set->get_Id();
    }
}

// The cases work in near pairs, so that a wrong stage condition shows up. The counted hunt needs
// 40 kills: 40 counts and 39 does not, while 40 kills in canyon_boar_hunt count for nothing
// because the mission is the wrong one.
TEST_F(ShippedAchievements, MissionGoalsCountTheWinsTheirStagesName) {
    const struct Case {
        const char* what;
        game::MissionRuleContext action;
        std::vector<std::int32_t> expected;  // in the order of kAchievements
    } cases[] = {
        {"a won seasonal hunt", Finished("forest_season_boar_hunt", true, 3), {1, 0, 0, 0, 0, 0, 0}},
        {"a failed seasonal hunt", Finished("forest_season_boar_hunt", false, 1), {0, 0, 0, 0, 0, 0, 0}},
        {"a won hunt of the plain forest", Finished("forest_deer_hunt", true, 2), {0, 0, 0, 0, 0, 0, 0}},
        {"the rim boars won", Finished("canyon_rim_boars", true, 2), {0, 1, 0, 0, 0, 0, 0}},
        {"another canyon hunt won", Finished("canyon_boar_hunt", true, 2), {0, 0, 0, 0, 0, 0, 0}},
        {"a counted hunt won with 40 kills", Finished("canyon_endless_hunt", true, 40), {0, 0, 1, 0, 0, 0, 0}},
        {"a counted hunt won with 39 kills", Finished("canyon_endless_hunt", true, 39), {0, 0, 0, 0, 0, 0, 0}},
        {"40 kills in a hunt that does not count", Finished("canyon_boar_hunt", true, 40), {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile per case keeps progress from adding up across rows. The whole row is
        // compared, so the zeros also prove that no other listed goal moved.
        game::PlayerProfile profile;
        Act(c.action, profile);
        for (std::size_t i = 0; i < kAchievements.size(); ++i)
            EXPECT_EQ(profile.GetGoalProgress(kAchievements[i]), c.expected[i]) << kAchievements[i];
    }
}

// One kill may serve several goals: the hawk shot with the marksman rifle counts for both the
// rifle and the hawk goal, while a deer with the hunting rifle counts for none.
TEST_F(ShippedAchievements, KillAndSpendingGoalsCountTheirGunVictimAndCurrency) {
    const struct Case {
        const char* what;
        std::string animal;
        std::string weapon;
        std::vector<std::int32_t> expected;
    } kills[] = {
        {"a deer with the marksman rifle", "deer", "rifle_marksman", {0, 0, 0, 1, 0, 0, 0}},
        {"a deer with the hunting rifle", "deer", "rifle_hunter", {0, 0, 0, 0, 0, 0, 0}},
        {"a truck", "truck", "rifle_hunter", {0, 0, 0, 0, 1, 0, 0}},
        {"a hawk with the marksman rifle", "hawk", "rifle_marksman", {0, 0, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : kills) {
        SCOPED_TRACE(c.what);
        game::PlayerProfile profile;
        Act(Kill(c.animal, c.weapon), profile);
        for (std::size_t i = 0; i < kAchievements.size(); ++i)
            EXPECT_EQ(profile.GetGoalProgress(kAchievements[i]), c.expected[i]) << kAchievements[i];
    }

    // One profile for the three payments, because here the sum matters: 1500 + 400 coins make
    // 1900, and the 40 gems between them must not turn it into 1940.
    game::PlayerProfile profile;
    Act(game::CurrencySpentRuleContext(1500, "coins"), profile);
    Act(game::CurrencySpentRuleContext(40, "gems"), profile);
    Act(game::CurrencySpentRuleContext(400, "coins"), profile);
    EXPECT_EQ(profile.GetGoalProgress("goal_coins_spent"), 1900);
}

TEST_F(ShippedAchievements, AReachedAchievementRaisesTheBadgeButNoTierNotice) {
    game::PlayerProfile profile;
    Act(Finished("canyon_endless_hunt", true, 41), profile);
    EXPECT_EQ(profile.GetGoalProgress("goal_counted_hunt"), 1);
    EXPECT_EQ(profile.get_GoalBadgeCount(), 1);
    EXPECT_TRUE(game::TierGoalNotices::get_Notices().empty());
    // 60 kills would satisfy the stage again, but progress has already reached its target with the
    // first win, so neither the progress nor the badge count goes up a second time.
    Act(Finished("canyon_endless_hunt", true, 60), profile);
    EXPECT_EQ(profile.GetGoalProgress("goal_counted_hunt"), 1) << "a reached goal counts no further";
    EXPECT_EQ(profile.get_GoalBadgeCount(), 1);
}

}  // namespace
