/*
 * Checks how lists of records and XML assets become keyed tables, arrays and groups, and covers
 * content lookups and the asset memory report as well. Small definition classes register
 * themselves with the engine's type registry, and helpers build their records either directly or
 * as XML text written through TempAssets. Tables, arrays and groups are mostly flattened to
 * strings, so that one comparison covers content and order together. Skipped or rejected records
 * are checked through a LogCapture created ahead of the call. The content store tests work on one
 * shared store, which their fixture sets up before and shuts down after the test body.
 */
#include "app/GameDataTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "engine/Texture2D.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/TextAsset.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/IDefinitionReference.h"

namespace {

using game::ContentDefinition;
using game::GameDataTables;
using game::RecordList;
using game::RecordTable;

// The defaults matter to the tests: slot -1 and weight 1.0 show whether a record was left as
// constructed or had a field written by a loader.
class Thing : public ContentDefinition {
public:
    std::string label;
    std::int32_t slot = -1;
    float weight = 1.0f;

private:
    static const bool registered;
};

// Runs during static initialisation, ahead of the test registrations further down. The bool exists
// to give the lambda something to initialise. The registered name doubles as the root element in
// ThingDocument and appears in the log texts, so the three have to change together.
const bool Thing::registered = [] {
    engine::TypeRegistry::Register<Thing, ContentDefinition>("TablesTest.Thing")
        .Field("label", &Thing::label)
        .Field("slot", &Thing::slot)
        .Field("weight", &Thing::weight);
    return true;
}();

// Has no fields of its own; it stands in lists as a valid record of the wrong class, and in the
// content store as a second type.
class Other : public ContentDefinition {
    static const bool registered;
};

const bool Other::registered = [] {
    engine::TypeRegistry::Register<Other, ContentDefinition>("TablesTest.Other");
    return true;
}();

// A record that points at another definition.
class Pointer : public ContentDefinition, public game::IDefinitionReference {
public:
    std::string refId;
    // Grouping reads this: a record that implements the interface but returns an empty id here is
    // left out of its group.
    [[nodiscard]] const std::string& get_RefId() const override { return refId; }

private:
    static const bool registered;
};

// The registered name is also what the fallback loader test expects to be asked for, as in
// "Refs/known:TablesTest.Pointer".
const bool Pointer::registered = [] {
    engine::TypeRegistry::Register<Pointer, ContentDefinition>("TablesTest.Pointer").Field("refId", &Pointer::refId);
    return true;
}();

// An empty id is a legitimate argument: keyed tables leave such a record out, while grouping adds
// it to the group before it.
std::shared_ptr<Thing> MakeThing(const std::string& id, const std::string& label = "", std::int32_t slot = -1) {
    auto thing = engine::ScriptableObject::CreateInstance<Thing>();
    thing->set_Id(id);
    thing->label = label;
    thing->slot = slot;
    return thing;
}

std::shared_ptr<Pointer> MakePointer(const std::string& id, const std::string& refId) {
    auto pointer = engine::ScriptableObject::CreateInstance<Pointer>();
    pointer->set_Id(id);
    pointer->refId = refId;
    return pointer;
}

// The lambda's return type is deduced as a plain value, so the selector hands out its own copy of
// the id, not a reference into the record.
game::KeySelector<Thing> ById() {
    return [](const Thing& thing) { return thing.get_Id(); };
}

// A document of TablesTest.Thing records, each given as (id, label, slot).
struct ThingRow {
    std::string id;
    std::string label;
    int slot;
};
// Values go into the XML unescaped, so rows must not contain characters such as & or <. With no
// rows the result is a root element without records, which differs from a missing asset. The
// weight is not written, so loaded records keep the class default of 1.0.
std::string ThingDocument(const std::vector<ThingRow>& rows) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TablesTest.Thing>\n";
    for (const ThingRow& row : rows)
        xml += "  <Record><id>" + row.id + "</id><label>" + row.label + "</label><slot>" + std::to_string(row.slot) +
               "</slot></Record>\n";
    return xml + "</TablesTest.Thing>\n";
}

