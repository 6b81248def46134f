#include <gtest/gtest.h>

#include <string>

#include "debug/DebugOptionBool.h"
#include "gamedata/MissionLocationDefinition.h"
#include "screens/BootedGameFixture.h"

namespace {

// The shipped game booted for a new player, before any area is open.
class ShippedLocationUnlockTest : public BootedGameFixture {
protected:
    void BootForANewPlayer() {
        engine::SceneManager::LoadLevel(0);
        root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
    }
};

TEST_F(ShippedLocationUnlockTest, TheUnlockAllOptionOpensEveryMissionLocationsListAndItsLocation) {
    BootForANewPlayer();
    if (HasFatalFailure()) return;
    game::PlayerProfile* profile = root->get_Profile();
    const game::MissionSession* session = root->get_MissionSession();
    ASSERT_TRUE(session->GetLocationMissionEntries("canyon", "").empty()) << "nothing open yet";
    ASSERT_FALSE(session->IsMissionInUnlockedLocation("canyon_boar_hunt"));

    // The option acts on every change, off as well as on.
    game::DebugOptionBool option("unlock all", false);
    game::MissionSession::UnlockAllLocations(false, option);
    int locations = 0;
    for (const game::ContentDefinition* record : game::GameDatabase::get_Instance().GetAllLocationRecords().ToVector()) {
        if (dynamic_cast<const game::MissionLocationDefinition*>(record) == nullptr) continue;
        ++locations;
        EXPECT_TRUE(profile->ContainsLocationId(record->get_Id())) << record->get_Id();
    }
    EXPECT_GE(locations, 3);
    EXPECT_FALSE(session->GetLocationMissionEntries("canyon", "").empty());
    EXPECT_TRUE(session->IsMissionInUnlockedLocation("CANYON_BOAR_HUNT"));
    // The locations of the mission locations open with them, and so their areas.
    EXPECT_TRUE(profile->GetIdFlag("forest"));
    EXPECT_TRUE(profile->GetIdFlag("canyon"));
    EXPECT_TRUE(profile->ContainsRecordId("2"));
}

}  // namespace
