/*
 * Checks goal completion, tier claims and the seen or reported marks on a player's counters. Goals
 * and tier sets come from a small database that the fixture writes and loads, while the counter
 * and achievement tests need none. Completing a goal posts an action through a process-wide
 * router, and finishing a whole group sets an id flag on the profile. Marks go by value: one made
 * below the stored value is refused, and a later change makes the entry pending again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "profile/SeenGoalRegistry.h"
#include "services/PlayerActionRouter.h"

namespace {

using game::PlayerProfile;

// Two goals in group "ridge", one in "marsh", and a tier set whose tiers are
// named by counted-goal ids.
class ProfileGoalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Goals", "Goals"}, {"TierSets", "TierSets"}}));
        assets.WriteResource("GameData/Goals",
                             DataAssetDocument("GoalDefinition", {{{"id", "ridge_a"}, {"groupId", "ridge"}},
                                                                  {{"id", "ridge_b"}, {"groupId", "ridge"}},
                                                                  {{"id", "marsh_a"}, {"groupId", "marsh"}}}));
        assets.WriteResource("GameData/TierSets",
                             DataAssetDocument("TierSetDefinition", {{{"id", "hunter"},
                                                                      {"tier0GoalId", "bronze"},
                                                                      {"tier1GoalId", "silver"},
                                                                      {"tier2GoalId", "gold"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // Looks the goal up in the loaded database, so it is meaningful from SetUp until TearDown
    // resets that database.
    static const game::GoalDefinition* Goal(const std::string& id) { return game::GameDatabase::get_Instance().GetGoal(id); }

    TempAssets assets;
};

TEST_F(ProfileGoalsTest, TheLastGoalOfAGroupOpensTheGroupsLocationNameAndEachCompletionIsPosted) {
    static std::vector<std::string> posted;  // the router keeps its handlers for the process
    posted.clear();
    // A static initialiser runs once per process, so repeating the test does not add a second
    // handler. The handler writes to posted, which is static too and so outlives the test body;
    // clearing it at the start drops entries of an earlier run.
    static const bool registered = [] {
        game::PlayerActionRouter::get_Instance().AddHandler(1, [](const game::IPlayerAction& action, const std::any&) {
            // The cast is unchecked and relies on the actions delivered under 1 being
            // GoalCompletedRuleContext objects.
            posted.push_back(static_cast<const game::GoalCompletedRuleContext&>(action).groupId);
        });
        return true;
    }();
    (void)registered;

    PlayerProfile profile;
    profile.CompleteGoal(Goal("ridge_a"));
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_FALSE(profile.GetIdFlag("ridge")) << "ridge_b is still open";
    profile.CompleteGoal(Goal("ridge_a"));  // a second completion does nothing
    profile.CompleteGoal(Goal("ridge_b"));
    EXPECT_TRUE(profile.GetIdFlag("ridge"));
    EXPECT_FALSE(profile.GetIdFlag("marsh"));
    EXPECT_EQ(profile.get_CompletedGoalCount(), 2);
    // Two entries for three calls: the repeated ridge_a posted nothing.
    EXPECT_EQ(posted, (std::vector<std::string>{"ridge", "ridge"}));

    game::SeenGoalRegistry::MarkSeen("ridge_b");
    ASSERT_TRUE(game::SeenGoalRegistry::IsSeen("ridge_b"));
    // Cleared so that the last check can show that taking a completion back does not mark the
    // profile.
    profile.set_IsDirty(false);
    EXPECT_TRUE(profile.UncompleteGoal(Goal("ridge_b")));
    EXPECT_FALSE(game::SeenGoalRegistry::IsSeen("ridge_b")) << "the goals screen's list forgets it too";
    EXPECT_FALSE(profile.UncompleteGoal(Goal("ridge_b")));
    EXPECT_FALSE(profile.UncompleteGoal(nullptr));
    EXPECT_FALSE(profile.IsGoalCompleted(Goal("ridge_b")));
    EXPECT_FALSE(profile.get_IsDirty());
}

TEST_F(ProfileGoalsTest, TierClaimsJoinIdAndTierAndLowerTheBadgeToZero) {
    PlayerProfile profile;
    profile.ClaimTier("hunter", 0);
    EXPECT_EQ(profile.get_GoalBadgeCount(), 0);
    EXPECT_TRUE(profile.get_IsDirty()) << "a claim at badge 0 still marks";
    EXPECT_TRUE(profile.IsTierClaimed("hunter", 0));
    EXPECT_TRUE(profile.IsTierClaimedByName("hunter", "bronze"));
    // "hunter1" tier 0 makes the key "hunter10", not "hunter1"'s tier 0 lookalike.
    profile.ClaimTier("hunter1", 0);
    // Tier 10 of hunter joins to the same text, hunter10, and must still read as unclaimed.
    EXPECT_FALSE(profile.IsTierClaimed("hunter", 10));
    EXPECT_FALSE(profile.IsTierClaimed("hunter", 1));

    struct Case {
        const char* id;
        int tier;
    };
    // The tier set has tiers 0 to 2, so an empty id, tier -1 and tier 3 are refused. A refused
    // claim leaves the badge at 2, and the checks after the loop start from the 2 that the final
    // row leaves.
    for (const Case c : {Case{"", 0}, Case{"hunter", -1}, Case{"hunter", 3}}) {
        profile.set_GoalBadgeCount(2);
        profile.ClaimTier(c.id, c.tier);
        EXPECT_EQ(profile.get_GoalBadgeCount(), 2) << c.id << " " << c.tier;
        EXPECT_FALSE(profile.IsTierClaimed(c.id, c.tier));
    }
    // platinum names no tier of hunter and there is no tier set called nobody, so neither claim
    // lowers the badge. gold is tier 2 and takes it from 2 to 1.
    profile.ClaimTierByName("hunter", "platinum");
    profile.ClaimTierByName("nobody", "silver");
    EXPECT_EQ(profile.get_GoalBadgeCount(), 2);
    profile.ClaimTierByName("hunter", "gold");
    EXPECT_EQ(profile.get_GoalBadgeCount(), 1);
    EXPECT_TRUE(profile.IsTierClaimed("hunter", 2));

    profile.set_IsDirty(false);
    // A negative count is cut to 0. That is a change from 1, so the profile is marked, while
    // setting 0 again is not a change.
    profile.set_GoalBadgeCount(-4);
    EXPECT_EQ(profile.get_GoalBadgeCount(), 0);
    EXPECT_TRUE(profile.get_IsDirty());
    profile.set_IsDirty(false);
    profile.set_GoalBadgeCount(0);
    EXPECT_FALSE(profile.get_IsDirty()) << "an unchanged count does not mark";

    profile.ResetGoalRewards();
    EXPECT_FALSE(profile.IsTierClaimed("hunter", 0));
}

TEST_F(ProfileGoalsTest, ClaimsOfAnEarlierSaveWithASeparatorAreReadAsClaims) {
    PlayerProfile profile;
    // The text mixes two spellings, hunter:1 with a separator and hunter2 joined. They read as
    // tiers 1 and 2 of the same set.
    profile.ReadText("goalTierClaims=(hunter:1=True,hunter2=True)");
    EXPECT_TRUE(profile.IsTierClaimed("hunter", 1));
    EXPECT_TRUE(profile.IsTierClaimed("hunter", 2));
    EXPECT_FALSE(profile.IsTierClaimed("hunter", 0));
}

TEST(ProfileTrackedCounters, AnAcknowledgementAtAnOlderValueLeavesTheCounterUnseen) {
    PlayerProfile profile;
    EXPECT_EQ(profile.AddTrackedCounter("kills", 5), 5);
    profile.MarkTrackedCounterSeen("kills", 5);
    EXPECT_TRUE(profile.GetUnseenCounters().Find("kills") == nullptr);
    EXPECT_EQ(profile.AddTrackedCounter("kills", 1), 6);
    // The counter already stands at 6, so acknowledging 5 does not cover it and 6 stays unseen.
    profile.MarkTrackedCounterSeen("kills", 5);
    ASSERT_NE(profile.GetUnseenCounters().Find("kills"), nullptr);
    EXPECT_EQ(*profile.GetUnseenCounters().Find("kills"), 6);
    // A mark above the current value is accepted: 7 covers 6.
    profile.MarkTrackedCounterSeen("kills", 7);
    EXPECT_EQ(profile.GetUnseenCounters().size(), 0u);
    // 4 is below the 7 already acknowledged and yet counts as unseen, so the change itself drops
    // the earlier mark, whichever way the value moved.
    EXPECT_EQ(profile.AddTrackedCounter("kills", -2), 4) << "a negative amount lowers it";
    EXPECT_NE(profile.GetUnseenCounters().Find("kills"), nullptr) << "and makes it unseen";

    profile.SetTrackedValue("best", 40);
    profile.MarkTrackedValueSeen("best", 39);
    EXPECT_EQ(profile.GetUnseenValues().size(), 1u);
    profile.MarkTrackedValueSeen("best", 40);
    EXPECT_EQ(profile.GetUnseenValues().size(), 0u);
    profile.set_IsDirty(false);
    // Setting the same value keeps the seen mark as well as the dirty flag.
    profile.SetTrackedValue("best", 40);
    EXPECT_FALSE(profile.get_IsDirty()) << "an equal value changes nothing";
    EXPECT_EQ(profile.GetUnseenValues().size(), 0u);
    profile.MarkTrackedValueSeen("absent", -1);  // an absent value reads -1
    EXPECT_TRUE(profile.get_IsDirty());
}

TEST(ProfileAchievementMarks, ANewReportedMarkMarksTheProfileChangedAndARepeatOrAnOlderValueDoesNot) {
    PlayerProfile profile;
    EXPECT_EQ(profile.AddAchievementProgress("ten", 5), 5);
    EXPECT_EQ(profile.AddAchievementProgress("ten", 2), 7) << "absent ids start at 0";
    profile.set_IsDirty(false);
    profile.MarkAchievementReported("ten", 6);
    EXPECT_FALSE(profile.IsAchievementReported("ten")) << "the stored value is greater";
    EXPECT_FALSE(profile.get_IsDirty());
    profile.MarkAchievementReported("ten", 7);
    EXPECT_TRUE(profile.IsAchievementReported("ten"));
    EXPECT_TRUE(profile.get_IsDirty()) << "a new mark changes the profile";
    profile.set_IsDirty(false);
    profile.MarkAchievementReported("ten", 9);
    EXPECT_FALSE(profile.get_IsDirty()) << "an id already marked changes nothing";
    EXPECT_TRUE(profile.GetUnreportedAchievements().empty());
    // Going from 7 to 8 undoes the reported mark, so the id is listed again with its new value.
    EXPECT_EQ(profile.AddAchievementProgress("ten", 1), 8);
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_EQ(profile.GetUnreportedAchievements().at("ten"), 8) << "new progress is unreported again";
}

}  // namespace
