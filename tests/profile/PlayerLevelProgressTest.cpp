/*
 * Checks how experience turns into player levels, against a small database written for the test.
 * Adding experience or setting a level can raise the level, and a raise pays coins into the
 * profile's wallet, fills the refill meter and asks the placement client for content. SetUp loads
 * the tables before the profile and then puts progress, wallet and dirty flag at known values, so
 * the totals in the tests count from zero. The text form and the two debug buttons are checked as
 * well.
 */
#include "profile/PlayerLevelProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "platform/ContentPlacementClient.h"
#include "profile/PlayerProfile.h"
#include "services/ContentPlacementManager.h"

namespace {

using game::PlayerLevelProgress;
using game::PlayerProfile;

// Level records 2 to 5 (experience 100, 110, 200, 300; coin rewards 10, 20,
// 30, 40) and a refill meter of capacity 4.
class PlayerLevelProgressTest : public ::testing::Test {
protected:
    // The resources are written before LoadAllTables reads them. The dirty flag is cleared last,
    // so nothing done during setup counts as a change in a test.
    void SetUp() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Items", "Items"}, {"PlayerLevels", "PlayerLevels"}}));
        assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "coins"}}}));
        assets.WriteResource("GameData/RefillMeterSettings",
                             DataAssetDocument("RefillMeterSettings", {{{"levelRefillAmount", "4"},
                                                                        {"refillAmount", "1"},
                                                                        {"refillIntervalSeconds", "600"}}}));
        assets.WriteResource("GameData/PlayerLevels",
                             DataAssetDocument("PlayerLevelDefinition", {Level(2, 100, 10), Level(3, 110, 20),
                                                                         Level(4, 200, 30), Level(5, 300, 40)}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        profile.Load("");
        PlayerProfile::SetInstance(&profile);
        Progress().Restore(1, 0);
        profile.get_Wallet().ClearBalances();
        profile.set_IsDirty(false);
    }
    // The client, the profile pointer, the database and the loader outlive a single test, so they
    // are reset here. The registered profile is a member and is about to be destroyed.
    void TearDown() override {
        platform::ContentPlacementClient::get_Instance().Reset();
        PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    static DataAssetRow Level(int level, int experience, int coins) {
        return {{"id", std::to_string(level)},
                {"level", std::to_string(level)},
                {"requiredExperience", std::to_string(experience)},
                {"rewardItemId", "coins"},
                {"rewardCount", std::to_string(coins)}};
    }
    PlayerLevelProgress& Progress() { return profile.get_Experience(); }
    std::int64_t Coins() { return profile.get_Wallet().GetBalance("coins"); }

    TempAssets assets;
    LogCapture log;
    PlayerProfile profile;
};

TEST_F(PlayerLevelProgressTest, ReachingTheNextRequirementRaisesOneLevelPerAdd) {
    struct Step {
        std::int32_t add;
        std::int32_t level;
        std::int32_t experience;
        std::int64_t coins;
    } steps[] = {{90, 1, 90, 0}, {15, 2, 105, 10}, {300, 3, 405, 30}, {1, 4, 406, 60}, {1, 5, 407, 100}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.add);
        profile.set_IsDirty(false);
        Progress().AddExperience(step.add);
        EXPECT_EQ(Progress().get_Level(), step.level);
        EXPECT_EQ(Progress().get_Experience(), step.experience);
        EXPECT_EQ(Coins(), step.coins);
        EXPECT_TRUE(profile.get_IsDirty());
    }
}

TEST_F(PlayerLevelProgressTest, TheTopLevelAndAnAddOfZeroChangeNothing) {
    Progress().Restore(5, 400);
    profile.set_IsDirty(false);
    Progress().AddExperience(50);
    // Restore sets both counters without marking the profile, so the flag cleared above still
    // tells whether an add changed something.
    Progress().Restore(1, 10);
    Progress().AddExperience(0);
    EXPECT_EQ(Progress().get_Experience(), 10);
    EXPECT_FALSE(profile.get_IsDirty());
    Progress().Restore(5, 400);
    Progress().AddExperience(50);
    EXPECT_EQ(Progress().get_Experience(), 400);
    EXPECT_EQ(Progress().get_Level(), 5);
    EXPECT_FALSE(profile.get_IsDirty());
}

