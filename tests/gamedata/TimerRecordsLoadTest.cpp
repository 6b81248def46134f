/*
 * Checks that values written as text in data documents arrive, converted, in the timer, refill
 * pack, player level and meter records. The fixture writes an index, three tables and one settings
 * document, then loads them into the global database. The test reads them back through the
 * database's lookups, including keys that have no record.
 */
#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PlayerLevelDefinition.h"
#include "gamedata/RefillMeterSettings.h"
#include "gamedata/RefillPackDefinition.h"
#include "gamedata/WeaponTimerDefinition.h"

namespace {

using game::GameDatabase;

class TimerRecordsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The database and loader are shared by the whole process, so leftovers from an earlier
        // test are cleared before new documents are written.
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"WeaponTimers", "WeaponTimers"},
                                                     {"RefillPacks", "RefillPacks"},
                                                     {"PlayerLevels", "PlayerLevels"}}));
        assets.WriteResource("GameData/WeaponTimers",
                             DataAssetDocument("WeaponTimerDefinition",
                                               {{{"weaponId", "rifle"}, {"timerValue", "4"}, {"firstDuration", "30"},
                                                 {"secondDuration", "60"}, {"minutesPerItem", "3"}}}));
        assets.WriteResource("GameData/RefillPacks",
                             DataAssetDocument("RefillPackDefinition", {{{"id", "small"}, {"amount", "3"},
                                                                         {"itemId", "gems"}, {"itemCount", "5"}}}));
        assets.WriteResource("GameData/PlayerLevels",
                             DataAssetDocument("PlayerLevelDefinition",
                                               {{{"id", "2"}, {"level", "2"}, {"requiredExperience", "250"},
                                                 {"rewardItemId", "coins"}, {"rewardCount", "100"}}}));
        // The settings are a single record and are not listed in the index above, yet
        // LoadAllTables must still find them.
        assets.WriteResource("GameData/RefillMeterSettings",
                             DataAssetDocument("RefillMeterSettings", {{{"levelRefillAmount", "2"},
                                                                        {"refillAmount", "1"},
                                                                        {"refillIntervalSeconds", "600"},
                                                                        {"viewAngleAt16x9", "38.5"}}}));
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    TempAssets assets;
};

TEST_F(TimerRecordsLoad, DocumentsReachTheTimerPackLevelAndMeterRecords) {
    GameDatabase& database = GameDatabase::get_Instance();
    const game::WeaponTimerDefinition* timer = database.GetWeaponTimer("rifle");
    // A missing timer gives the shared default rather than null, so a null check would not notice
    // that the rifle failed to load.
    ASSERT_NE(timer, game::WeaponTimerDefinition::get_Default());
    EXPECT_EQ(timer->get_TimerValue(), 4);
    EXPECT_EQ(timer->GetFirstDuration(), 30);
    EXPECT_EQ(timer->GetSecondDuration(), 60);
    // A started item counts as a whole one: 10 minutes at 3 minutes per item is 3.33, which gives
    // 4.
    EXPECT_EQ(timer->GetItemCountForMinutes(10.0f), 4);
    EXPECT_EQ(database.GetWeaponTimer("bow"), game::WeaponTimerDefinition::get_Default());

    game::RefillPackDefinition* pack = database.GetRefillPack("small");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->get_Amount(), 3);
    // The pack joins its itemId and itemCount fields into one item amount.
    EXPECT_EQ(pack->GetItemAmount().get_Id(), "gems");
    EXPECT_EQ(pack->GetItemAmount().get_Count(), 5);

    // Levels are looked up by number, although the id in the document is the text 2.
    const game::PlayerLevelDefinition* level = database.GetPlayerLevel(2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->get_Level(), 2);
    EXPECT_EQ(level->get_RequiredExperience(), 250);
    EXPECT_EQ(level->get_RewardItemId(), "coins");
    EXPECT_EQ(level->get_RewardCount(), 100);
    EXPECT_EQ(database.GetPlayerLevel(3), nullptr);

    const game::RefillMeterSettings* settings = database.get_RefillMeterSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetRefillInterval(), 600);
    EXPECT_EQ(settings->get_LevelRefillAmount(), 2);
    EXPECT_FLOAT_EQ(settings->get_ViewAngleAt16x9(), 38.5f);
    // The document gives no 4:3 angle, so the 50 does not come from it; a partly filled settings
    // document is still usable.
    EXPECT_FLOAT_EQ(settings->get_ViewAngleAt4x3(), 50.0f);
}

}  // namespace
