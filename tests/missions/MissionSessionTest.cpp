/*
 * Exercises the mission session through small game tables built in memory. Rows go into the
 * fixture's tables, LoadDatabase turns them into the global game database, Init registers
 * locations, links missions and picks the current one, and SyncProfileLocations then fills the
 * offers and applies unlocks to the installed profile. That order matters: rows added after a load
 * need another load, and a default mission id or content catalogue has to be in place before Init.
 * The database, profile instance, content loader settings and debug options are global, so a test
 * that changes one must not leave it pointing at its own locals. Ending, consumables, object
 * clean-up and the debug restart file are tested without Init.
 */
#include "missions/GameState.h"
#include "missions/MissionSession.h"

#include "app/GameEventListener.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MissionDatabaseFixture.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "debug/DebugOptionBool.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationAssetRecord.h"
#include "missions/LocationContent.h"
#include "missions/MissionLocation.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "profile/LocationProgress.h"
#include "profile/PlayerProfile.h"
#include "common/BundleCatalog.h"

namespace {

using game::MissionSession;

// Installs no player profile, so a test that needs one has to install it itself. GoogleTest builds
// a new fixture object for each test, and with it a new session.
class MissionSessionTest : public MissionDatabaseFixture {
protected:
    // Missions on the forest (kind 3, 60 s), canyon and no location, and two mission locations.
    void LoadSessionData() {
        // Row order matters: forest_1 comes first and so becomes the current mission when no
        // default id is set. The mission named loose has no locationKey and a time limit of 0,
        // which gives the tests a mission with no location and one whose limit cannot be divided
        // by.
        LoadDatabase({{{"id", "forest_1"}, {"locationKey", "forest_ml"}, {"kind", "8"}, {"timeLimit", "60"}},
                      {{"id", "canyon_1"}, {"locationKey", "canyon_ml"}, {"kind", "12"}},
                      {{"id", "loose"}, {"timeLimit", "0"}}},
                     {}, "",
                     {{{"id", "forest_ml"}, {"kind", "1"}, {"sceneName", "forest"}},
                      {{"id", "canyon_ml"}, {"sceneName", "canyon"}, {"capacity", "2"}}});
    }
    MissionSession session;
};

// A mission's asset record names an asset (the part of its path after the last
// '/'); the catalogue entry of that name joins the content of the mission's
// location, after the catalogue's extras, with the same required-only rule.
TEST_F(MissionSessionTest, InitAddsTheCatalogueEntriesOfTheAssetsItsMissionsNameToTheirLocation) {
    // The paths cover the ways a name can be cut out: a normal path, one without a slash, and one
    // ending in a slash, where nothing follows the last '/'. The table has to be added before
    // LoadDatabase to be part of the load.
    extraTables.push_back({"LocationContent", "LocationAssetRecord",
                           {{{"id", "rec_call"}, {"assetPath", "Audio/Calls/DeerCall"}},
                            {{"id", "rec_bare"}, {"assetPath", "NoSlash"}},
                            {{"id", "rec_folder"}, {"assetPath", "Audio/Calls/"}},
                            {{"id", "rec_skin"}, {"assetPath", "Models/WolfSkin"}},
                            {{"id", "rec_hide"}, {"assetPath", "Models/BoarHide"}}},
                           "LocationContent"});
    // The extraFlag on the canyon limits it to required catalogue entries. The ridge gets no
    // mission below, so it shows what a location holds from the extras alone.
    locationRows = {{{"id", "forest"}, {"group", "0"}},
                    {{"id", "canyon"}, {"group", "1"}, {"extraFlag", "true"}},
                    {{"id", "ridge"}, {"group", "1"}}};
    // f_unknown names a record that is not in the table and f_none names no record; neither may
    // add an asset or stop Init.
    LoadDatabase({{{"id", "f_call"}, {"locationKey", "forest_ml"}, {"assetRecordId", "rec_call"}},
                  {{"id", "f_bare"}, {"locationKey", "forest_ml"}, {"assetRecordId", "rec_bare"}},
                  {{"id", "f_folder"}, {"locationKey", "forest_ml"}, {"assetRecordId", "rec_folder"}},
                  {{"id", "f_unknown"}, {"locationKey", "forest_ml"}, {"assetRecordId", "rec_unknown"}},
                  {{"id", "f_none"}, {"locationKey", "forest_ml"}},
                  {{"id", "c_skin"}, {"locationKey", "canyon_ml"}, {"assetRecordId", "rec_skin"}},
                  {{"id", "c_hide"}, {"locationKey", "canyon_ml"}, {"assetRecordId", "rec_hide"}}},
                 {}, "",
                 {{{"id", "forest_ml"}, {"sceneName", "forest"}}, {{"id", "canyon_ml"}, {"sceneName", "canyon"}}});
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    // An assertion rather than an expectation, because the next line dereferences the record.
    ASSERT_NE(database.GetAssetRecord("rec_call"), nullptr);
    EXPECT_EQ(database.GetAssetRecord("rec_call")->get_AssetPath(), "Audio/Calls/DeerCall");
    // An empty id gives null just as an unknown one does, so a caller has a single case to handle.
    EXPECT_EQ(database.GetAssetRecord(""), nullptr);
    EXPECT_EQ(database.GetAssetRecord("rec_unknown"), nullptr);
    EXPECT_EQ(database.GetMission("f_call")->get_AssetRecordId(), "rec_call");

    (void)InstallBundleCatalog({{"LocationExtra_Tent", true},
                                {"DeerCall", false},
                                {"NoSlash", true},
                                {"Calls", true},
                                {"WolfSkin", false},
                                {"BoarHide", true}});
    // The catalogue hangs on the static ContentLoader and would outlive this test. A destructor
    // clears it even when an ASSERT leaves the test early.
    struct CatalogReset {
        ~CatalogReset() { game::ContentLoader::set_Catalog(nullptr); }
    } reset;
    // Init builds the content lists, so both the tables and the catalogue must be in place by now.
    session.Init();
    // Keeps the order of the content's asset list, since the order is checked too. An unregistered
    // location gives an empty list, so it shows up as a failed comparison and not as a null
    // access.
    const auto extrasOf = [this](const std::string& location) {
        std::vector<std::string> paths;
        if (game::LocationContent* content = session.GetLocationContent(location))
            for (const game::ContentAssetRef& asset : content->get_Assets())
                if (asset.get_Kind() == game::LocationAssetKind::Extra) paths.push_back(asset.get_Path());
        return paths;
    };
    // rec_call gives DeerCall, which joins although it is not marked as required. The path without
    // a slash and the one ending in a slash add nothing, even though the catalogue does hold
    // entries called NoSlash and Calls.
    EXPECT_EQ(extrasOf("forest"), (std::vector<std::string>{"LocationExtra_Tent", "DeerCall"}));
    // The flag installed with each entry decides here: LocationExtra_Tent and BoarHide carry true
    // and stay, WolfSkin carries false and is dropped.
    EXPECT_EQ(extrasOf("canyon"), (std::vector<std::string>{"LocationExtra_Tent", "BoarHide"}))
        << "a location of marked content takes only the required entries";
    // With no mission on the ridge there is no asset record to follow, which leaves the
    // catalogue's extra.
    EXPECT_EQ(extrasOf("ridge"), (std::vector<std::string>{"LocationExtra_Tent"}));
}

// Uses the fixture's own location rows, which are forest, canyon and ridge in that order.
TEST_F(MissionSessionTest, InitRegistersEveryLocationWithItsContentAndPicksTheFirstOfGroup0) {
    LoadSessionData();
    session.Init();
    // The names keep the order of the location table, and GetLocationIndex counts in that same
    // order.
    EXPECT_EQ(session.get_LocationSceneNames(), (std::vector<std::string>{"forest", "canyon", "ridge"}));
    EXPECT_EQ(session.get_LocationSceneName(), "forest");
    ASSERT_NE(session.GetLocationContent("forest"), nullptr);
    EXPECT_TRUE(session.GetLocationContent("forest")->get_IsStartLocation());
    EXPECT_FALSE(session.GetLocationContent("canyon")->get_IsStartLocation());
    // Slot 0 holds the content of all three locations, although canyon and ridge belong to group 1
    // in the location table. The group number of a definition is therefore no index into these
    // slots.
    EXPECT_EQ(session.GetGroupLocationContent(0, "ridge"), session.GetLocationContent("ridge"));
    EXPECT_EQ(session.GetGroupContents(0).size(), 3u);
    // Slot 1 does not exist, and asking for its contents throws instead of returning an empty
    // list.
    EXPECT_THROW((void)session.GetGroupContents(1), engine::IndexOutOfRangeException);
    EXPECT_EQ(session.GetCurrentLocationDefinition()->get_Id(), "forest");
    EXPECT_EQ(session.GetLocationDefinition("nowhere"), nullptr);
    ASSERT_NE(session.get_Listener(), nullptr);

    // Mission locations by id, and every mission linked to one.
    game::MissionLocation* forest = session.GetMissionLocation("forest_ml");
    // Later lines compare missions against this pointer; were it null, an unlinked mission could
    // pass the comparison.
    ASSERT_NE(forest, nullptr);
    // Compares addresses: the mission points at the very object the session hands out, so a change
    // to one is seen through the other.
    EXPECT_EQ(Mission("forest_1")->get_Location(), forest);
    EXPECT_EQ(Mission("canyon_1")->get_Location(), session.GetMissionLocation("canyon_ml"));
    // A mission without a locationKey is linked to the shared default location, so its location is
    // not null.
    EXPECT_EQ(Mission("loose")->get_Location(), &game::MissionLocation::GetDefault());
    EXPECT_EQ(session.GetMissionLocation("nowhere"), nullptr);

    // Without a default mission id the first mission of the game data is current.
    EXPECT_EQ(session.get_CurrentMissionId(), "forest_1");
    EXPECT_EQ(session.get_CurrentDefinition(), Mission("forest_1"));
    // Both answers come from the current mission forest_1: its location forest_ml has kind 1, and
    // its own kind 8 lies within 7 to 10.
    EXPECT_TRUE(session.get_IsLocationKind1());
    EXPECT_TRUE(session.IsMissionKindIn7To10Or12());

    // The offers fill at the profile step.
    session.SyncProfileLocations();
    // canyon_ml has room for 2 offers but a single mission, so one is offered. This test installs
    // no profile, so the fill works without one.
    EXPECT_EQ(session.GetMissionLocation("canyon_ml")->get_Missions().size(), 1u);
}

// An empty default id is a normal case and logs nothing. An id the game data lacks falls back to
// the first mission and logs one error.
TEST_F(MissionSessionTest, InitStartsOnTheDefaultMissionWhenTheGameDataHasIt) {
    struct Case {
        const char* defaultId;
        const char* current;
        int errors;
    } cases[] = {{"", "forest_1", 0}, {"canyon_1", "canyon_1", 0}, {"gone", "forest_1", 1}};
    // Each case reloads the tables and uses its own session, so neither the default id nor the
    // registered locations carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultId);
        LoadSessionData();
        // Set after the load, which supplies these settings, and before Init, which reads the id.
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_DefaultMissionId(c.defaultId);
        // Starts capturing after the load, so the count covers the session's set-up and nothing
        // the table loading may have logged.
        LogCapture log;
        MissionSession fresh;
        fresh.Init();
        EXPECT_EQ(fresh.get_CurrentMissionId(), c.current);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << log.Dump();
    }
}

