#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "profile/PlayerProfile.h"

namespace {

// Whether the profile records a mission or its location: only for a mission the
// game data knows.
using ProfileMissionRecordTest = MissionDatabaseFixture;

TEST_F(ProfileMissionRecordTest, AHeldIdCountsOnlyForAMissionTheGameDataKnows) {
    game::PlayerProfile profile;
    profile.AddId("hunt_1");
    profile.AddId("no_such_mission");
    EXPECT_FALSE(profile.HasMissionOrLocation("hunt_1")) << "no game data";

    LoadDatabase({{{"id", "hunt_1"}}, {{"id", "hunt_2"}}});
    EXPECT_TRUE(profile.HasMissionOrLocation("hunt_1"));
    EXPECT_FALSE(profile.HasMissionOrLocation("hunt_2"));
    EXPECT_FALSE(profile.HasMissionOrLocation("no_such_mission")) << "held, but names no mission";
    EXPECT_FALSE(profile.HasMissionOrLocation(""));
}

}  // namespace