// Turns null into a visible text, so a missing record fails a comparison instead of crashing the
// test. A record with an empty label still gives "", which keeps the two cases apart.
std::string LabelOf(const Thing* thing) { return thing == nullptr ? "<null>" : thing->label; }

std::vector<std::string> Labels(const std::vector<std::shared_ptr<Thing>>& things) {
    std::vector<std::string> labels;
    for (const auto& thing : things) labels.push_back(LabelOf(thing.get()));
    return labels;
}

// Follows the table's own iteration order, so comparing the result also pins the order of the
// entries.
std::vector<std::string> Keys(const RecordTable<Thing>& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table) keys.push_back(entry.first + "=" + entry.second->label);
    return keys;
}

// --- lookups ---------------------------------------------------------------

TEST(GameDataTables, GetFindsTheIdOrFallsBack) {
    auto table = std::make_shared<RecordTable<Thing>>();
    table->TryAdd("rifle", MakeThing("rifle", "Rifle"));
    table->TryAdd("default", MakeThing("default", "Default"));
    struct Case {
        const char* name;
        std::shared_ptr<RecordTable<Thing>> table;
        const char* id;
        const char* fallback;
        const char* expected;  // label, or null for no record
    };
    // The id is tried first and the fallback key second. With an empty fallback a miss yields
    // null, even when there is no table at all.
    const Case cases[] = {
        {"present id", table, "rifle", "default", "Rifle"},
        {"absent id, present fallback", table, "shotgun", "default", "Default"},
        {"empty id, present fallback", table, "", "default", "Default"},
        {"absent id, no fallback", table, "shotgun", "", nullptr},
        {"no table, no fallback", nullptr, "rifle", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Thing> found = GameDataTables::Get<Thing>(c.table, c.id, c.fallback);
        EXPECT_EQ(LabelOf(found.get()), c.expected == nullptr ? "<null>" : c.expected);
    }
    // Without a fallback argument a miss gives null, the same as passing an empty one.
    EXPECT_EQ(GameDataTables::Get<Thing>(table, "rifle")->label, "Rifle");
    EXPECT_EQ(GameDataTables::Get<Thing>(table, "shotgun"), nullptr);
}

TEST(GameDataTables, GetWithAMissingFallbackKeyThrowsKeyNotFound) {
    auto table = std::make_shared<RecordTable<Thing>>();
    table->TryAdd("rifle", MakeThing("rifle"));
    // Naming a fallback promises that it exists: "shotgun" is absent, then "default" is absent
    // too, and that second miss throws where an empty fallback would have returned null. The next
    // line shows that a null table counts as a miss for both keys.
    EXPECT_THROW((void)GameDataTables::Get<Thing>(table, "shotgun", "default"), engine::KeyNotFoundException);
    EXPECT_THROW((void)GameDataTables::Get<Thing>(nullptr, "rifle", "default"), engine::KeyNotFoundException);
}

// --- keyed tables ----------------------------------------------------------

TEST(GameDataTables, ToTableKeepsTheFirstRecordOfAKeyWarnsOfTheLaterOnesAndLeavesOutEmptyKeys) {
    // Positions count from zero and include records that are left out: the second "a" is record 3,
    // although the record without an id at 1 never reaches the table.
    const RecordList items = {MakeThing("a", "first a"), MakeThing("", "no id"), MakeThing("b", "b"),
                              MakeThing("a", "second a")};
    LogCapture log;
    auto table = GameDataTables::ToTable<Thing>(items, "GameData/Things", ById());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"a=first a", "b=b"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    // The one warning belongs to the repeated key, so leaving out an empty key is silent.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Game data 'GameData/Things' record 3: the key 'a' is repeated; the first record of it is "
                             "kept and this one skipped"))
        << log.Dump();
    // No list gives no table. Callers can tell this from a list that was read but yielded no
    // entries, which gives an empty table.
    EXPECT_EQ(GameDataTables::ToTable<Thing>(std::nullopt, "GameData/Things", ById()), nullptr);
}