TEST_F(MissionSessionTest, InitWhileAMissionIsSetUpChangesNothingAndWithoutMissionsNoneIsCurrent) {
    LoadDatabase({});
    // The flag makes Init return before it touches anything: the id stays, no location is
    // registered and no listener is made.
    session.set_IsMissionSetUp(true);
    session.set_CurrentMissionId("kept");
    session.Init();
    EXPECT_EQ(session.get_CurrentMissionId(), "kept");
    EXPECT_TRUE(session.get_LocationSceneNames().empty());
    EXPECT_EQ(session.get_Listener(), nullptr);

    session.set_IsMissionSetUp(false);
    // With the flag down the same call runs in full. The empty mission table then replaces the id
    // "kept" with an empty one, so a stale id does not survive a set-up.
    session.Init();
    EXPECT_EQ(session.get_CurrentMissionId(), "");
    EXPECT_EQ(session.get_CurrentDefinition(), nullptr);
    // The kind query answers false when no mission is current instead of reading through a null
    // definition.
    EXPECT_FALSE(session.IsMissionKindIn7To10Or12());
}

TEST_F(MissionSessionTest, InitMakesTheListenerWithTheSixMissionHandlersAndNoOthers) {
    LoadSessionData();
    session.Init();
    const std::shared_ptr<game::GameEventListener>& listener = session.get_Listener();
    ASSERT_NE(listener, nullptr);
    // A handler that is set converts to true, so this checks presence only. Giving the session
    // another handler means moving its name here from the list below.
    EXPECT_TRUE(listener->actorHit && listener->actorKilled && listener->propDestroyed &&
                listener->actorStateChanged && listener->missionTimeUp && listener->shotResolved);
    EXPECT_FALSE(listener->namedEvent || listener->shotFired || listener->levelFlowEvent || listener->missionEnded ||
                 listener->alarmRaised || listener->shotHitRecorded || listener->actorKilledFlagged ||
                 listener->weaponFired || listener->scopeOverlayToggled || listener->profileCounterReached);
    // The handlers are the session's: in a hunt the end of a shot leaves the clock
    // (a weapon has no shot factor of its own), and a shot of factor 0 ends it.
    session.set_CurrentMissionId("loose");
    // The clock starts at 30 so that both a wrong reset and a wrong deduction would show.
    session.set_TimeLeft(30.0f);
    // The cast matters: std::any remembers the exact type it was given, and a bare nullptr would
    // be stored as std::nullptr_t, not as a weapon pointer.
    listener->shotResolved(std::any(static_cast<game::RangedWeapon*>(nullptr)));
    listener->shotResolved(std::any(3.0f));  // not a weapon: ignored
    EXPECT_FLOAT_EQ(session.get_TimeLeft(), 30.0f);
    session.OnShotFired(0.0f);
    EXPECT_FLOAT_EQ(session.get_TimeLeft(), 0.0f);
}

