#include "profile/LocationProgress.h"

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "profile/PlayerProfile.h"

namespace {

using game::LocationProgress;
using game::PlayerProfile;

class LocationProgressTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerProfile::SetInstance(&profile); }
    void TearDown() override { PlayerProfile::SetInstance(nullptr); }

    LogCapture log;
    PlayerProfile profile;
};

TEST_F(LocationProgressTest, QueriesAddMissingEntriesThatTheSaveKeeps) {
    LocationProgress& progress = profile.get_LocationProgress();
    EXPECT_EQ(progress.GetEntry("forest", false), nullptr);
    EXPECT_FALSE(progress.IsOpened("forest"));
    ASSERT_NE(progress.GetEntry("forest", false), nullptr);
    profile.set_IsDirty(false);
    progress.SetPlayed("tundra");
    EXPECT_FALSE(profile.get_IsDirty());
    progress.OpenLocation("plains");
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_EQ(progress.get_CurrentLocationId(), "plains");

    LocationProgress read;
    read.ReadText(progress.WriteText(false));
    EXPECT_EQ(read.get_CurrentLocationId(), "plains");
    EXPECT_TRUE(read.IsOpened("plains"));
    EXPECT_FALSE(read.IsPlayed("plains"));
    EXPECT_TRUE(read.IsPlayed("tundra"));
    ASSERT_NE(read.GetEntry("forest", false), nullptr);
    EXPECT_FALSE(read.GetEntry("forest", false)->get_Opened());
}

}  // namespace
