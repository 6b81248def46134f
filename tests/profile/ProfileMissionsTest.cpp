/*
 * Checks how a PlayerProfile records missions, locations and areas, and how the game data decides
 * the answers. Each fixture describes a few small tables, and LoadTables writes them as resources
 * with an index and loads them into the shared GameDatabase. The profile under test is a plain
 * member that is not loaded from a save, so each test starts from an empty record. Tests that need
 * saved state go through WriteText and ReadText and use no file. The last fixture also publishes
 * its profile as the current instance, because the mission session looks it up there.
 */
#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "engine/ScriptableObject.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionLocation.h"
#include "profile/PlayerProfile.h"

namespace {

using game::PlayerProfile;

// A profile over a game database of the given tables.
class ProfileDataTest : public ::testing::Test {
protected:
    // One table to load: the resource it is stored under, its name in the index, and the document
    // text with its records.
    struct Table {
        std::string resource;
        std::string name;
        std::string document;
    };
    // Replaces the whole database by the given tables. The steps depend on each other: the old
    // instance goes first, the documents and the index are written, cached copies are dropped, and
    // only then is everything loaded.
    void LoadTables(const std::vector<Table>& tables) {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        std::vector<std::pair<std::string, std::string>> index;
        for (const Table& table : tables) {
            // A table has to be entered in the index as well as written, so both are done from the
            // same entry and cannot drift apart.
            index.emplace_back(table.resource, table.name);
            assets.WriteResource("GameData/" + table.resource, table.document);
        }
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(index));
        // Without this, a document of the same name loaded earlier could be served from the cache
        // in place of the one just written.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    // The database and the content loader are shared by the process, so both are reset and no test
    // sees the tables of another.
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    TempAssets assets;
    LogCapture log;
    PlayerProfile profile;
};

// Missions numbered 3, 4, 5 (twice: only the second has a second text) and 7.
class ProfileMissionsTest : public ProfileDataTest {
protected:
    // The last mission has no number, only lists of ids. The second list holds two ids separated
    // by a comma and a space, and one of them appears again in the third list.
    void SetUp() override {
        LoadTables({{"Missions", "Missions",
                     DataAssetDocument("MissionDefinition",
                                       {{{"id", "m3"}, {"missionNumber", "3"}},
                                        {{"id", "m4"}, {"missionNumber", "4"}},
                                        {{"id", "m5"}, {"missionNumber", "5"}},
                                        {{"id", "m5_text"}, {"missionNumber", "5"}, {"secondTextKey", "more"}},
                                        {{"id", "m7"}, {"missionNumber", "7"}},
                                        {{"id", "m_lists"},
                                         {"idList1", "north_ml"},
                                         {"idList2", "east, west"},
                                         {"idList3", "west"}}})}});
    }
};

// The last number follows each call, while the highest only rises. The order of the steps matters,
// since each one builds on the state left by the one before.
TEST_F(ProfileMissionsTest, MissionNumbersKeepTheHighestAndItsId) {
    struct Step {
        std::int32_t number;
        const char* id;
        const char* highestId;
    } steps[] = {{3, "m3", "m3"}, {5, "m5", "m5"}, {4, "m4", "m5"}, {5, "m5", "m5"}, {5, "m5_text", "m5_text"}};
    // After 5 is reached, 4 changes only the last number. The final step brings 5 again under
    // another id, and m5_text takes over from m5 because its mission has a second text.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        profile.set_IsDirty(false);
        profile.RecordMissionNumber(step.number, step.id);
        EXPECT_EQ(profile.get_LastMissionNumber(), step.number);
        EXPECT_EQ(profile.GetHighestMissionId(), step.highestId);
        // Recording a number does not mark the profile, so the caller has to see to the save if
        // one is wanted.
        EXPECT_FALSE(profile.get_IsDirty());
    }
    EXPECT_EQ(profile.get_HighestMissionNumber(), 5);
    // Setting the last number directly may lower it, here from 5 to 2, without touching the
    // highest.
    profile.SetLastMissionNumber(2);
    EXPECT_EQ(profile.get_HighestMissionNumber(), 5);
    EXPECT_EQ(profile.get_LastMissionNumber(), 2);
}

// Covers a profile that has a highest number but no recorded id. The id is then looked up in the
// game data by number, so 7 gives m7.
TEST_F(ProfileMissionsTest, AnOldProfileFindsItsHighestMissionByNumber) {
    EXPECT_EQ(profile.GetHighestMissionId(), "");
    profile.RaiseHighestMissionNumber(7);
    EXPECT_EQ(profile.GetHighestMissionId(), "m7");
    // A lower number is ignored: the method can raise the value from 7 but not take it down to 6.
    profile.RaiseHighestMissionNumber(6);
    EXPECT_EQ(profile.get_HighestMissionNumber(), 7);
}