// Giving the clock new time does not lower the time-up flag, and lowering the flag does not touch
// the clock. Code that restarts the clock has to set both.
TEST_F(MissionSessionTest, TheClockAccessorsWriteOnlyTheirOwnField) {
    session.set_IsTimeUp(true);
    session.set_TimeLeft(30.0f);
    EXPECT_FLOAT_EQ(session.get_TimeLeft(), 30.0f);
    EXPECT_TRUE(session.get_IsTimeUp());
    session.set_IsTimeUp(false);
    EXPECT_FLOAT_EQ(session.get_TimeLeft(), 30.0f);
}

TEST_F(MissionSessionTest, ALocationOutsideTheGroupSlotsSetsOnlyTheLocationName) {
    LoadSessionData();
    session.Init();
    // The canyon is in group 1, which has no slot. The current location changes, while slot 0 goes
    // on naming the forest.
    session.SetLocationSceneName("canyon");
    EXPECT_EQ(session.get_LocationSceneName(), "canyon");
    ASSERT_NE(session.GetGroupSceneName(0), nullptr);
    EXPECT_EQ(*session.GetGroupSceneName(0), "forest");
    // This query returns null for a slot that does not exist, including a negative one, where
    // GetGroupContents throws.
    EXPECT_EQ(session.GetGroupSceneName(1), nullptr);
    EXPECT_EQ(session.GetGroupSceneName(-1), nullptr);
}

TEST_F(MissionSessionTest, ElapsedTimeFractionFollowsTheClock) {
    // Runs before any table is loaded; without a mission there is no limit to measure against and
    // the fraction is 0.
    EXPECT_EQ(session.GetElapsedTimeFraction(), 0.0f);  // no mission
    LoadSessionData();
    session.Init();
    session.set_TimeLeft(60.0f);
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 0.0f);
    session.set_TimeLeft(15.0f);
    // The limit of forest_1 is 60 s, so 15 s left means (60 - 15) / 60 = 0.75.
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 0.75f);
    session.set_TimeLeft(0.0f);
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 1.0f);
    session.set_TimeLeft(-3.0f);
    // A clock below zero would give 63 / 60 = 1.05; the result is held at 1.
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 1.0f);
    session.set_CurrentMissionId("loose");
    session.set_TimeLeft(30.0f);
    // The limit of this mission is 0. The result is 1 whatever the clock says, and not a division
    // by zero.
    EXPECT_FLOAT_EQ(session.GetElapsedTimeFraction(), 1.0f);
    EXPECT_TRUE(MissionSession::IsKindIn7To10Or12(7));
    EXPECT_TRUE(MissionSession::IsKindIn7To10Or12(12));
    // 11 is the gap between the range 7 to 10 and the single value 12.
    EXPECT_FALSE(MissionSession::IsKindIn7To10Or12(11));
}

TEST_F(MissionSessionTest, ContentForwardsAnswerForRegisteredNamesOnly) {
    LoadSessionData();
    // With built-in resources nothing has to be downloaded, which is why the forest counts as
    // ready and its fetch progress is 1 without a fetch.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    session.Init();
    EXPECT_TRUE(session.IsContentReady("forest"));
    // A location without scene names lists no menu asset.
    EXPECT_FALSE(session.IsMainAssetAvailable("canyon"));
    EXPECT_FALSE(session.IsLocationExcluded("forest"));
    float progress = 0.0f;
    // The return value says whether the name is registered; the progress itself comes back through
    // the second argument.
    EXPECT_TRUE(session.GetContentFetchProgress("forest", progress));
    EXPECT_FLOAT_EQ(progress, 1.0f);
    // The empty name and an unknown one behave alike. State queries give a harmless answer and
    // starting a fetch does nothing, but the display name and description throw, so a caller must
    // check the name before asking for those texts.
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
    // A null definition gives -1, the same answer as a name that is not found.
    EXPECT_EQ(MissionSession::GetLocationIndex(static_cast<const game::LocationDefinition*>(nullptr)), -1);
    // The index counts from 0 in table order, where the canyon follows the forest.
    EXPECT_EQ(MissionSession::GetLocationIndex("canyon"), 1);
}

}  // namespace

namespace {

// For queries whose answer depends on the player: a profile is installed before each test body
// runs, so the sync inside LoadQueryData already works on it.
class MissionSessionQueries : public MissionDatabaseFixture {
protected:
    void SetUp() override { game::PlayerProfile::SetInstance(&profile); }
    // The global instance points at a member of this fixture, which is destroyed after TearDown.
    // It is cleared first, so the base clean-up runs with no profile installed.
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        MissionDatabaseFixture::TearDown();
    }
    // Four missions at the canyon's north part, one at its south part, two at a
    // kind-8 location of the same scene.
    void LoadQueryData() {
        // Each capacity of 9 is larger than the number of missions, so no list is cut short by the
        // offer limit. The location called empty has a scene but no mission, for the case of
        // nothing to count.
        LoadDatabase({{{"id", "n1"}, {"locationKey", "north"}},
                      {{"id", "n2"}, {"locationKey", "north"}},
                      {{"id", "n3"}, {"locationKey", "north"}},
                      {{"id", "n4"}, {"locationKey", "north"}},
                      {{"id", "s1"}, {"locationKey", "south"}},
                      {{"id", "e1"}, {"locationKey", "events"}},
                      {{"id", "e2"}, {"locationKey", "events"}}},
                     {}, "",
                     {{{"id", "north"}, {"sceneName", "canyon"}, {"secondName", "n"}, {"capacity", "9"}, {"kind", "1"}},
                      {{"id", "south"}, {"sceneName", "canyon"}, {"secondName", "s"}, {"capacity", "9"}},
                      {{"id", "events"}, {"sceneName", "canyon"}, {"kind", "8"}, {"capacity", "9"}},
                      {{"id", "empty"}, {"sceneName", "ridge"}}});
        // Init must come first: it registers the mission locations that the sync then fills.
        session.Init();
        session.SyncProfileLocations();
    }
    game::PlayerProfile profile;
    MissionSession session;
};