TEST_F(PlayerLevelProgressTest, SetLevelGrantsOnlyTheTargetsRewardAndKeepsHigherExperience) {
    // Rewards of skipped levels are not paid: from 2 to 5 gives 40, not 20 + 30 + 40 = 90.
    // Experience ends at the larger of the held value and the target's requirement, so 105 becomes
    // 300 and 350 stays. A target equal to the level, or one without a record such as 9, changes
    // nothing.
    struct Case {
        const char* name;
        std::int32_t level;
        std::int32_t experience;
        std::int32_t target;
        std::int32_t levelAfter;
        std::int32_t experienceAfter;
        std::int64_t coins;
    } cases[] = {
        {"from 2 to 5", 2, 105, 5, 5, 300, 40},
        {"experience at the requirement", 4, 300, 5, 5, 300, 40},
        {"experience past the requirement", 2, 350, 5, 5, 350, 40},
        {"not above the level", 3, 150, 3, 3, 150, 0},
        {"no record for the target", 2, 105, 9, 2, 105, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress().Restore(c.level, c.experience);
        // Coins are compared as a whole balance, so the previous row's reward has to go first.
        profile.get_Wallet().ClearBalances();
        Progress().SetLevel(c.target);
        EXPECT_EQ(Progress().get_Level(), c.levelAfter);
        EXPECT_EQ(Progress().get_Experience(), c.experienceAfter);
        EXPECT_EQ(Coins(), c.coins);
    }
}

TEST_F(PlayerLevelProgressTest, ALevelUpFillsTheMeterBehindAFrozenDisplay) {
    game::TimedRefillMeter& meter = profile.get_RefillMeter();
    ASSERT_EQ(meter.get_Maximum(), 4);
    // Spending 3 of 4 leaves 1, and the display stays at that 1 when the level-up refills the
    // meter to 4.
    ASSERT_TRUE(meter.TrySpend(3));
    Progress().AddExperience(100);
    EXPECT_EQ(meter.get_Value(), 4);
    EXPECT_EQ(meter.get_DisplayedAmount(), 1);
    EXPECT_EQ(profile.get_ProgressSnapshot().lastRewardAmount, 10);
    meter.ReleaseDisplay(false);
    EXPECT_EQ(meter.get_DisplayedAmount(), 4);
}

TEST_F(PlayerLevelProgressTest, EachLevelUpAsksForTheLevelUpPlacementSeventeenOnly) {
    platform::ContentPlacementClient& client = platform::ContentPlacementClient::get_Instance();
    client.Reset();
    const std::string request =
        std::string("ContentRequest ") + game::ContentPlacementManager::GetPlacementName(static_cast<game::PlacementId>(17));
    Progress().AddExperience(90);
    EXPECT_TRUE(client.get_calls().empty()) << "no level reached";
    Progress().AddExperience(15);
    // The whole call list is compared, so a request for another placement, or a second one for the
    // same level-up, would fail here.
    EXPECT_EQ(client.get_calls(), std::vector<std::string>{request});
    // Going from 2 to 4 skips a level and still makes a single request.
    Progress().SetLevel(4);
    EXPECT_EQ(client.get_calls(), (std::vector<std::string>{request, request}));
}

TEST_F(PlayerLevelProgressTest, ANewRecordStartsAtLevelOneAndBothCountersSaveAndLoad) {
    PlayerLevelProgress fresh;
    fresh.Setup(true);
    EXPECT_EQ(fresh.get_Level(), 1);
    EXPECT_EQ(fresh.get_Experience(), 0);
    Progress().Restore(3, 123);
    PlayerLevelProgress loaded;
    loaded.ReadText(Progress().WriteText(false));
    EXPECT_EQ(loaded.get_Level(), 3);
    EXPECT_EQ(loaded.get_Experience(), 123);
}

TEST_F(PlayerLevelProgressTest, TheDebugButtonsRaiseALevelAndBringTheExperienceToOneBelowTheNext) {
    struct Case {
        const char* name;
        int level;
        int experience;
        bool raise;  // the level button, else the experience button
        int expectedLevel;
        int expectedExperience;
    };
    // The level button brings experience up to the reached level's requirement: 20 becomes 100 at
    // level 2. The experience button sets it to the next requirement less 1: 100 - 1 = 99 from
    // level 1, and 200 - 1 = 199 from level 3. At level 5 there is no next record, so both leave
    // the counters alone.
    const Case cases[] = {
        {"level up from 1", 1, 20, true, 2, 100},
        {"level up keeps experience past the requirement", 2, 105, true, 3, 110},
        {"level up at the top changes nothing", 5, 400, true, 5, 400},
        {"experience below the next", 1, 20, false, 1, 99},
        {"experience already past is lowered to one below", 3, 150, false, 3, 199},
        {"experience at the top changes nothing", 5, 400, false, 5, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress().Restore(c.level, c.experience);
        if (c.raise)
            Progress().DebugRaiseLevel();
        else
            Progress().DebugNearlyNextLevel();
        EXPECT_EQ(Progress().get_Level(), c.expectedLevel);
        EXPECT_EQ(Progress().get_Experience(), c.expectedExperience);
    }
}

}  // namespace