// A null mission and an unknown id both give false and do not fail. For a mission without a
// location, completing it is the only way to become available.
TEST_F(ProfileMissionsTest, AvailabilityNeedsACompletionOrAnUnlockedLocation) {
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    EXPECT_FALSE(profile.IsMissionAvailable(nullptr));
    EXPECT_FALSE(profile.IsMissionAvailable(database.GetMission("m3")));  // no location, not completed
    EXPECT_FALSE(profile.IsMissionIdAvailable("missing"));
    profile.CompleteMission("m3");
    EXPECT_TRUE(profile.IsMissionAvailable(database.GetMission("m3")));
    EXPECT_TRUE(profile.IsMissionIdAvailable("m3"));
}

// The assertion only writes to the log and execution goes on, so the id is stored twice. Code that
// counts completed missions must expect duplicates.
TEST_F(ProfileMissionsTest, ASecondCompletionAssertsAndIsStoredAgain) {
    profile.CompleteMission("m4");
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
    profile.CompleteMission("m4");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
    EXPECT_EQ(profile.GetCompletedMissionIds(), (std::vector<std::string>{"m4", "m4"}));
}

// Repeated calls must do no harm: two switch-ons are undone by one switch-off, and opening a name
// again changes nothing.
TEST_F(ProfileMissionsTest, LocationsAreSwitchedOnOnceAndNamesOpenWithoutARoot) {
    profile.SetLocationActive("forest", true);
    profile.SetLocationActive("forest", true);
    EXPECT_TRUE(profile.IsLocationActive("forest"));
    profile.SetLocationActive("forest", false);
    EXPECT_FALSE(profile.IsLocationActive("forest"));
    // An empty key is ignored, while "12" is recorded although no area record has that key.
    profile.UnlockRecord("");
    profile.UnlockRecord("12");
    EXPECT_TRUE(profile.ContainsRecordId("12"));
    EXPECT_FALSE(profile.ContainsRecordId(""));

    profile.set_IsDirty(false);
    profile.OpenLocationName("");
    EXPECT_FALSE(profile.get_IsDirty());
    profile.OpenLocationName("forest");  // no root and no session: only the opening step is left out
    EXPECT_TRUE(profile.GetIdFlag("forest"));
    EXPECT_TRUE(profile.get_IsDirty());
    profile.set_IsDirty(false);
    // The name is already open, so this call must not mark the profile and cause a needless save.
    profile.OpenLocationName("forest");
    EXPECT_FALSE(profile.get_IsDirty());
    // A null location is accepted and leaves the list of unlocked ids empty.
    profile.UnlockMissionLocation(nullptr);
    EXPECT_TRUE(profile.get_UnlockedLocationIds().empty());
}

// Shows the order in which the lists are applied: switching on comes first and switching off
// second, so an id in both lists ends up off.
TEST_F(ProfileMissionsTest, AMissionsListsSwitchItsLocationsOnThenOff) {
    profile.SetLocationActive("west", true);
    // A null mission changes nothing, so the location switched on above stays on.
    profile.ApplyMissionUnlocks(nullptr);
    EXPECT_TRUE(profile.IsLocationActive("west"));
    profile.ApplyMissionUnlocks(game::GameDatabase::get_Instance().GetMission("m_lists"));
    EXPECT_TRUE(profile.IsLocationActive("east"));
    EXPECT_FALSE(profile.IsLocationActive("west")) << "the hide list comes after the show list";
    // Without a mission session there is no mission location to unlock.
    EXPECT_FALSE(profile.ContainsLocationId("north_ml"));
    EXPECT_TRUE(profile.get_UnlockedLocationIds().empty());
}