TEST_F(MissionSessionQueries, LocationProgressCountsPlayedMissionsOfMatchingLocationsButNotKind8) {
    LoadQueryData();
    // Both missions of the kind-8 location are marked as played too, so counting them would change
    // the results below.
    for (const char* id : {"n1", "n2", "n3", "e1", "e2"}) profile.AddId(id);
    // The second argument narrows the scene to the location whose secondName matches: 3 of the 4
    // northern missions are played.
    EXPECT_FLOAT_EQ(session.GetLocationProgress("canyon", "n"), 0.75f);
    // An empty second name takes north and south together, 3 of 5 missions or 0.6. Counting the
    // kind-8 location as well would give 5 of 7.
    EXPECT_FLOAT_EQ(session.GetLocationProgress("canyon", ""), 0.6f);
    // The ridge has a mission location without missions; the result is 0 and not a division by
    // zero.
    EXPECT_FLOAT_EQ(session.GetLocationProgress("ridge", ""), 0.0f);
    EXPECT_FLOAT_EQ(session.GetLocationProgress("nowhere", ""), 0.0f);
    // South is the one location with this second name. The search with an empty name also returns
    // the kind-8 location, which the progress leaves out.
    EXPECT_EQ(session.FindMissionLocationsForScene("canyon", "s").size(), 1u);
    // The table's order, not the ids' order.
    std::vector<std::string> found;
    for (const game::MissionLocation* location : session.FindMissionLocationsForScene("canyon", ""))
        found.push_back(location->get_LocationId());
    EXPECT_EQ(found, (std::vector<std::string>{"north", "south", "events"}));
}

TEST_F(MissionSessionQueries, AMissionCompletedTwiceCountsOnceInTheLocationProgress) {
    LoadQueryData();
    for (const char* id : {"n1", "n2", "n3"}) profile.CompleteMission(id);
    profile.CompleteMission("n3");
    // The profile's list really holds n3 twice. Counting its entries would give 4 of 4 here, so
    // the progress has to go by the distinct missions of the location.
    ASSERT_EQ(profile.GetCompletedMissionIds().size(), 4u);
    EXPECT_FLOAT_EQ(session.GetLocationProgress("canyon", "n"), 0.75f);
    profile.CompleteMission("n4");
    EXPECT_FLOAT_EQ(session.GetLocationProgress("canyon", "n"), 1.0f);
}

