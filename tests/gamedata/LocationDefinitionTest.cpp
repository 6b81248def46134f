/*
 * Checks what a location record reports about itself: its content and scene names, whether it is
 * left out of the offered locations, and its index among those that are offered. Exclusion depends
 * on the record's own fields and on a process-wide schedule source, which tests install and must
 * clear again. The index tests build on exclusion: they load a full location table from documents
 * and count the offered locations in table order. Simple tests create records directly, while the
 * others read them through the loader.
 */
#include "gamedata/LocationDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/GameDatabase.h"

namespace {

using game::GameDatabase;
using game::LocationDefinition;

// Group 0 is not a scheduled group, so a location made without a group does not depend on the
// schedule source.
std::shared_ptr<LocationDefinition> NewLocation(const std::string& id, std::int32_t group = 0) {
    auto location = engine::ScriptableObject::CreateInstance<LocationDefinition>();
    location->set_Id(id);
    location->set_Group(group);
    return location;
}

// Installs a scheduled-location answer for the life of the object.
class ScheduledLocation {
public:
    // The source is shared by all locations and holds a pointer to this object. Two of these alive
    // at once would compete: the later one replaces the source, and whichever ends first clears
    // it.
    explicit ScheduledLocation(std::optional<std::string> running_) : running(std::move(running_)) {
        LocationDefinition::set_ScheduledLocationSource([this] {
            ++asked;
            return running;
        });
    }
    ~ScheduledLocation() { LocationDefinition::set_ScheduledLocationSource(nullptr); }
    // A copy would clear the source in its own destructor while the original was still in use, so
    // copying is ruled out.
    ScheduledLocation(const ScheduledLocation&) = delete;
    ScheduledLocation& operator=(const ScheduledLocation&) = delete;

    // No value means that nothing scheduled is running; otherwise this is the id of the running
    // location.
    std::optional<std::string> running;
    // Counts the calls to the source, which shows whether an answer was cached.
    int asked = 0;
};

TEST(LocationDefinition, ADocumentFillsEveryFieldAndLeavesTheRestAtTheirDefaults) {
    TempAssets assets;
    LogCapture log;
    assets.WriteResource("GameData/Locations",
                         DataAssetDocument("LocationDefinition",
                                           {{{"id", "canyon"},
                                             {"group", "2"},
                                             {"contentName2", "canyon_content"},
                                             {"sceneName1", "canyon_a"},
                                             {"sceneName4", "canyon_d"},
                                             {"mainSceneName", "canyon_main"},
                                             {"flag1", "true"},
                                             {"hidden", "true"}},
                                            {{"id", "plain"}}}));
    const auto records = game::DataAssetLoader::Load("GameData/Locations");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2U);
    const auto* canyon = dynamic_cast<const LocationDefinition*>((*records)[0].get());
    ASSERT_NE(canyon, nullptr);
    EXPECT_EQ(canyon->get_Group(), 2);
    // Content names are packed: the unset first name leaves no gap. The scene names checked next
    // keep their four places, with empty strings for the unset second and third.
    EXPECT_EQ(canyon->GetContentNames(), std::vector<std::string>{"canyon_content"});
    EXPECT_EQ(canyon->GetSceneNames(), (std::array<std::string, 4>{"canyon_a", "", "", "canyon_d"}));
    EXPECT_EQ(canyon->get_MainSceneName(), "canyon_main");
    EXPECT_TRUE(canyon->get_Flag1());
    EXPECT_TRUE(canyon->get_Hidden());
    EXPECT_EQ(canyon->get_CachedIndex(), -1);