// The mission gets a location made in the test, whose definition can change its kind between
// calls. Afterwards the mark is sent through the text form of the save.
TEST_F(ProfileMissionsTest, OnlyAMissionOfLocationKind1SetsTheKind1MarkWhichTheSaveKeeps) {
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("m_lists");
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    game::MissionLocation location(definition.get());
    // The mission belongs to the database and outlives the local location, so its own location is
    // remembered and put back before the test ends.
    game::MissionLocation* original = mission->get_Location();
    mission->set_Location(&location);
    // Kind 1 comes last on purpose: the mark is not reset between the steps, so one set early
    // could still be there when the other kinds are checked.
    for (const std::int32_t kind : {0, 6, 1}) {
        SCOPED_TRACE(kind);
        definition->set_Kind(kind);
        profile.ApplyMissionUnlocks(mission);
        EXPECT_EQ(profile.get_LocationKind1Seen(), kind == 1);
    }
    mission->set_Location(original);
    PlayerProfile read;
    // Writes and reads the text directly, which tests the saved form without a store or a file.
    read.ReadText(profile.WriteText(false));
    EXPECT_TRUE(read.get_LocationKind1Seen());
    read.set_LocationKind1Seen(false);
    EXPECT_FALSE(read.get_LocationKind1Seen());
}

// Area records keyed 1 to 4 (2 quiet); an offered location presents 1 and 2, a hidden one 3.
class ProfileAreaUnlockTest : public ProfileDataTest {
protected:
    // The links use different fields, linkedRecord1, linkedRecord2 and linkedRecord4, so being
    // presented does not depend on one particular field. Area 4 is linked by no location.
    void SetUp() override {
        LoadTables({{"Areas", "LocationRecords",
                     DataAssetDocument("MissionLocationDefinition",
                                       {{{"id", "area_a"}, {"recordKey", "1"}},
                                        {{"id", "area_b"}, {"recordKey", "2"}, {"quietUnlock", "true"}},
                                        {{"id", "area_c"}, {"recordKey", "3"}},
                                        {{"id", "area_d"}, {"recordKey", "4"}}})},
                    {"Places", "Locations",
                     DataAssetDocument("LocationDefinition",
                                       {{{"id", "open"}, {"linkedRecord2", "1"}, {"linkedRecord4", "2"}},
                                        {{"id", "closed"}, {"hidden", "true"}, {"linkedRecord1", "3"}}})}});
    }
};

// Unlocking and announcing are separate: each key is recorded as unlocked, but only a key that
// passes all the conditions becomes the newly unlocked one.
TEST_F(ProfileAreaUnlockTest, OnlyAnAnnouncedAreaThatAnOfferedLocationPresentsIsWorthShowing) {
    struct Case {
        const char* key;
        bool shown;
    } cases[] = {{"1", true},    // a plain area presented by an offered location
                 {"2", false},   // its record is quiet
                 {"3", false},   // only a hidden location presents it
                 {"4", false},   // no location presents it
                 {"9", false}};  // no area record
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A marker that matches none of the keys. If it is still there after the call, the unlock
        // was not announced.
        profile.set_NewlyUnlockedRecordId("before");
        profile.UnlockRecord(c.key);
        EXPECT_TRUE(profile.ContainsRecordId(c.key));
        EXPECT_EQ(profile.get_NewlyUnlockedRecordId(), c.shown ? c.key : "before");
    }
    // An area unlocked before leaves the shown key alone.
    profile.set_NewlyUnlockedRecordId("");
    // Key 1 was unlocked in the first case and was announced then. The field now stays empty, so
    // an area is announced only the first time.
    profile.UnlockRecord("1");
    EXPECT_EQ(profile.get_NewlyUnlockedRecordId(), "");
}

}  // namespace

#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "missions/MissionSession.h"

namespace {

// Locations: two of group 0, one of group 1, and a hidden one of group 0.
class ProfileLocationFlagTest : public ProfileDataTest {
protected:
    // Opens four names, one of which has no record in the table. The hidden location is in the
    // table but is not opened.
    void SetUp() override {
        LoadTables({{"Places", "Locations",
                     DataAssetDocument("LocationDefinition", {{{"id", "first"}, {"group", "0"}},
                                                              {{"id", "second"}, {"group", "0"}},
                                                              {{"id", "far"}, {"group", "1"}},
                                                              {{"id", "gone"}, {"group", "0"}, {"hidden", "true"}}})}});
        for (const char* name : {"first", "second", "far", "unlisted"}) profile.OpenLocationName(name);
    }
    // The lock option is static and would close locations for later tests, so it is switched off
    // here even when a test stops early.
    void TearDown() override {
        LockOption().SetValue(false, false);
        ProfileDataTest::TearDown();
    }
    // The cast relies on option 1 being a switch.
    static game::DebugOptionBool& LockOption() {
        return static_cast<game::DebugOptionBool&>(*PlayerProfile::GetDebugOption(1));
    }
};

// With the option off, all four names are open because SetUp opened them. With it on, only "first"
// and the name unknown to the game data stay open; the stored flags are not lost, only overruled.
TEST_F(ProfileLocationFlagTest, TheLockOptionClosesEveryKnownLocationButTheFirstOfGroupZero) {
    struct Case {
        const char* name;
        bool lockedOpen;
    } cases[] = {{"first", true}, {"second", false}, {"far", false}, {"unlisted", true}};
    for (const bool locked : {false, true}) {
        LockOption().SetValue(locked, false);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (locked ? " locked" : " open"));
            EXPECT_EQ(profile.GetIdFlag(c.name), locked ? c.lockedOpen : true);
        }
    }
}