// There are two separate kinds of permission: the opened name of a scene location and the unlocked
// mission location. These lists look at the second.
TEST_F(MissionSessionQueries, ListsNeedTheLocationUnlocked) {
    LoadQueryData();
    EXPECT_TRUE(session.GetLocationMissionEntries("canyon", "").empty());
    EXPECT_TRUE(session.GetKind8LocationMissions("canyon", "").empty());
    EXPECT_FALSE(session.IsMissionInUnlockedLocation("n1"));

    // The name flags of the locations do not open the mission locations' lists.
    profile.OpenLocationName("north");
    profile.OpenLocationName("events");
    EXPECT_TRUE(session.GetLocationMissionEntries("canyon", "").empty());
    EXPECT_TRUE(session.GetKind8LocationMissions("canyon", "").empty());
    EXPECT_FALSE(session.IsMissionInUnlockedLocation("n1"));

    // North and events are unlocked while south stays locked, so its mission s1 must be missing
    // from the results.
    profile.UnlockMissionLocation(session.GetMissionLocation("north"));
    profile.UnlockMissionLocation(session.GetMissionLocation("events"));
    const auto entries = session.GetLocationMissionEntries("canyon", "");
    // Four entries, all from the north. The unlocked kind-8 location adds none here, as its
    // missions are reported by GetKind8LocationMissions.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].mission, Mission("n1"));
    EXPECT_EQ(entries[0].locationMissionCount, 4);
    // The rows give no position, which leaves the entry at the origin.
    EXPECT_EQ(entries[0].position, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(session.GetKind8LocationMissions("canyon", ""),
              (std::vector<game::MissionDefinition*>{Mission("e1"), Mission("e2")}));
    // The id was loaded as n3, so the lookup ignores case.
    EXPECT_TRUE(session.IsMissionInUnlockedLocation("N3"));
    EXPECT_FALSE(session.IsMissionInUnlockedLocation("s1"));
}

TEST_F(MissionSessionQueries, SortedListsAndEntering) {
    LoadQueryData();
    // South and events share the scene, yet their missions are not listed. Nothing has been
    // unlocked at this point, so this list does not depend on the profile.
    EXPECT_EQ(MissionSession::GetLocationMissionsSorted("canyon"),
              (std::vector<game::MissionDefinition*>{Mission("n1"), Mission("n2"), Mission("n3"), Mission("n4")}));
    const auto group1 = MissionSession::GetLocationsSorted(1);
    ASSERT_EQ(group1.size(), 2u);
    EXPECT_EQ(group1[0]->get_Id(), "canyon");
    EXPECT_EQ(group1[1]->get_Id(), "ridge");

    // Built-in resources make the content count as present, which leaves the opened name as the
    // deciding condition in the checks below.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    EXPECT_FALSE(session.CanEnterLocation(""));
    // A registered location is still refused until its name is opened in the profile.
    EXPECT_FALSE(session.CanEnterLocation("canyon"));
    profile.OpenLocationName("canyon");
    EXPECT_TRUE(session.CanEnterLocation("canyon"));
    EXPECT_FALSE(session.CanEnterLocation("nowhere"));
    // A null filter accepts any location of the group. The first in sorted order is the canyon,
    // which was opened above.
    EXPECT_TRUE(session.CanEnterFirstLocation(1, nullptr));
    // The filter narrows the group to the ridge, whose name was never opened, so the open canyon
    // does not help. If the filter matches nothing, the answer is false as well.
    EXPECT_FALSE(session.CanEnterFirstLocation(
        1, [](const game::LocationDefinition& location) { return location.get_Id() == "ridge"; }));
    EXPECT_FALSE(session.CanEnterFirstLocation(
        1, [](const game::LocationDefinition&) { return false; }));
}

TEST_F(MissionSessionQueries, ALocationAskingForItemsOpensBeforeItsContentIsReady) {
    // The rows are replaced before LoadQueryData, which does the loading.
    locationRows = {{{"id", "forest"}, {"group", "0"}},
                    {{"id", "canyon"}, {"group", "1"}},
                    {{"id", "ridge"}, {"group", "1"}, {"requiredItems", "permit, boots"}}};
    LoadQueryData();
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    // The list is split at the comma and the space after it is dropped.
    EXPECT_EQ(database.FindLocation("ridge")->GetRequiredItems(), (std::vector<std::string>{"permit", "boots"}));
    EXPECT_TRUE(database.FindLocation("canyon")->GetRequiredItems().empty());
    profile.OpenLocationName("canyon");
    game::DebugOptionBool& simulate = game::LocationContent::get_SimulateContentOption();
    // Makes content count as missing even in a mode that downloads nothing. The option is a shared
    // object, so the guard below switches it off again however the test ends.
    simulate.SetValue(true, false);
    struct Off {
        game::DebugOptionBool& option;
        ~Off() { option.SetValue(false, false); }
    } off{simulate};
    // Neither is the start location: both count as not downloaded.
    EXPECT_FALSE(session.IsContentReady("ridge"));
    // The name of the ridge was not opened and its content is not ready; having required items is
    // enough to let the player in.
    EXPECT_TRUE(session.CanEnterLocation("ridge"));
    // The opposite case: the name is open but nothing is asked for, so the missing content keeps
    // the location shut.
    EXPECT_FALSE(session.CanEnterLocation("canyon"));
}

// The names are found along a chain: missions of the location, animals in their target entries,
// the model of each animal, the model's asset paths, and finally the bundle that holds each path.
TEST_F(MissionSessionQueries, LocationAssetNamesAreTheModelBundlesOnceAndOnlyFromAssetBundles) {
    // Each model names two assets. Both deer assets end up in one bundle, while Models/unbundled
    // is left out of the catalogue on purpose.
    extraTables = {{"AnimalModels",
                    "AnimalModelDefinition",
                    {{{"key", "m_deer"}, {"assetName1", "Models/deer"}, {"assetName2", "Models/antlers"}},
                     {{"key", "m_wolf"}, {"assetName1", "Models/wolf"}, {"assetName2", "Models/unbundled"}}},
                    "AnimalModels"}};
    extraAnimalRows = {{{"id", "stag"}, {"kind", "1"}, {"modelId", "m_deer"}},
                       {{"id", "grey"}, {"kind", "4"}, {"modelId", "m_wolf"}}};
    LoadDatabase({{{"id", "a"}, {"locationKey", "north"}, {"targetEntry1", "<animalId>stag</animalId><amount>1</amount>"}},
                  {{"id", "b"},
                   {"locationKey", "north"},
                   {"targetEntry1", "<animalId>stag</animalId><amount>1</amount>"},
                   {"targetEntry2", "<animalId>grey</animalId><amount>1</amount>"}},
                  {{"id", "c"}, {"locationKey", "high"}, {"targetEntry1", "<animalId>grey</animalId><amount>1</amount>"}},
                  // switched off: its stag adds nothing to the ridge
                  {{"id", "d"},
                   {"locationKey", "high"},
                   {"skipSwitch", "true"},
                   {"targetEntry1", "<animalId>stag</animalId><amount>1</amount>"}}},
                 {}, "", {{{"id", "north"}, {"sceneName", "canyon"}}, {{"id", "high"}, {"sceneName", "ridge"}}});
    session.Init();
    // The animals and models are already loaded, so the empty result comes from the loading mode
    // and not from missing data.
    EXPECT_TRUE(MissionSession::CollectLocationAssetNames("canyon").empty());  // built-in resources

    // The loading mode is static, so it is put back when the scope ends, also after a failed
    // assertion.
    struct Mode {
        ~Mode() { game::ContentLoader::ResetLoadingMode(); }
    } mode;
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    game::ContentLoader::set_Catalog(catalog);
    for (const auto& [name, paths] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"bundle_deer", {"Models/deer", "Models/antlers"}}, {"bundle_wolf", {"Models/wolf"}}}) {
        auto bundle = std::make_shared<game::BundleEntry>();
        bundle->set_Kind(game::ContentKind::Bundle);
        bundle->set_Name(name);
        bundle->set_AssetName(name);
        catalog->RegisterBundle(bundle, paths);
    }
    // The stag is a target of two missions and its model has two paths in bundle_deer, yet the
    // bundle appears once. The path found in no bundle adds no name.
    EXPECT_EQ(MissionSession::CollectLocationAssetNames("canyon"),
              (std::vector<std::string>{"bundle_deer", "bundle_wolf"}));
    EXPECT_EQ(MissionSession::CollectLocationAssetNames("ridge"), (std::vector<std::string>{"bundle_wolf"}));
    EXPECT_TRUE(MissionSession::CollectLocationAssetNames("nowhere").empty());
}

