#include "missions/MissionSession.h"

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "content/ContentLoader.h"
#include "engine/Exceptions.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"

namespace {

using game::MissionSession;

class MissionSessionTest : public MissionDatabaseFixture {
protected:
    // Missions on the forest (kind 3, 60 s), canyon and no location, and two mission locations.
    void LoadSessionData() {
        LoadDatabase({{{"id", "forest_1"}, {"locationKey", "forest_ml"}, {"kind", "8"}, {"timeLimit", "60"}},
                      {{"id", "canyon_1"}, {"locationKey", "canyon_ml"}, {"kind", "12"}},
                      {{"id", "loose"}, {"timeLimit", "0"}}},
                     {}, "",
                     {{{"id", "forest_ml"}, {"kind", "1"}, {"sceneName", "forest"}},
                      {{"id", "canyon_ml"}, {"sceneName", "canyon"}, {"capacity", "2"}}});
    }
    MissionSession session;
};

TEST_F(MissionSessionTest, InitRegistersEveryLocationWithItsContentAndPicksTheFirstOfGroup0) {
    LoadSessionData();
    session.Init();
    EXPECT_EQ(session.get_LocationSceneNames(), (std::vector<std::string>{"forest", "canyon", "ridge"}));
    EXPECT_EQ(session.get_LocationSceneName(), "forest");
    ASSERT_NE(session.GetLocationContent("forest"), nullptr);
    EXPECT_TRUE(session.GetLocationContent("forest")->get_IsStartLocation());
    EXPECT_FALSE(session.GetLocationContent("canyon")->get_IsStartLocation());
    EXPECT_EQ(session.GetGroupLocationContent(0, "ridge"), session.GetLocationContent("ridge"));
    EXPECT_EQ(session.GetGroupContents(0).size(), 3u);
    EXPECT_THROW((void)session.GetGroupContents(1), engine::IndexOutOfRangeException);
    EXPECT_EQ(session.GetCurrentLocationDefinition()->get_Id(), "forest");
    EXPECT_EQ(session.GetLocationDefinition("nowhere"), nullptr);
    ASSERT_NE(session.get_Listener(), nullptr);

    // Mission locations by id, and every mission linked to one.
    game::MissionLocation* forest = session.GetMissionLocation("forest_ml");
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(Mission("forest_1")->get_Location(), forest);
    EXPECT_EQ(Mission("canyon_1")->get_Location(), session.GetMissionLocation("canyon_ml"));
    EXPECT_EQ(Mission("loose")->get_Location(), &game::MissionLocation::GetDefault());
    EXPECT_EQ(session.GetMissionLocation("nowhere"), nullptr);

    // Without a default mission id the first mission of the game data is current.
    EXPECT_EQ(session.get_CurrentMissionId(), "forest_1");
    EXPECT_EQ(session.get_CurrentDefinition(), Mission("forest_1"));
    EXPECT_TRUE(session.get_IsLocationKind1());
    EXPECT_TRUE(session.IsMissionKindIn7To10Or12());

    // The offers fill at the profile step.
    session.SyncProfileLocations();
    EXPECT_EQ(session.GetMissionLocation("canyon_ml")->get_Missions().size(), 1u);
}

TEST_F(MissionSessionTest, InitWhileAMissionIsSetUpChangesNothingAndWithoutMissionsNoneIsCurrent) {
    LoadDatabase({});
    session.set_IsMissionSetUp(true);
    session.set_CurrentMissionId("kept");
    session.Init();
    EXPECT_EQ(session.get_CurrentMissionId(), "kept");
    EXPECT_TRUE(session.get_LocationSceneNames().empty());
    EXPECT_EQ(session.get_Listener(), nullptr);

    session.set_IsMissionSetUp(false);
    session.Init();
    EXPECT_EQ(session.get_CurrentMissionId(), "");
    EXPECT_EQ(session.get_CurrentDefinition(), nullptr);
    EXPECT_FALSE(session.IsMissionKindIn7To10Or12());
}

TEST_F(MissionSessionTest, ALocationOutsideTheGroupSlotsSetsOnlyTheLocationName) {
    LoadSessionData();
    session.Init();
    session.SetLocationSceneName("canyon");
    EXPECT_EQ(session.get_LocationSceneName(), "canyon");
    ASSERT_NE(session.GetGroupSceneName(0), nullptr);
    EXPECT_EQ(*session.GetGroupSceneName(0), "forest");
    EXPECT_EQ(session.GetGroupSceneName(1), nullptr);
    EXPECT_EQ(session.GetGroupSceneName(-1), nullptr);
}

TEST_F(MissionSessionTest, ElapsedTimeFractionFollowsTheClock) {
    EXPECT_EQ(session.GetElapsedTimeFraction(), 0.0f);  // no mission
    LoadSessionData();
    session.Init();
    session.set_TimeLeft(60.0f);
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 0.0f);
    session.set_TimeLeft(15.0f);
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 0.75f);
    session.set_TimeLeft(0.0f);
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 1.0f);
    session.set_TimeLeft(-3.0f);
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 1.0f);
    session.set_CurrentMissionId("loose");
    session.set_TimeLeft(30.0f);
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 1.0f);
    EXPECT_TRUE(MissionSession::IsKindIn7To10Or12(7));
    EXPECT_TRUE(MissionSession::IsKindIn7To10Or12(12));
    EXPECT_FALSE(MissionSession::IsKindIn7To10Or12(11));
}

TEST_F(MissionSessionTest, ContentForwardsAnswerForRegisteredNamesOnly) {
    LoadSessionData();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    session.Init();
    EXPECT_TRUE(session.IsContentReady("forest"));
    // A location without scene names lists no menu asset.
    EXPECT_FALSE(session.IsMainAssetAvailable("canyon"));
    EXPECT_FALSE(session.IsLocationExcluded("forest"));
    float progress = 0.0f;
    EXPECT_TRUE(session.GetContentFetchProgress("forest", progress));
    EXPECT_FLOAT_EQ(progress, 1.0f);
    for (const std::string name : {"", "nowhere"}) {
        EXPECT_FALSE(session.IsContentReady(name));
        EXPECT_FALSE(session.IsMainAssetAvailable(name));
        EXPECT_TRUE(session.IsLocationExcluded(name));
        EXPECT_FALSE(session.GetContentFetchProgress(name, progress));
        EXPECT_EQ(session.GetContentFetchSize(name), 0);
        session.StartContentFetch(name);
        EXPECT_THROW((void)session.GetLocationDisplayName(name), engine::KeyNotFoundException);
        EXPECT_THROW((void)session.GetLocationDescription(name), engine::KeyNotFoundException);
    }
    EXPECT_EQ(MissionSession::GetLocationIndex("nowhere"), -1);
    EXPECT_EQ(MissionSession::GetLocationIndex(static_cast<const game::LocationDefinition*>(nullptr)), -1);
    EXPECT_EQ(MissionSession::GetLocationIndex("canyon"), 1);
}

}  // namespace