// Compares two lookups by group and index. The shown locations in list order are first, second and
// far: one lookup counts within the group asked for, the other counts them all as group 0.
TEST_F(ProfileLocationFlagTest, TheSecondLookupCountsTheLocationsOfEveryGroupInListOrder) {
    EXPECT_TRUE(profile.GetIdFlagForAlt(0, 2)) << "the third listed location is the one of group 1";
    EXPECT_FALSE(profile.GetIdFlagFor(0, 2)) << "group 0 has only two shown locations";
    // Counting starts again in each group, so index 0 of group 1 is "far".
    EXPECT_TRUE(profile.GetIdFlagFor(1, 0));
    EXPECT_FALSE(profile.GetIdFlagForAlt(1, 0)) << "every location counts in the default group 0";
    EXPECT_FALSE(profile.GetIdFlagForAlt(0, 3)) << "the hidden location is not counted";
}

// Area records keyed 1 (north) and 2 (south).
class ProfileLocationResyncTest : public ProfileDataTest {
protected:
    // The session's sync is not given a profile, so the one under test has to be the current
    // instance.
    void SetUp() override {
        LoadTables({{"Areas", "LocationRecords",
                     DataAssetDocument("MissionLocationDefinition",
                                       {{{"id", "north"}, {"recordKey", "1"}}, {{"id", "south"}, {"recordKey", "2"}}})},
                    });
        PlayerProfile::SetInstance(&profile);
    }
    // The pointer is cleared before the fixture and its profile go away.
    void TearDown() override {
        PlayerProfile::SetInstance(nullptr);
        ProfileDataTest::TearDown();
    }
    // A created profile's save of the given format version.
    static std::string SaveOfVersion(int version) {
        // Takes the text of an untouched profile and replaces just two values, so the save has all
        // the entries of the current format and differs only in its version and its created mark.
        PlayerProfile written;
        std::string text;
        for (auto entry : game::Ser::SerializableObject::ParseEntries(written.WriteText(false))) {
            if (entry.key == "created") entry.value = "True";
            if (entry.key == game::CurrencyWallet::kVersionKey) entry.value = std::to_string(version);
            text += (text.empty() ? "" : ",") + entry.key + "=" + entry.value;
        }
        return text;
    }
};

// Versions 5 and 6 lie on either side of the limit: a save of version 5 or older asks for its
// areas to be synchronised, a newer one does not.
TEST_F(ProfileLocationResyncTest, AnOlderSaveOpensItsUnlockedAreasWhenTheSessionSyncsTheProfile) {
    for (const int version : {5, 6}) {
        SCOPED_TRACE(version);
        // Assigning to the same object gives a clean profile for each version and keeps its
        // address, so the instance set in SetUp stays valid.
        profile = PlayerProfile();
        profile.ReadText(SaveOfVersion(version));
        ASSERT_TRUE(profile.get_IsCreated());
        EXPECT_EQ(profile.get_LocationProgress().get_ResyncRequested(), version <= 5);
        profile.UnlockRecord("1");  // as the replay of a completed mission does
        game::MissionSession session;
        session.SyncProfileLocations();
        // Only the older save gains an entry for the unlocked area. For version 6 the unlock is
        // recorded, but the sync adds no entry.
        EXPECT_EQ(profile.get_LocationProgress().GetEntry("north", false) != nullptr, version <= 5);
        if (version <= 5) {
            EXPECT_TRUE(profile.get_LocationProgress().IsOpened("north"));
            EXPECT_TRUE(profile.get_LocationProgress().IsPlayed("north"));
            EXPECT_EQ(profile.get_LocationProgress().get_CurrentLocationId(), "north");
            // The south area was never unlocked, so the sync must not open it: it follows the
            // unlocked records and not the whole table.
            EXPECT_FALSE(profile.get_LocationProgress().IsOpened("south"));
        }
        EXPECT_FALSE(profile.get_LocationProgress().get_ResyncRequested()) << "the request is used once";
    }
}

}  // namespace