TEST(GameDataTables, RecordsOfAnotherClassAreLoggedWithTheirPositionAndSkipped) {
    // The wrong class sits at position 1 and the null at position 2, between two good records, so
    // the test also shows that loading goes on after a bad one.
    const RecordList items = {MakeThing("a", "a"), engine::ScriptableObject::CreateInstance<Other>(), nullptr,
                              MakeThing("b", "b")};
    LogCapture log;
    auto table = GameDataTables::ToTable<Thing>(items, "GameData/Things", ById());
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"a=a", "b=b"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Things' record 1: a TablesTest.Other")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Things' record 2: a null record")) << log.Dump();

    // Drops the table's messages, so the count of two below belongs to ToArray alone.
    log.Clear();
    auto array = GameDataTables::ToArray<Thing>(items, "GameData/Things");
    ASSERT_TRUE(array.has_value());
    // Skipped records leave no hole: "b" moves from position 3 in the list to index 1 in the
    // array.
    EXPECT_EQ(Labels(*array), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2) << log.Dump();
}

TEST(GameDataTables, MergedTablesKeepTheRecordOfTheFirstPathForASharedKey) {
    TempAssets assets;
    assets.WriteResource("GameData/ThingsA", ThingDocument({{"rifle", "rifle from A", 0}, {"pistol", "pistol", 1}}));
    assets.WriteResource("GameData/ThingsB", ThingDocument({{"rifle", "rifle from B", 0}, {"bow", "bow", 2}}));
    LogCapture log;
    // The empty path and the missing asset are passed over without a warning; the single one
    // counted below comes from the shared "rifle" key. New keys are appended in path order, which
    // is why "bow" comes last.
    auto table = GameDataTables::MergeTables<Thing>(
        {"GameData/ThingsA", "", "GameData/Missing", "GameData/ThingsB"}, ById());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"rifle=rifle from A", "pistol=pistol", "bow=bow"}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Game data 'GameData/ThingsB': the key 'rifle' is already taken by an earlier asset"))
        << log.Dump();
    // Merging no paths still returns a table, an empty one, while loading a single missing asset
    // returns null.
    EXPECT_TRUE(GameDataTables::MergeTables<Thing>({}, ById())->empty());
    EXPECT_EQ(GameDataTables::LoadTable<Thing>("GameData/Missing", ById()), nullptr);
}