// The clean-up removes real folders below the cache and leaves plain files and links at its top
// level alone.
TEST_F(MissionSessionQueries, ClearingTheContentCacheDeletesItsFoldersOnly) {
    LoadQueryData();
    namespace fs = std::filesystem;
    const fs::path cache(game::ContentRequestManager::CacheFolder());
    // A sibling of the cache folder, so it can be reached from inside the cache through the link
    // alone.
    const fs::path outside = cache.parent_path() / "outside";
    fs::create_directories(cache / "bundles" / "v2");
    fs::create_directories(outside);
    std::ofstream(cache / "bundles" / "v2" / "a.bundle") << "a";
    std::ofstream(cache / "catalog.bin") << "c";
    std::ofstream(outside / "keep.txt") << "k";
    // The dangerous case for a recursive delete: following this link would remove keep.txt, which
    // lies outside the cache.
    fs::create_directory_symlink(outside, cache / "linked");

    // Setting the option does the work at once; no session and no further call are involved.
    MissionSession::get_ClearContentCacheOption().set_Value(true);
    // The folder goes with everything below it, here a subfolder holding a file.
    EXPECT_FALSE(fs::exists(cache / "bundles"));
    EXPECT_TRUE(fs::exists(cache / "catalog.bin"));
    EXPECT_TRUE(fs::is_symlink(cache / "linked"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    // Switching the option off clears the cache again.
    fs::create_directories(cache / "bundles" / "v3");
    // The deletion runs on a change to either value, so the folder had to be made again to show
    // it.
    MissionSession::get_ClearContentCacheOption().set_Value(false);
    EXPECT_FALSE(fs::exists(cache / "bundles"));
    EXPECT_TRUE(fs::exists(cache / "catalog.bin"));
}

}  // namespace

namespace {

// Has no profile and does not call Init: ending a mission needs neither the registered locations
// nor a player.
class MissionSessionEnding : public MissionDatabaseFixture {
protected:
    MissionSession session;
};

TEST_F(MissionSessionEnding, AMissionEndsOnceUnlessForcedAndTheFirstReasonStays) {
    LoadDatabase({{{"id", "hunt"}}});
    session.set_CurrentMissionId("hunt");
    // The arguments are success, skipped, forced, failure reason and result delay. A negative
    // delay asks for the default, which after a failure is kFailureResultDelay.
    session.EndMission(false, false, true, 3, -1.0f);
    EXPECT_TRUE(session.get_IsEnded());
    ASSERT_NE(session.get_Progress(), nullptr);
    EXPECT_EQ(session.get_Progress()->get_FailureReason(), 3);
    EXPECT_FLOAT_EQ(session.get_ResultDelay(), MissionSession::kFailureResultDelay);

    // Not forced: ignored.
    session.EndMission(true, false, false, 0, 7.0f);
    // The refused call leaves the first result, the last completed id and the delay as they were,
    // so a late success cannot overwrite a failure.
    EXPECT_FALSE(session.get_Progress()->success);
    EXPECT_EQ(session.get_LastCompletedMissionId(), "");
    EXPECT_FLOAT_EQ(session.get_ResultDelay(), MissionSession::kFailureResultDelay);

    // Forced: runs again, the first reason is kept.
    session.EndMission(false, false, true, 5, 50.0f);
    // Reason 5 does not replace 3, though the delay of the same call is taken over.
    EXPECT_EQ(session.get_Progress()->get_FailureReason(), 3);
    EXPECT_FLOAT_EQ(session.get_ResultDelay(), 50.0f);
    // A forced success does turn the failed result into a success and records the completed id. As
    // it is also marked skipped, its delay of 9 is not used.
    session.EndMission(true, true, true, 0, 9.0f);
    EXPECT_TRUE(session.get_Progress()->success);
    EXPECT_EQ(session.get_LastCompletedMissionId(), "hunt");
    EXPECT_FLOAT_EQ(session.get_ResultDelay(), 50.0f);  // skipped
}

TEST_F(MissionSessionEnding, ASuccessWaitsTheSettingsDelayUnlessOneIsGiven) {
    LoadDatabase({{{"id", "hunt"}}});
    ASSERT_NE(game::GameDatabase::get_Instance().get_GlobalSettings(), nullptr);
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_SuccessResultDelay(3.5f);
    // This is the session's first ending, so it needs no force. The delay of -1 selects the value
    // from the settings.
    session.EndMission(true, false, false, 0, -1.0f);
    EXPECT_FLOAT_EQ(session.get_ResultDelay(), 3.5f);
    // A second session is needed, because one that has ended ignores an unforced call.
    MissionSession given;
    given.EndMission(true, false, false, 0, 2.5f);
    EXPECT_FLOAT_EQ(given.get_ResultDelay(), 2.5f);
    EXPECT_EQ(given.get_Progress()->get_FailureReason(), 0);
}

}  // namespace

namespace {

TEST_F(MissionSessionEnding, ACompletedMissionIsRecordedOnceAndOnlyWhenKnown) {
    LoadDatabase({{{"id", "hunt"}}});
    game::PlayerProfile profile;
    // The function is static and finds the profile through the global instance, so it has to cope
    // with none being installed.
    MissionSession::RecordMissionCompletion("hunt");  // no profile: nothing
    game::PlayerProfile::SetInstance(&profile);
    // The id is checked against the game data first, which keeps unknown ids out of the profile.
    MissionSession::RecordMissionCompletion("unknown");
    EXPECT_FALSE(profile.ContainsId("unknown"));
    MissionSession::RecordMissionCompletion("hunt");
    EXPECT_TRUE(profile.ContainsId("hunt"));
    MissionSession::RecordMissionCompletion("hunt");
    EXPECT_TRUE(profile.ContainsId("hunt"));
    // The profile is a local of this test, so the global pointer is cleared before it goes out of
    // scope.
    game::PlayerProfile::SetInstance(nullptr);
}

// Works on engine objects alone and loads no game tables.
class MissionSessionObjects : public EngineFixture {};

TEST_F(MissionSessionObjects, SpawnedAndPreparedObjectsAreDestroyedAndForgotten) {
    MissionSession session;
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::GameObject* first = engine::GameObject::Create("Spawned");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    engine::GameObject* prefab = engine::GameObject::Create("Prefab");
    session.get_SpawnedObjects() = {first, gone};
    // Prefabs are kept by their transform, but the whole game object has to go, as the check on
    // prefabRef shows.
    session.get_PreparedPrefabs()["camera"] = prefab->get_transform();
    // Destroyed behind the session's back, so the list keeps a stale entry that
    // DestroySpawnedObjects must get past.
    engine::Object::DestroyImmediate(gone);
    session.DestroySpawnedObjects();
    session.DestroyPreparedPrefabs();
    EXPECT_TRUE(session.get_SpawnedObjects().empty());
    EXPECT_TRUE(session.get_PreparedPrefabs().empty());
    // A Ref reads as null once its object is destroyed, which a raw pointer cannot show. The refs
    // are made before Step, the frame by whose end the destruction has taken effect.
    const engine::Ref<engine::GameObject> firstRef(first);
    const engine::Ref<engine::GameObject> prefabRef(prefab);
    const engine::Ref<engine::GameObject> keptRef(kept);
    Step();
    EXPECT_EQ(firstRef.get(), nullptr);
    EXPECT_EQ(prefabRef.get(), nullptr);
    // An object the session was never given survives, so the clean-up works from its own lists and
    // not from the scene.
    EXPECT_NE(keptRef.get(), nullptr);
}

}  // namespace

namespace {

// Each refusal must also leave the continuing flag down, as otherwise a mission would go on
// without anything having been paid.
TEST_F(MissionSessionEnding, ContinuingWithAConsumableSpendsOneOrRefuses) {
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    LoadDatabase({{{"id", "hunt"}}});
    // No consumable of the continue kind: no free continue.
    EXPECT_FALSE(session.ContinueWithConsumable());
    EXPECT_FALSE(session.get_IsContinuing());

    // walletItemId links the consumable to the wallet entry that pays for it. The second load is
    // what brings the new table into the database.
    extraTables = {{"ConsumableSecondShot", "ConsumableData", {{{"walletItemId", "retry_token"}}}, ""}};
    LoadDatabase({{{"id", "hunt"}}});
    EXPECT_FALSE(session.ContinueWithConsumable());  // none in the wallet
    EXPECT_FALSE(session.get_IsContinuing());
    // The wallet starts with 2 and not 1, so the balance of 1 afterwards proves that a single
    // token was spent and not the whole stock.
    profile.get_Wallet().Add("retry_token", 2, 0, 0, 0);
    EXPECT_TRUE(session.ContinueWithConsumable());
    EXPECT_TRUE(session.get_IsContinuing());
    EXPECT_EQ(profile.get_Wallet().GetBalance("retry_token"), 1);
    game::PlayerProfile::SetInstance(nullptr);
}

}  // namespace

namespace {

TEST_F(MissionSessionObjects, TheDebugRestartFileLiesInsideTheDataFolder) {
    const std::filesystem::path folder = engine::Application::get_persistentDataPath();
    const std::filesystem::path path = MissionSession::GetDebugRestartFilePath();
    EXPECT_EQ(path.parent_path(), folder);
    EXPECT_EQ(path.filename(), MissionSession::kDebugRestartFileName);

    LogCapture log;
    // Runs before the file is written: a missing file gives no id and an error in the log, not an
    // exception.
    EXPECT_EQ(MissionSession::ReadDebugRestartMissionId(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "debug restart file"));

    // The data folder may not exist yet, and an ofstream does not create folders.
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the text is on disk before it
    // is read back.
    std::ofstream(path) << "hunt_3";
    EXPECT_EQ(MissionSession::ReadDebugRestartMissionId(), std::optional<std::string>("hunt_3"));
}

TEST_F(MissionSessionTest, TheProfileSyncReplaysTheUnlockListsOfTheCompletedMissions) {
    // Ids in a list are separated by spaces. idList2 switches locations on and idList3 switches
    // them off; west is in both and ends up off, while east stays on.
    LoadDatabase({{{"id", "done"}, {"locationKey", "forest_ml"}, {"idList2", "east west"}, {"idList3", "west"}},
                  {{"id", "open"}, {"locationKey", "forest_ml"}, {"idList2", "north"}}},
                 {}, "", {{{"id", "forest_ml"}, {"kind", "1"}, {"sceneName", "forest"}}});
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    // Marks the mission as completed without running any completion step, as if an earlier run had
    // done it, so what follows can come from the replay alone.
    profile.AddId("done");
    session.Init();
    EXPECT_FALSE(profile.IsLocationActive("east")) << "the set-up replays nothing; the sync after it does";
    session.SyncProfileLocations();
    // Uninstalled before the checks, which read the local profile directly and do not need the
    // global instance.
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_TRUE(profile.IsLocationActive("east"));
    EXPECT_FALSE(profile.IsLocationActive("west"));
    EXPECT_FALSE(profile.IsLocationActive("north")) << "a mission not completed unlocks nothing";
}

// A profile installed for the scope's length.
struct InstalledProfile {
    // Unlike a SetInstance call at the end of a test, the destructor also runs when an ASSERT
    // returns early, so the global never points at a dead profile.
    InstalledProfile() { game::PlayerProfile::SetInstance(&profile); }
    ~InstalledProfile() { game::PlayerProfile::SetInstance(nullptr); }
    game::PlayerProfile profile;
};

TEST_F(MissionSessionTest, SyncOpensLocationsByTheirUnlockModeAndMarksTheDefaultMissionsLocationSeen) {
    // One location for each behaviour: modes 1 and 2 do something, and 3 stands for the rest.
    locationRows = {{{"id", "forest"}, {"group", "0"}, {"unlockMode", "1"}},
                    {{"id", "canyon"}, {"group", "1"}, {"unlockMode", "2"}},
                    {{"id", "ridge"}, {"group", "1"}, {"unlockMode", "3"}}};
    LoadDatabase({{{"id", "forest_1"}, {"locationKey", "forest_ml"}},
                  {{"id", "canyon_1"}, {"locationKey", "canyon_ml"}},
                  {{"id", "ridge_1"}, {"locationKey", "ridge_ml"}}},
                 {}, "",
                 {{{"id", "forest_ml"}, {"sceneName", "forest"}, {"recordKey", "4"}},
                  {{"id", "canyon_ml"}, {"sceneName", "canyon"}},
                  {{"id", "ridge_ml"}, {"sceneName", "ridge"}}});
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_DefaultMissionId("canyon_1");
    InstalledProfile installed;
    game::PlayerProfile& profile = installed.profile;
    // Makes forest_ml the current location beforehand, to show that marking the default mission's
    // location as seen does not move the player there.
    profile.get_LocationProgress().OpenLocation("forest_ml");
    session.Init();
    // Cleared after Init and just before the sync, so the dirty flag checked at the end can only
    // come from the sync.
    profile.set_IsDirty(false);
    session.SyncProfileLocations();

    // Mode 1: the mission location unlocked and switched on, its record and name opened.
    EXPECT_TRUE(profile.ContainsLocationId("forest_ml"));
    EXPECT_TRUE(profile.IsLocationActive("forest_ml"));
    // The record id comes from the recordKey of the mission location, not from its id.
    EXPECT_TRUE(profile.ContainsRecordId("4"));
    EXPECT_TRUE(profile.GetIdFlag("forest"));
    // Mode 2: only the name opened.
    EXPECT_FALSE(profile.ContainsLocationId("canyon_ml"));
    EXPECT_FALSE(profile.IsLocationActive("canyon_ml"));
    EXPECT_TRUE(profile.GetIdFlag("canyon"));
    // Any other mode: nothing.
    EXPECT_FALSE(profile.ContainsLocationId("ridge_ml"));
    EXPECT_FALSE(profile.GetIdFlag("ridge"));

    // The default mission's location is seen; the current location stays.
    game::LocationProgress& progress = profile.get_LocationProgress();
    // GetEntry can return null when its second argument is false, hence the assertion before the
    // entry is used.
    ASSERT_NE(progress.GetEntry("canyon_ml", false), nullptr);
    EXPECT_TRUE(progress.GetEntry("canyon_ml", false)->get_Opened());
    EXPECT_FALSE(progress.IsOpened("ridge_ml"));
    EXPECT_EQ(progress.get_CurrentLocationId(), "forest_ml");
    EXPECT_TRUE(profile.get_IsDirty());
}

TEST_F(MissionSessionTest, WithoutADefaultMissionTheSyncMarksNoLocationSeen) {
    LoadSessionData();
    InstalledProfile installed;
    session.Init();
    session.SyncProfileLocations();
    for (const char* id : {"forest_ml", "canyon_ml"}) {
        const game::LocationProgressEntry* entry = installed.profile.get_LocationProgress().GetEntry(id, false);
        // Both a missing entry and one not marked as opened count as not seen.
        EXPECT_TRUE(entry == nullptr || !entry->get_Opened()) << id;
    }
}

// The start-up rebuilds what earlier runs unlocked: nothing of it is left for
// the menus to announce as new.
TEST_F(MissionSessionTest, TheSyncLeavesNoAreaToAnnounce) {
    LoadSessionData();
    InstalledProfile installed;
    session.Init();
    // Set after Init, so it is the sync that has to clear it.
    installed.profile.set_NewlyUnlockedRecordId("2");  // as a replayed unlock sets it
    session.SyncProfileLocations();
    EXPECT_EQ(installed.profile.get_NewlyUnlockedRecordId(), "");
}

TEST_F(MissionSessionTest, TheOffersAreKeptInTheProfileAndComeBackFromItsSaveAfterARestart) {
    // The tables are kept in variables because they are loaded twice, the second time to stand for
    // a restart with the same game data.
    const std::vector<DataAssetRow> missions = {{{"id", "a1"}, {"locationKey", "north"}},
                                                {{"id", "a2"}, {"locationKey", "north"}},
                                                {{"id", "a3"}, {"locationKey", "north"}}};
    const std::vector<DataAssetRow> locations = {{{"id", "north"}, {"sceneName", "canyon"}, {"capacity", "2"}}};
    LoadDatabase(missions, {}, "", locations);
    std::string saved;
    {
        // Lives in an inner scope so that it is uninstalled before the second profile is
        // installed. Were it destroyed later, its destructor would clear the instance the second
        // one had set.
        InstalledProfile installed;
        game::PlayerProfile& profile = installed.profile;
        session.Init();
        session.SyncProfileLocations();
        const game::LocationQueueRecord* stored = profile.get_KeyedRecords().GetRecord("north");
        ASSERT_NE(stored, nullptr);
        // The capacity is 2, so the first two of the three missions are offered and a3 waits.
        EXPECT_EQ(profile.get_KeyedRecords().GetRecord("north")->get_ContentIds(), (std::vector<std::string>{"a1", "a2"}));
        profile.AddId("a1");
        // The id is added to the profile first, so that the refill already sees a1 as completed
        // and moves on to a3.
        session.GetMissionLocation("north")->OnMissionCompleted(Mission("a1"));
        EXPECT_EQ(profile.get_KeyedRecords().GetRecord("north")->get_ContentIds(), (std::vector<std::string>{"a2", "a3"}));
        // Completed after its offer was stored: a fresh fill would drop it, the stored offers keep it.
        profile.AddId("a2");
        saved = profile.WriteText(false);
    }

    LoadDatabase(missions, {}, "", locations);
    InstalledProfile installed;
    // The save is read before the sync, which takes stored offers over instead of filling anew.
    installed.profile.ReadText(saved);
    MissionSession restarted;
    restarted.Init();
    restarted.SyncProfileLocations();
    std::vector<std::string> offered;
    for (const game::MissionDefinition* mission : restarted.GetMissionLocation("north")->get_Missions())
        offered.push_back(mission->get_Id());
    // A fresh fill would offer a3 alone, as a1 and a2 are completed by now; a2 in the result
    // proves the offers came from the save.
    EXPECT_EQ(offered, (std::vector<std::string>{"a2", "a3"}));
}

TEST_F(MissionSessionTest, ACompletedOfferedMissionMakesWayForTheNextOfItsLocation) {
    LoadDatabase({{{"id", "a1"}, {"locationKey", "north"}},
                  {{"id", "a2"}, {"locationKey", "north"}},
                  {{"id", "a3"}, {"locationKey", "north"}},
                  {{"id", "b1"}, {"locationKey", "south"}}},
                 {}, "",
                 {{{"id", "north"}, {"sceneName", "canyon"}, {"capacity", "2"}},
                  {{"id", "south"}, {"sceneName", "forest"}, {"capacity", "2"}}});
    InstalledProfile installed;
    game::PlayerProfile& profile = installed.profile;
    session.Init();
    session.SyncProfileLocations();
    // Reads the live offers from the session, while the profile's stored record is checked
    // separately; the two have to agree.
    const auto offered = [this](const std::string& location) {
        std::vector<std::string> ids;
        for (const game::MissionDefinition* mission : session.GetMissionLocation(location)->get_Missions())
            ids.push_back(mission->get_Id());
        return ids;
    };
    ASSERT_EQ(offered("north"), (std::vector<std::string>{"a1", "a2"}));
    // The call is static and names no session. It reaches the offers of the north all the same,
    // and they change in the live location and in the stored record.
    MissionSession::RecordMissionCompletion("a1");
    EXPECT_TRUE(profile.ContainsId("a1"));
    EXPECT_EQ(offered("north"), (std::vector<std::string>{"a2", "a3"}));
    EXPECT_EQ(profile.get_KeyedRecords().GetRecord("north")->get_ContentIds(), (std::vector<std::string>{"a2", "a3"}));
    EXPECT_EQ(offered("south"), (std::vector<std::string>{"b1"})) << "another location's offers stay";
    // A second completion of the same mission changes nothing.
    MissionSession::RecordMissionCompletion("a1");
    // Had the second call taken another step, a2 would have left the list.
    EXPECT_EQ(offered("north"), (std::vector<std::string>{"a2", "a3"}));
}

TEST_F(MissionSessionTest, TheLowEndSwitchIsColouredAndTheReportButtonOnlySwitchesItselfOff) {
    game::DebugOptionBool& lowEnd = MissionSession::get_LowEndScalingOption();
    EXPECT_FALSE(lowEnd.get_IsAction());
    game::DebugOptionBool& report = MissionSession::get_ReportContentOption();
    // Yellow, lightened by the debug menu; the report button keeps the default colour.
    EXPECT_NE(lowEnd.get_Colour(), report.get_Colour());
    // Yellow has much green and little blue, so the test asks for a clear gap between the two
    // rather than exact values.
    EXPECT_GT(lowEnd.get_Colour().g, lowEnd.get_Colour().b + 0.5f);
    EXPECT_TRUE(report.get_IsAction());
    EXPECT_EQ(report.get_Unit(), std::optional<std::string>(MissionSession::kReportContentUnit));
    // An action works like a button: setting it to true triggers it, and it reads false again
    // straight afterwards.
    report.set_Value(true);
    EXPECT_FALSE(report.get_BoolValue());
}

}  // namespace