    const auto* plain = dynamic_cast<const LocationDefinition*>((*records)[1].get());
    ASSERT_NE(plain, nullptr);
    // The second row holds just an id, so these values come from the record's defaults and not
    // from the document.
    EXPECT_EQ(plain->get_Group(), LocationDefinition::GetDefaultGroup());
    EXPECT_FALSE(plain->get_Hidden());
    EXPECT_FALSE(plain->get_Flag1());
    EXPECT_FALSE(plain->get_ExtraFlag());
    EXPECT_TRUE(plain->GetContentNames().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(LocationDefinition, ContentNamesAreTheSetOnesFirstThenSecond) {
    struct Case {
        const char* first;
        const char* second;
        std::vector<std::string> expected;
    } cases[] = {{"", "", {}}, {"", "b", {"b"}}, {"a", "", {"a"}}, {"a", "b", {"a", "b"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        auto location = NewLocation("forest");
        SetRecordField(*location, "contentName1", std::string(c.first));
        SetRecordField(*location, "contentName2", std::string(c.second));
        EXPECT_EQ(location->GetContentNames(), c.expected);
    }
}

// The record's own id does not take part in the match: "forest" fails even with the main scene
// included. An empty id matches nothing, although scene names 2 and 4 are empty here. Case
// matters, so "Forest_Day" is not "forest_day".
TEST(LocationDefinition, MatchesIdComparesSceneNamesAndTheMainSceneOnlyWhenAsked) {
    auto location = NewLocation("forest");
    SetRecordField(*location, "sceneName1", std::string("forest_day"));
    SetRecordField(*location, "sceneName3", std::string("forest_night"));
    SetRecordField(*location, "mainSceneName", std::string("forest_main"));
    struct Case {
        const char* id;
        bool includeMain;
        bool expected;
    } cases[] = {{"forest_day", false, true},   {"forest_night", true, true}, {"forest_main", false, false},
                 {"forest_main", true, true},   {"Forest_Day", false, false}, {"forest", true, false},
                 {"", false, false},            {"", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.id << "\" main " << c.includeMain);
        EXPECT_EQ(location->MatchesId(c.id, c.includeMain), c.expected);
    }
}

// The first call to GetSceneNames stores the array, and MatchesId reads that stored array rather
// than the fields. A scene name changed after the first call therefore has no effect on either
// method.
TEST(LocationDefinition, SceneNamesAreBuiltOnceAndIgnoreLaterFieldChanges) {
    auto location = NewLocation("forest");
    SetRecordField(*location, "sceneName2", std::string("first"));
    EXPECT_EQ(location->GetSceneNames()[1], "first");
    SetRecordField(*location, "sceneName2", std::string("second"));
    EXPECT_EQ(location->GetSceneNames()[1], "first");
    EXPECT_TRUE(location->MatchesId("first", false));
    EXPECT_FALSE(location->MatchesId("second", false));
}

// The hidden flag excludes a location whatever its group or the schedule says. Apart from that,
// just the group 3 rows depend on the schedule: they need the running id to equal their own
// exactly, so "Event" does not admit "event".
TEST(LocationDefinition, ExclusionFollowsHiddenAndTheRunningScheduledEntry) {
    struct Case {
        const char* name;
        std::int32_t group;
        bool hidden;
        std::optional<std::string> running;  // nullopt: scheduled content inactive
        bool expected;
    } cases[] = {
        {"default group shown", 0, false, std::nullopt, false},
        {"other group shown while scheduling is off", 2, false, std::nullopt, false},
        {"hidden default group", 0, true, std::string("event"), true},
        {"scheduled, nothing running", 3, false, std::nullopt, true},
        {"scheduled, another location running", 3, false, std::string("canyon"), true},
        {"scheduled, this location running", 3, false, std::string("event"), false},
        {"scheduled, id differs only in case", 3, false, std::string("Event"), true},
        {"scheduled and hidden while running", 3, true, std::string("event"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so its destructor clears the source before the next case
        // installs another.
        const ScheduledLocation schedule(c.running);
        auto location = NewLocation("event", c.group);
        location->set_Hidden(c.hidden);
        EXPECT_EQ(location->IsExcluded(), c.expected);
    }
}

TEST(LocationDefinition, TheScheduleIsAskedOnEveryTestOfAScheduledLocationOnly) {
    const ScheduledLocation schedule(std::string("event"));
    auto scheduled = NewLocation("event", LocationDefinition::kScheduledGroup);
    auto regular = NewLocation("forest", 0);
    EXPECT_FALSE(scheduled->IsExcluded());
    EXPECT_FALSE(regular->IsExcluded());
    // Two locations were tested but the source was asked once, because the regular location is
    // decided without it. The second test of the scheduled one below raises the count to 2, so its
    // answer is not kept between calls.
    EXPECT_EQ(schedule.asked, 1);
    EXPECT_FALSE(scheduled->IsExcluded());
    EXPECT_EQ(schedule.asked, 2);
}

// A missing source has the same effect as one that reports nothing running, and group 1 is not
// affected by it.
TEST(LocationDefinition, WithoutAScheduleSourceScheduledLocationsAreExcluded) {
    LocationDefinition::set_ScheduledLocationSource(nullptr);
    EXPECT_TRUE(NewLocation("event", LocationDefinition::kScheduledGroup)->IsExcluded());
    EXPECT_FALSE(NewLocation("forest", 1)->IsExcluded());
}

// Loads one location table from two documents for each test. The source and the database instance
// outlive a single test, so both are reset around it.
class LocationIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // Both documents are listed under the same table, so their rows end up in one list of 4 +
        // 3 = 7 locations. The id forest is in both on purpose.
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"LocationsA", "Locations"}, {"LocationsB", "Locations"}}));
        assets.WriteResource("GameData/LocationsA",
                             DataAssetDocument("LocationDefinition", {{{"id", "forest"}, {"group", "0"}},
                                                                      {{"id", "marsh"}, {"group", "1"}},
                                                                      {{"id", "desert"}, {"group", "0"}, {"hidden", "true"}},
                                                                      {{"id", "canyon"}, {"group", "1"}}}));
        assets.WriteResource("GameData/LocationsB",
                             DataAssetDocument("LocationDefinition", {{{"id", "event"}, {"group", "3"}},
                                                                      {{"id", "tundra"}, {"group", "0"}},
                                                                      {{"id", "forest"}, {"group", "0"}}}));
        TempAssets::ForgetLoaded();
        // Comes after the writes, since the load reads the documents written above.
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        // A test may have installed a source, and without this the next test would inherit it.
        LocationDefinition::set_ScheduledLocationSource(nullptr);
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // Positions follow the documents: LocationsA fills 0 to 3 and LocationsB fills 4 to 6. The
    // index tests rely on these positions.
    [[nodiscard]] static std::vector<LocationDefinition*> Locations() {
        return GameDatabase::get_Instance().GetAllLocations().ToVector();
    }

    TempAssets assets;
    LogCapture log;
};

// Excluded locations get -1 and take up no number. For tundra, the offered group 0 locations are
// forest and tundra, which gives 1 in the group; over all groups forest, marsh and canyon come
// before it, which gives 3. A repeated id is found at its first place, so the second forest also
// gets 0.
TEST_F(LocationIndexTest, IndexesCountOfferedLocationsInTableOrder) {
    const std::vector<LocationDefinition*> all = Locations();
    ASSERT_EQ(all.size(), 7U);
    struct Case {
        std::size_t position;  // in the location table
        std::int32_t inGroup;
        std::int32_t inAll;
    } cases[] = {
        {0, 0, 0},    // forest
        {1, 0, 1},    // marsh, first of group 1
        {2, -1, -1},  // desert, hidden
        {3, 1, 2},    // canyon
        {4, -1, -1},  // event, scheduled and not running
        {5, 1, 3},    // tundra
        {6, 0, 0},    // the second forest record counts as the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(all[c.position]->get_Id() + " at " + std::to_string(c.position));
        EXPECT_EQ(all[c.position]->GetIndexInGroup(), c.inGroup);
        EXPECT_EQ(all[c.position]->GetIndexInGroupAll(), c.inAll);
    }
}

TEST_F(LocationIndexTest, ARunningScheduledLocationJoinsTheWalksWhereItStands) {
    // Installed after the table was loaded, yet it still changes the indexes, so they depend on
    // the schedule at the time of the call and not on the time of loading.
    LocationDefinition::set_ScheduledLocationSource([] { return std::optional<std::string>("event"); });
    const std::vector<LocationDefinition*> all = Locations();
    // The event location is the first of group 3, hence 0. Over all groups it follows forest,
    // marsh and canyon, hence 3.
    EXPECT_EQ(all[4]->GetIndexInGroup(), 0);
    EXPECT_EQ(all[4]->GetIndexInGroupAll(), 3);
    EXPECT_EQ(all[5]->GetIndexInGroupAll(), 4);  // tundra moves up one
}

// This location is neither hidden nor scheduled; it is just not in the table. Since an excluded
// location also gives -1, the result alone does not tell the two cases apart.
TEST_F(LocationIndexTest, ALocationOutsideTheTableHasNoIndex) {
    auto stray = NewLocation("glacier", 0);
    EXPECT_EQ(stray->GetIndexInGroup(GameDatabase::get_Instance()), -1);
    EXPECT_EQ(stray->GetIndexInGroupAll(GameDatabase::get_Instance()), -1);
}

}  // namespace