TEST(GameDataTables, TableByFieldKeysByARegisteredStringField) {
    TempAssets assets;
    // Of these four records two become entries: record 1 has an empty label and is left out, and
    // record 3 repeats "scope", which record 0 already holds.
    assets.WriteResource("GameData/Things",
                         ThingDocument({{"1", "scope", 0}, {"2", "", 1}, {"3", "stock", 2}, {"4", "scope", 3}}));
    LogCapture log;
    auto byLabel = GameDataTables::LoadTableByField<Thing>("GameData/Things", "label");
    ASSERT_NE(byLabel, nullptr);
    ASSERT_EQ(byLabel->size(), 2u);
    EXPECT_EQ(byLabel->At("scope")->get_Id(), "1");
    EXPECT_EQ(byLabel->At("stock")->get_Id(), "3");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Game data 'GameData/Things' record 3: the key 'scope' is repeated"))
        << log.Dump();
    // Thing does not register "id" itself, so this lookup has to reach the fields of the base
    // class. All four ids differ and none is dropped.
    auto byInheritedId = GameDataTables::LoadTableByField<Thing>("GameData/Things", "id");
    EXPECT_EQ(byInheritedId->size(), 4u);
    // Has to come before the lookup by "slot" below, which logs an error on purpose.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();

    // An unknown field name gives an empty table, not null; null is kept for an asset that is
    // missing.
    auto unknownField = GameDataTables::LoadTableByField<Thing>("GameData/Things", "colour");
    ASSERT_NE(unknownField, nullptr);
    EXPECT_TRUE(unknownField->empty());
    EXPECT_EQ(GameDataTables::LoadTableByField<Thing>("GameData/Missing", "label"), nullptr);

    // The field exists but holds a number. Keys must be strings, so the table stays empty and an
    // error names the field.
    auto numberField = GameDataTables::LoadTableByField<Thing>("GameData/Things", "slot");
    ASSERT_NE(numberField, nullptr);
    EXPECT_TRUE(numberField->empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Things': field 'slot'")) << log.Dump();
}

// --- arrays ----------------------------------------------------------------

TEST(GameDataTables, IndexedArrayFillsEachGapWithItsOwnDefaultRecord) {
    TempAssets assets;
    assets.WriteResource("GameData/Slots", ThingDocument({{"zero", "zero", 0}, {"two", "two", 2}, {"twelve", "twelve", 12}}));
    // Length 13 gives the indexes 0 to 12, so the record with slot 12 just fits. Three records are
    // placed and the other ten places are filled with new ones.
    auto slots = GameDataTables::LoadArrayByIndex<Thing>("GameData/Slots", "slot", 13);
    ASSERT_TRUE(slots.has_value());
    ASSERT_EQ(slots->size(), 13u);
    EXPECT_EQ((*slots)[0]->label, "zero");
    EXPECT_EQ((*slots)[2]->label, "two");
    EXPECT_EQ((*slots)[12]->label, "twelve");
    // A filler has its own index written into the slot field, so place 7 reads slot 7 and not the
    // default -1. The label and weight stay as the class sets them.
    for (int slot : {1, 3, 7, 11}) {
        SCOPED_TRACE(slot);
        ASSERT_NE((*slots)[slot], nullptr);
        EXPECT_EQ((*slots)[slot]->slot, slot);
        EXPECT_EQ((*slots)[slot]->label, "");
        EXPECT_EQ((*slots)[slot]->weight, 1.0f);  // the class's defaults otherwise
    }
    // Fillers are separate objects, so changing the one at 1 cannot show up at 3.
    EXPECT_NE((*slots)[1], (*slots)[3]);
}

TEST(GameDataTables, IndexedArrayEdgeCases) {
    TempAssets assets;
    // Loaded with length 3, so the valid indexes are 0 to 2. Records 1 (slot 7) and 2 (slot -1)
    // fall outside and are logged; records 0 and 3 both claim place 1.
    assets.WriteResource("GameData/Slots", ThingDocument({{"one", "one", 1}, {"far", "far", 7}, {"neg", "neg", -1},
                                                          {"one again", "one again", 1}}));
    LogCapture log;
    auto slots = GameDataTables::LoadArrayByIndex<Thing>("GameData/Slots", "slot", 3);
    ASSERT_TRUE(slots.has_value());
    // This is the opposite of the keyed tables, where the first record of a key wins.
    EXPECT_EQ((*slots)[1]->label, "one again");  // a later record replaces an earlier one
    EXPECT_EQ((*slots)[0]->slot, 0);
    EXPECT_EQ((*slots)[2]->slot, 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Slots' record 1: index 7")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Slots' record 2: index -1")) << log.Dump();

    // When the index field is unknown, or is not a number as with "label" below, the array still
    // has the requested length but its places are null. Gaps are filled only when the field can be
    // used, so callers cannot rely on non-null entries in general.
    auto noField = GameDataTables::LoadArrayByIndex<Thing>("GameData/Slots", "position", 2);
    ASSERT_TRUE(noField.has_value());
    EXPECT_EQ(Labels(*noField), (std::vector<std::string>{"<null>", "<null>"}));
    auto textField = GameDataTables::LoadArrayByIndex<Thing>("GameData/Slots", "label", 2);
    ASSERT_TRUE(textField.has_value());
    EXPECT_EQ(Labels(*textField), (std::vector<std::string>{"<null>", "<null>"}));
    // Length 0 is valid and gives an array that is present but empty. A missing asset gives no
    // array, and a negative length throws.
    EXPECT_TRUE(GameDataTables::LoadArrayByIndex<Thing>("GameData/Slots", "slot", 0)->empty());
    EXPECT_FALSE(GameDataTables::LoadArrayByIndex<Thing>("GameData/Missing", "slot", 2).has_value());
    EXPECT_THROW((void)GameDataTables::LoadArrayByIndex<Thing>("GameData/Slots", "slot", -1),
                 engine::ArgumentOutOfRangeException);
}

TEST(GameDataTables, ArraysDistinguishNoRecordsFromNoList) {
    // An empty list and no list both give no value here, unlike ToTable, which builds a table from
    // any list it gets.
    EXPECT_FALSE(GameDataTables::ToArray<Thing>(RecordList{}).has_value());
    EXPECT_FALSE(GameDataTables::ToArray<Thing>(std::nullopt).has_value());

    TempAssets assets;
    assets.WriteResource("GameData/Empty", ThingDocument({}));
    assets.WriteResource("GameData/A", ThingDocument({{"a1", "a1", 0}, {"a2", "a2", 0}}));
    assets.WriteResource("GameData/B", ThingDocument({{"b1", "b1", 0}}));
    // The loader for several paths returns a plain vector, so finding nothing shows as empty and
    // not as a missing value.
    EXPECT_TRUE(GameDataTables::LoadArrays<Thing>({"GameData/Empty", "", "GameData/Missing"}).empty());
    // B is named before A to show that records follow the order of the paths, not of their names.
    EXPECT_EQ(Labels(GameDataTables::LoadArrays<Thing>({"GameData/B", "GameData/Empty", "GameData/A"})),
              (std::vector<std::string>{"b1", "a1", "a2"}));
    EXPECT_FALSE(GameDataTables::LoadArray<Thing>("GameData/Empty").has_value());
}

TEST(GameDataTables, SingleRecordsComeFromTheFirstRecordOrTheClassDefaults) {
    TempAssets assets;
    assets.WriteResource("GameData/Settings", ThingDocument({{"first", "first", 5}, {"second", "second", 6}}));
    EXPECT_EQ(GameDataTables::LoadFirst<Thing>("GameData/Settings")->label, "first");
    EXPECT_EQ(GameDataTables::LoadSingle<Thing>("GameData/Settings")->label, "first");
    EXPECT_EQ(GameDataTables::LoadFirst<Thing>("GameData/Missing"), nullptr);
    // LoadFirst returns null for a missing asset, while LoadSingle falls back to a new record with
    // the class defaults, hence slot -1.
    std::shared_ptr<Thing> fresh = GameDataTables::LoadSingle<Thing>("GameData/Missing");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->slot, -1);
    // The fallback record is not shared: two calls give two objects, so a caller may change its
    // own.
    EXPECT_NE(fresh, GameDataTables::LoadSingle<Thing>("GameData/Missing"));
}

// --- grouped records ---------------------------------------------------------

std::vector<std::string> GroupShape(const game::RecordGroups<ContentDefinition>& groups) {
    std::vector<std::string> shape;
    for (const auto& [id, records] : groups) shape.push_back(id + ":" + std::to_string(records.size()));
    return shape;
}

TEST(GameDataTables, RecordsWithoutIdJoinTheGroupBeforeThem) {
    struct Case {
        const char* name;
        RecordList items;
        std::vector<std::string> expected;
    };
    // In the reference case the first pointer opens "x", the second has no reference id and is
    // dropped, and the third joins, giving two. The last has an id but no reference id, so the
    // group "y" is never opened.
    const Case cases[] = {
        {"ids x, -, -, y", {MakeThing("x"), MakeThing(""), MakeThing(""), MakeThing("y")}, {"x:3", "y:1"}},
        {"a leading record without id opens the empty group", {MakeThing(""), MakeThing(""), MakeThing("x")},
         {":2", "x:1"}},
        {"null records are skipped", {MakeThing("x"), nullptr, MakeThing("")}, {"x:2"}},
        {"references without a reference id are left out",
         {MakePointer("x", "rifle"), MakePointer("", ""), MakePointer("", "scope"), MakePointer("y", "")},
         {"x:2"}},
        {"empty list", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto groups = GameDataTables::GroupById<ContentDefinition>(c.items, "GameData/Groups");
        ASSERT_NE(groups, nullptr);
        EXPECT_EQ(GroupShape(*groups), c.expected);
    }
    // As with the tables, no list gives null, while the empty list above gives an empty set of
    // groups.
    EXPECT_EQ(GameDataTables::GroupById<ContentDefinition>(std::nullopt), nullptr);
}

TEST(GameDataTables, ARepeatedGroupIdIsLoggedAndItsGroupSkipped) {
    // Record 2 repeats "x", so the group it would open is dropped. Record 3 has no id and belongs
    // to that dropped group, so it is logged and skipped too instead of joining "x" or "y". Record
    // 4 opens "z" and normal grouping resumes.
    const RecordList items = {MakeThing("x", "x1"), MakeThing("y", "y1"), MakeThing("x", "x again"),
                              MakeThing("", "continues x again"), MakeThing("z", "z1"), MakeThing("", "z2")};
    LogCapture log;
    auto groups = GameDataTables::GroupById<Thing>(items, "GameData/Groups");
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->size(), 3u);
    EXPECT_EQ(Labels(groups->At("x")), (std::vector<std::string>{"x1"}));
    EXPECT_EQ(Labels(groups->At("z")), (std::vector<std::string>{"z1", "z2"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Groups' record 2: the group id 'x' is repeated"))
        << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Groups' record 3:")) << log.Dump();
}

TEST(GameDataTables, MergedGroupsAppendTheRecordsOfAnIdSeenBefore) {
    TempAssets assets;
    assets.WriteResource("GameData/GroupsA", ThingDocument({{"x", "xa1", 0}, {"", "xa2", 0}, {"y", "ya", 0}}));
    assets.WriteResource("GameData/GroupsB", ThingDocument({{"z", "zb", 0}, {"x", "xb", 0}}));
    // Across assets a known id is no error: "x" has two records from the first asset and gains
    // "xb" from the second. It keeps its original place, so the ids read x, y, z. Within one list
    // the repeated group would be dropped.
    auto groups = GameDataTables::MergeGroups<Thing>({"GameData/GroupsA", "", "GameData/Missing", "GameData/GroupsB"});
    ASSERT_NE(groups, nullptr);
    std::vector<std::string> ids;
    for (const auto& entry : *groups) ids.push_back(entry.first);
    EXPECT_EQ(ids, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(Labels(groups->At("x")), (std::vector<std::string>{"xa1", "xa2", "xb"}));
}

// --- checks ------------------------------------------------------------------

TEST(GameDataTables, RequireNotEmptyNamesAMissingOrEmptyTable) {
    auto filled = std::make_shared<RecordTable<Thing>>();
    filled->TryAdd("a", MakeThing("a"));
    struct Case {
        const char* name;
        std::shared_ptr<RecordTable<Thing>> table;
        bool expected;
    };
    const Case cases[] = {
        {"missing", nullptr, false},
        {"empty", std::make_shared<RecordTable<Thing>>(), false},
        {"filled", filled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the message of one case from satisfying the next.
        LogCapture log;
        EXPECT_EQ(GameDataTables::RequireNotEmpty(c.table, "Weapons"), c.expected);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "Game data table 'Weapons' is empty: "), !c.expected)
            << log.Dump();
    }
    const std::vector<std::shared_ptr<Thing>> none;
    LogCapture log;
    // The check also takes a pointer to a plain vector, so it serves lists as well as keyed
    // tables.
    EXPECT_FALSE(GameDataTables::RequireNotEmpty(&none, "DataAssetIndex"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Game data table 'DataAssetIndex' is empty: "));
}

// --- typed content lookups ---------------------------------------------------

TEST(GameDataTables, LoadContentFindsContentOfTheRequestedClass) {
    TempAssets assets;
    // The lookup name leaves out the "Content/" folder: "Banner" finds this resource.
    assets.WriteResource("Content/Banner", "<Banner/>");
    const engine::TextAsset* banner = GameDataTables::LoadContent<engine::TextAsset>("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->get_text(), "<Banner/>");
    // The content exists but is of another class, which gives null just like a name that is not
    // there.
    EXPECT_EQ(GameDataTables::LoadContent<engine::GameObject>("Banner"), nullptr);
    EXPECT_EQ(GameDataTables::LoadContent<engine::TextAsset>("Missing"), nullptr);
}

class GameDataTablesStore : public ::testing::Test {
protected:
    // Each test starts with an empty store, so type indexes begin at 0 again.
    void SetUp() override { game::ContentStore::InitializeWith({}); }
    // One test has already shut the store down by the time this runs, so a second Shutdown must
    // stay harmless.
    void TearDown() override { game::ContentStore::Shutdown(); }
    static game::ContentStore& Store() { return *game::ContentStore::get_Instance(); }
};

TEST_F(GameDataTablesStore, TypedTablesSelectTheRecordAtTheNamesPosition) {
    // A type gets its index when its first folder is added: Other takes 0, Thing takes 1 and keeps
    // it for its second folder. Reordering these calls changes the numbers expected below.
    Store().SetTypedFolder("Other", "Misc", {engine::ScriptableObject::CreateInstance<Other>()}, {"only"});
    // Names and records are matched by position, "marksman" at 1 giving r2. The third name has no
    // record at position 2, so looking it up gives null.
    Store().SetTypedFolder("Thing", "Rifles", {MakeThing("r1", "hunter"), MakeThing("r2", "marksman")},
                           {"hunter", "marksman", "listed only"});
    Store().SetTypedFolder("Thing", "Bows", {MakeThing("b1", "recurve")}, {"recurve"});
    EXPECT_EQ(GameDataTables::GetTypeIndex<Other>(), 0);
    EXPECT_EQ(GameDataTables::GetTypeIndex<Thing>(), 1);
    EXPECT_EQ(GameDataTables::GetTypeIndex<Pointer>(), -1);

    struct Case {
        const char* folder;
        const char* name;
        const char* expected;  // label, or null
    };
    const Case cases[] = {
        {"Rifles", "marksman", "marksman"}, {"Rifles", "hunter", "hunter"}, {"Bows", "recurve", "recurve"},
        {"Rifles", "recurve", nullptr},     {"Rifles", "listed only", nullptr}, {"", "hunter", nullptr},
        {"Rifles", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
        Thing* found = GameDataTables::LoadFromContentStore<Thing>(c.folder, c.name);
        EXPECT_EQ(LabelOf(found), c.expected == nullptr ? "<null>" : c.expected);
    }
    // An unknown folder throws, while an empty folder name or an unknown name within a known
    // folder gives null.
    EXPECT_THROW((void)GameDataTables::LoadFromContentStore<Thing>("Shotguns", "hunter"), engine::KeyNotFoundException);
}

TEST_F(GameDataTablesStore, TypesWithoutTypedTablesGoToTheFallbackLoader) {
    // The loader returns a raw pointer, so this variable is what keeps the record alive during the
    // lookups.
    auto kept = MakePointer("p", "rifle");
    std::vector<std::string> asked;
    Store().set_FallbackLoader(
        [&](const std::string& folder, const std::string& name, const engine::TypeInfo* type) -> engine::Object* {
            asked.push_back(folder + "/" + name + ":" + (type == nullptr ? "?" : type->get_FullName()));
            return name == "known" ? kept.get() : nullptr;
        });
    EXPECT_EQ(GameDataTables::LoadFromContentStore<Pointer>("Refs", "known"), kept.get());
    EXPECT_EQ(GameDataTables::LoadFromContentStore<Pointer>("Refs", "unknown"), nullptr);
    EXPECT_EQ(GameDataTables::LoadFromContentStore<Pointer>("", "known"), nullptr);
    // There are two entries for three lookups: an empty folder name is turned away before the
    // loader is asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"Refs/known:TablesTest.Pointer", "Refs/unknown:TablesTest.Pointer"}));

    // With no store there are no type indexes and no loader, so even the lookup that succeeded
    // above gives null.
    game::ContentStore::Shutdown();
    EXPECT_EQ(GameDataTables::GetTypeIndex<Thing>(), -1);
    EXPECT_EQ(GameDataTables::LoadFromContentStore<Pointer>("Refs", "known"), nullptr);
}

// --- memory report -----------------------------------------------------------

TEST(GameDataTables, MegabytesAreTruncatedToTwoDecimals) {
    struct Case {
        std::int64_t bytes;
        const char* expected;
    };
    // 10433331 bytes are just under 9.95 MB, so rounding would print 9.95 where cutting off gives
    // 9.94. In the same way 1048575, one byte short of a megabyte, gives 0.99. Trailing zeros are
    // dropped, as "1" and "1.5" show.
    const Case cases[] = {{1572864, "1.5"}, {1048575, "0.99"}, {1048576, "1"}, {0, "0"}, {10433331, "9.94"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(GameDataTables::FormatMegabytes(c.bytes), c.expected);
    }
}

class GameDataTablesReport : public EngineFixture {
protected:
    void AddTexture(const std::string& name, int width, int height) {
        // RGBA32 takes four bytes a pixel and the last argument turns mipmaps off, so the size is
        // exactly width * height * 4.
        textures.push_back(std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false));
        textures.back()->set_name(name);
    }
    // Holds the textures so that they stay loaded while the report counts them.
    std::vector<std::unique_ptr<engine::Texture2D>> textures;
};

TEST_F(GameDataTablesReport, ReportGivesTheTotalThenTheSortedRowsOfTheAssetStatistics) {
    // Has to run before the first AddTexture, while there is no texture to report.
    EXPECT_NE(GameDataTables::AssetMemoryReport<engine::Texture2D>(1024, "", "").find("No loaded"), std::string::npos);
    AddTexture("sky", 768, 512);   // 1572864 bytes
    AddTexture("icon", 16, 16);    // 1024 bytes
    AddTexture("badge", 16, 16);   // 1024 bytes
    const std::string report = GameDataTables::AssetMemoryReport<engine::Texture2D>(1024, "", "");
    // The three textures add up to 1574912 bytes, about 1.502 MB, which is cut to 1.5.
    const std::size_t total = report.find("Texture2D: 1.5 MB");
    // The small textures are exactly 1024 bytes, so this also checks that the limit itself counts
    // as small. Their names are replaced by this shared row, which is why "icon" must not appear.
    const std::size_t small = report.find("[objects of 1024 bytes or less]");
    const std::size_t sky = report.find("sky: 1,572,864 bytes");
    ASSERT_NE(total, std::string::npos) << report;
    ASSERT_NE(small, std::string::npos) << report;
    ASSERT_NE(sky, std::string::npos) << report;
    EXPECT_LT(total, small) << "the total precedes the rows";
    // '[' comes before the lower-case letters in ASCII, which puts the shared row ahead of "sky"
    // although the texture is far larger.
    EXPECT_LT(small, sky) << "rows in text order";
    // Searching from one character past the first hit finds the second row, so the two small
    // textures are not merged into one.
    EXPECT_NE(report.find("[objects of 1024 bytes or less]", small + 1), std::string::npos)
        << "each small object gives the shared row";
    EXPECT_EQ(report.find("icon"), std::string::npos) << report;

    // A limit of 0 leaves the small textures out of the shared size row, so the name filter
    // decides. "SKY" matches "sky", so letter case is ignored, and names that do not match give
    // way to one shared text.
    const std::string filtered = GameDataTables::AssetMemoryReport<engine::Texture2D>(0, "SKY", "");
    EXPECT_NE(filtered.find("sky: 1,572,864 bytes"), std::string::npos) << filtered;
    EXPECT_NE(filtered.find("[not matching 'SKY']"), std::string::npos) << filtered;
    EXPECT_EQ(filtered.find("badge"), std::string::npos) << filtered;
}

}  // namespace
