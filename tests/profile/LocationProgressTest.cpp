/*
 * Checks the progress a player profile keeps for its locations: which are opened or played, which
 * one is current and which missions are on offer there. The fixture registers its own profile as
 * the global instance, and the tests change progress through that profile so that the dirty flag
 * can be observed. Saving is tested by writing progress to text, reading it into a fresh object
 * and asking the same questions again.
 */
#include "profile/LocationProgress.h"

#include <string>
#include <vector>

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
    // Asking about an unknown location adds an unopened entry for it, which is why the same
    // GetEntry call gives null before this line and a value after it.
    EXPECT_FALSE(progress.IsOpened("forest"));
    ASSERT_NE(progress.GetEntry("forest", false), nullptr);
    profile.set_IsDirty(false);
    // Adds tundra as played but leaves the dirty flag alone, unlike OpenLocation below.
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
    // The entry that a mere query added for forest survives the round trip, still unopened.
    ASSERT_NE(read.GetEntry("forest", false), nullptr);
    EXPECT_FALSE(read.GetEntry("forest", false)->get_Opened());
}

TEST_F(LocationProgressTest, OfferedMissionsAreKeptPerLocationAndAnOlderEntryReadsWithNone) {
    LocationProgress& progress = profile.get_LocationProgress();
    EXPECT_EQ(progress.FindOfferedMissions("ridge"), nullptr);
    progress.StoreOfferedMissions("ridge", {"m3", "m1"});
    // An empty offer is still stored: lake gives an empty list after reading, where a location
    // with nothing stored gives null.
    progress.StoreOfferedMissions("lake", {});
    ASSERT_NE(progress.FindOfferedMissions("ridge"), nullptr);
    EXPECT_EQ(*progress.FindOfferedMissions("ridge"), (std::vector<std::string>{"m3", "m1"}));

    LocationProgress read;
    read.ReadText(progress.WriteText(false));
    ASSERT_NE(read.FindOfferedMissions("ridge"), nullptr);
    EXPECT_EQ(*read.FindOfferedMissions("ridge"), (std::vector<std::string>{"m3", "m1"}));
    ASSERT_NE(read.FindOfferedMissions("lake"), nullptr);
    EXPECT_TRUE(read.FindOfferedMissions("lake")->empty());

    // An entry saved before the offers were kept: its text without their key.
    game::LocationProgressEntry written("cave");
    written.set_Opened(true);
    written.set_OfferedMissionIds({"m2"});
    std::string legacy;
    for (const auto& entry : game::Ser::SerializableObject::ParseEntries(written.WriteText(false)))
        if (entry.key != "offers") legacy += (legacy.empty() ? "" : ",") + entry.key + "=" + entry.value;
    // Guards the rebuilt text: had parsing yielded nothing, the checks below would say little
    // about older entries.
    ASSERT_NE(legacy.find("opened"), std::string::npos);
    game::LocationProgressEntry old;
    old.ReadText(legacy);
    EXPECT_EQ(old.get_LocationId(), "cave");
    EXPECT_TRUE(old.get_Opened());
    EXPECT_TRUE(old.get_OfferedMissionIds().empty());
}

TEST_F(LocationProgressTest, MarkingSeenOpensWithoutMakingTheLocationCurrentAndDirtiesOnlyOnChange) {
    LocationProgress& progress = profile.get_LocationProgress();
    progress.OpenLocation("plains");
    profile.set_IsDirty(false);
    EXPECT_TRUE(progress.MarkSeen("forest"));
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_TRUE(progress.IsOpened("forest"));
    EXPECT_EQ(progress.get_CurrentLocationId(), "plains");
    profile.set_IsDirty(false);
    EXPECT_FALSE(progress.MarkSeen("forest"));
    EXPECT_FALSE(profile.get_IsDirty());
}

}  // namespace
