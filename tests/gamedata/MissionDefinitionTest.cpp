/*
 * Checks the mission record: how a document fills and validates it, and what it then works out
 * about targets, health, rewards, locations and texts. Some tests build a mission in memory or
 * read a single row. Those in the database suite load whole tables, since targets, currencies and
 * store items are found by id there. Some results are stored on first use, so the order of
 * loading, attaching a location and asking matters. The reference mission source and the texts are
 * shared by all missions, so tests that set them clear them again.
 */
#include "gamedata/MissionDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/MissionDatabaseFixture.h"
#include "common/RecordDocuments.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionLocation.h"

namespace {

using game::AnimalDefinition;
using game::MissionDefinition;
using game::MissionLocation;
using game::MissionTargetEntry;

// A mission read through the data-asset reader, validated as on load.
std::shared_ptr<MissionDefinition> ReadMission(const DataAssetRow& row) {
    return ReadRecordRow<MissionDefinition>("MissionDefinition", row);
}

// Builds the nested elements of one target entry. The id is inserted as it stands, so it must not
// contain markup characters. An empty id still writes its element, which makes an entry without an
// animal.
std::string Entry(const std::string& animalId, int amount, int entryKind = 0) {
    return "<animalId>" + animalId + "</animalId><amount>" + std::to_string(amount) + "</amount><entryKind>" +
           std::to_string(entryKind) + "</entryKind>";
}

TEST(MissionDefinition, ADocumentFillsItsFieldsAndLeavesTheRestAtTheirDefaults) {
    auto mission = ReadMission({{"id", "m1"},
                                {"kind", "3"},
                                {"timeLimit", "90"},
                                {"targetId", "deer"},
                                {"targetCount", "2"},
                                {"reward", "150"},
                                {"countedRewardCurve", "<threshold>10</threshold><step>5</step>"},
                                {"targetEntry2", Entry("wolf", 3)},
                                {"objectiveCode2", "84"},
                                {"objectiveValue2", "0.5"},
                                {"objectiveMode2", "1"},
                                {"locationKey", "forest"}});
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->get_Kind(), 3);
    EXPECT_EQ(mission->get_TimeLimit(), 90);
    EXPECT_EQ(mission->get_TargetId(), "deer");
    EXPECT_EQ(mission->get_Reward(), 150);
    EXPECT_EQ(mission->get_CountedRewardCurve().threshold, 10.0f);
    EXPECT_EQ(mission->get_CountedRewardCurve().step, 5.0f);
    EXPECT_EQ(mission->get_LocationKey(), "forest");
    // Field names in documents count from 1 and the accessors count from 0, so objectiveCode2 is
    // read as slot 1. The same holds for targetEntry2 and GetTargetEntry(1) below.
    EXPECT_EQ(mission->GetObjectiveCode(1), 84);
    EXPECT_EQ(mission->GetObjectiveValueText(1), "0.5");
    EXPECT_EQ(mission->GetObjectiveMode(1), 1);
    // Defaults of the fields the document leaves out.
    EXPECT_EQ(mission->get_KillType(), MissionDefinition::kAnyKillType);
    EXPECT_EQ(mission->get_TuningFloat2(), -1.0f);
    EXPECT_EQ(mission->get_TuningFloat3(), -1.0f);
    EXPECT_TRUE(mission->get_Switch());
    EXPECT_FALSE(mission->get_SkipSwitch());
    EXPECT_EQ(mission->GetObjectiveValueText(0), MissionDefinition::kDefaultObjectiveValue);
    EXPECT_EQ(mission->GetObjectiveCode(0), 0);
    EXPECT_TRUE(mission->get_StateRecord().get_IsEmpty());
    // Reading the location key does not look the location up. That happens when a location is
    // attached.
    EXPECT_EQ(mission->get_Location(), nullptr);
    // Loading validated the record: only the entry that names an animal is kept.
    ASSERT_EQ(mission->EnumerateObjectives().size(), 1U);
    EXPECT_EQ(mission->GetTargetEntry(0), nullptr);
    ASSERT_NE(mission->GetTargetEntry(1), nullptr);
    EXPECT_EQ(mission->GetTargetEntry(1)->get_AnimalId(), "wolf");
    // The document gave no slot index, so validation filled in the entry's place, counted from 0.
    EXPECT_EQ(mission->GetTargetEntry(1)->get_SlotIndex(), 1);
}

// "12x" is refused as a whole and not read as 12, and "NaN" is refused for a float. A bad field
// does not stop the others: timeLimit is still read.
TEST(MissionDefinition, ANumberThatDoesNotParseKeepsTheFieldsDefault) {
    LogCapture log;
    auto mission = ReadMission({{"id", "m1"}, {"killType", "12x"}, {"tuningFloat2", "NaN"}, {"timeLimit", "90"}});
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->get_KillType(), MissionDefinition::kAnyKillType);
    EXPECT_EQ(mission->get_TuningFloat2(), -1.0f);
    EXPECT_EQ(mission->get_TimeLimit(), 90);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "field 'killType': '12x' is not a valid int; the field keeps its default"))
        << log.Dump();
}

// Kind 11 becomes 0 when a record is loaded, and the other kinds tested stay as they are. An entry
// counts as present by its animal id, so one with just an amount is dropped.
TEST(MissionDefinition, ValidationRetiresKind11AndKeepsOnlyEntriesWithAnAnimal) {
    struct Case {
        int kind;
        int expectedKind;
    } kinds[] = {{11, 0}, {12, 12}, {0, 0}, {10, 10}};
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.kind);
        auto mission = ReadMission({{"id", "m"}, {"kind", std::to_string(c.kind)}});
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->get_Kind(), c.expectedKind);
    }

    auto mission = ReadMission({{"id", "m"},
                                {"targetEntry1", "<amount>4</amount>"},
                                {"targetEntry3", Entry("deer", 1)},
                                {"targetEntry5", Entry("wolf", 2) + "<slotIndex>7</slotIndex>"}});
    ASSERT_NE(mission, nullptr);
    const std::vector<const MissionTargetEntry*> kept = mission->EnumerateObjectives();
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_EQ(kept[0]->get_AnimalId(), "deer");
    // The entry came from targetEntry3, so its place is 2 even though it is the first one kept.
    // Dropping the others does not renumber it.
    EXPECT_EQ(kept[0]->get_SlotIndex(), 2);
    // An authored slot index is written once and stays.
    EXPECT_EQ(kept[1]->get_SlotIndex(), 7);
    // The lookup goes by place and not by slot index: the wolf entry sits at 4, which is why 4 is
    // left out here, whatever its authored 7. Places 0, 1 and 3 hold no kept entry, and -1 and 5
    // are out of range.
    for (int index : {-1, 0, 1, 3, 5})
        EXPECT_EQ(mission->GetTargetEntry(index), nullptr) << index;
    // Validating again changes nothing.
    mission->Validate();
    EXPECT_EQ(mission->EnumerateObjectives().size(), 2U);
    EXPECT_EQ(mission->GetTargetEntry(2)->get_SlotIndex(), 2);
}

TEST(MissionDefinition, KindPredicatesFollowTheKindCode) {
    struct Case {
        int kind;
        bool counted, grouped;
    } cases[] = {{0, false, false}, {2, false, true},  {6, false, false}, {7, false, true},
                 {10, false, true}, {11, false, false}, {12, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto mission = engine::ScriptableObject::CreateInstance<MissionDefinition>();
        // Setting the kind directly skips validation, so 11 stays 11 here, unlike in a record that
        // is loaded. It is then neither counted nor grouped.
        mission->set_Kind(c.kind);
        mission->set_TargetCount(6);
        EXPECT_EQ(mission->get_IsCountedMode(), c.counted);
        EXPECT_EQ(mission->get_IsNotCountedMode(), !c.counted);
        EXPECT_EQ(mission->get_IsGroupedKind(), c.grouped);
        EXPECT_EQ(mission->get_IsNotGroupedKind(), !c.grouped);
        // The target count is set to 6 for every kind, so the 0 outside counted mode comes from
        // the kind and not from an empty field.
        EXPECT_EQ(mission->GetCountedTargetCount(), c.counted ? 6 : 0);
    }
}

// Kind 7 is enough by itself; otherwise a kept entry of kind 2 is needed. Validation runs first,
// so an entry without an animal is gone before the question is asked.
TEST(MissionDefinition, Kind2ObjectiveComesFromKind7OrAKind2Entry) {
    struct Case {
        const char* name;
        int kind;
        int entryKind;
        const char* animal;
        bool expected;
    } cases[] = {
        {"kind 7 without entries", 7, 0, "", true},
        {"a kind-2 entry", 0, 2, "deer", true},
        {"a kind-2 entry without animal is not kept", 0, 2, "", false},
        {"other entry kinds", 0, 1, "deer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataAssetRow row = {{"id", "m"}, {"kind", std::to_string(c.kind)}};
        row.push_back({"targetEntry1", Entry(c.animal, 1, c.entryKind)});
        auto mission = ReadMission(row);
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->HasKind2Objective(), c.expected);
    }
}

// Commas and blanks both separate, and a run of them gives no empty id: " ,x,, y " yields x and y.
// A list that the document leaves out is empty.
TEST(MissionDefinition, IdListsSplitAtCommasAndSpaces) {
    auto mission = ReadMission({{"id", "m"}, {"idList1", "a,b c"}, {"idList2", " ,x,, y "}});
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->EnumerateIdList1(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(mission->EnumerateIdList2(), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(mission->EnumerateIdList3().empty());
}

// A suite of its own is needed because GoogleTest does not let TEST and TEST_F share a suite name.
class MissionDefinitionDatabase : public MissionDatabaseFixture {};

// For "entries" the sum is 1 from the target count plus 3 deer and 4 wolves, which makes 8. The
// bird's kind is not counted, the unknown animal is not in the table, and the fifth entry has no
// animal. Counted mode gives 0 whatever the fields hold.
TEST_F(MissionDefinitionDatabase, RequiredTargetCountAddsTheAmountsOfKind1And4Animals) {
    LoadDatabase({
        {{"id", "plain"}, {"targetCount", "2"}},
        {{"id", "entries"},
         {"targetCount", "1"},
         {"targetEntry1", Entry("deer", 3)},
         {"targetEntry2", Entry("wolf", 4)},
         {"targetEntry3", Entry("bird", 5)},
         {"targetEntry4", Entry("unknown", 6)},
         {"targetEntry5", "<amount>7</amount>"}},
        {{"id", "counted"}, {"kind", "12"}, {"targetCount", "9"}, {"targetEntry1", Entry("deer", 3)}},
        // A kind-0 animal counts only as the named target, target-count times; its entries add nothing.
        {{"id", "named kind 0"}, {"targetId", "hare"}, {"targetCount", "2"}, {"targetEntry1", Entry("hare", 3)}},
        {{"id", "kind 0 entries only"}, {"targetId", "hare"}, {"targetEntry1", Entry("hare", 3)}},
    });
    struct Case {
        const char* id;
        int expected;
    } cases[] = {{"plain", 2}, {"entries", 8}, {"counted", 0}, {"named kind 0", 2}, {"kind 0 entries only", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Mission(c.id), nullptr);
        EXPECT_EQ(Mission(c.id)->GetRequiredTargetCount(), c.expected);
    }
}

TEST_F(MissionDefinitionDatabase, CountedModeCachesNothingAndACachedZeroStays) {
    // Computed without a database: the entry's animal is unknown and the count is 0.
    auto early = ReadMission({{"id", "early"}, {"targetEntry1", Entry("deer", 3)}});
    ASSERT_NE(early, nullptr);
    // Must come before the first count, so that the count is asked for in counted mode.
    early->set_Kind(12);
    EXPECT_EQ(early->GetRequiredTargetCount(), 0);
    auto cachedZero = ReadMission({{"id", "zero"}, {"targetEntry1", Entry("deer", 3)}});
    ASSERT_NE(cachedZero, nullptr);
    // This call stores its 0, because the mission is not in counted mode and deer cannot be found
    // yet. Loading the database any earlier would give 3 here.
    EXPECT_EQ(cachedZero->GetRequiredTargetCount(), 0);

    LoadDatabase({});
    // The counted-mode answer was not cached: out of counted mode it is computed now.
    early->set_Kind(0);
    // The deer can be found now, so the entry's amount of 3 is the answer.
    EXPECT_EQ(early->GetRequiredTargetCount(), 3);
    // A cached 0 is an answer, not "not yet computed".
    EXPECT_EQ(cachedZero->GetRequiredTargetCount(), 0);
}

// The target is repeated by the target count, but an entry's animal is added once whatever its
// amount: wolf has amount 3 and appears one time. The bird is left out because of its kind.
TEST_F(MissionDefinitionDatabase, TargetAnimalsRepeatTheTargetThenAddEntryAnimalsOfKind1And4) {
    LoadDatabase({
        {{"id", "m"},
         {"targetId", "hare"},
         {"targetCount", "2"},
         {"targetEntry1", Entry("wolf", 3)},
         {"targetEntry2", Entry("bird", 3)},
         {"targetEntry3", Entry("deer", 1)}},
        {{"id", "unknown"}, {"targetId", "yeti"}, {"targetCount", "2"}},
        {{"id", "no count"}, {"targetId", "deer"}},
    });
    auto& database = game::GameDatabase::get_Instance();
    EXPECT_EQ(Mission("m")->GetTargetAnimals(),
              (std::vector<AnimalDefinition*>{database.GetAnimal("hare"), database.GetAnimal("hare"),
                                              database.GetAnimal("wolf"), database.GetAnimal("deer")}));
    // An unknown target still takes up its places, as null pointers, so callers have to check the
    // elements before using them.
    EXPECT_EQ(Mission("unknown")->GetTargetAnimals(), (std::vector<AnimalDefinition*>{nullptr, nullptr}));
    // The target id alone adds nothing: the target count is 0 when the document leaves it out.
    EXPECT_TRUE(Mission("no count")->GetTargetAnimals().empty());
}

// With a fixed health, another animal is scaled by its own health over that of the reference
// animal, which is the target or else the first entry whose animal has health. Without a reference
// the fixed value is used unscaled. A kill type applies its factor to animals up to kind 3 and,
// when the mission names a target, just to that target. A kill type without a record changes
// nothing.
TEST_F(MissionDefinitionDatabase, TargetHealthScalesTheFixedHealthAndAppliesTheKillTypeFactor) {
    LoadDatabase({
        // Reference: the target id's animal (wolf, health 120).
        {{"id", "fixed"}, {"fixedTargetHealth", "60"}, {"targetId", "wolf"}},
        // Reference from the first entry with health: ghost has none, hare has 200.
        {{"id", "fixed entry"},
         {"fixedTargetHealth", "60"},
         {"targetEntry1", Entry("ghost", 1)},
         {"targetEntry2", Entry("hare", 1)}},
        {{"id", "fixed no reference"}, {"fixedTargetHealth", "60"}, {"targetId", "yeti"}},
        {{"id", "kill type"}, {"killType", "3"}},
        {{"id", "kill type target"}, {"killType", "3"}, {"targetId", "deer"}},
        {{"id", "kill type no record"}, {"killType", "4"}},
        {{"id", "any kill type"}, {"killType", "100"}},
    });
    struct Case {
        const char* mission;
        const char* animal;
        float expected;
    } cases[] = {
        {"fixed", "wolf", 60.0f},           // the target itself takes the fixed health
        {"fixed", "deer", 45.0f},           // 60 x 90 / 120
        {"fixed entry", "bird", 1.0f},      // 60 x 1 / 200 = 0.3 rounds to 0, raised to 1
        {"fixed entry", "deer", 27.0f},     // 60 x 90 / 200
        {"fixed no reference", "deer", 60.0f},
        {"kill type", "deer", 180.0f},      // 90 x 2
        {"kill type", "wolf", 120.0f},      // kind above 3: no factor
        {"kill type target", "deer", 180.0f},
        {"kill type target", "hare", 200.0f},  // not the target: no factor
        {"kill type no record", "deer", 90.0f},
        {"any kill type", "deer", 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " / " + c.animal);
        ASSERT_NE(Mission(c.mission), nullptr);
        // The mission stays the same while the animal varies, so the result has to be worked out
        // for the animal asked about.
        EXPECT_FLOAT_EQ(Mission(c.mission)->GetTargetHealth(c.animal), c.expected);
    }
    EXPECT_EQ(Mission("fixed")->GetTargetHealth("yeti"), 0.0f);
    // The cast picks the overload that takes an animal. A null animal gives 0, just as an unknown
    // id does above.
    EXPECT_EQ(Mission("fixed")->GetTargetHealth(static_cast<const AnimalDefinition*>(nullptr)), 0.0f);
}

TEST_F(MissionDefinitionDatabase, TargetHealthMatchesTheTargetIdIgnoringCase) {
    LoadDatabase({{{"id", "m"}, {"fixedTargetHealth", "75"}, {"targetId", "DEER"}, {"killType", "3"}}});
    // The fixed health matches ignoring case; the kill-type rule compares exactly.
    EXPECT_FLOAT_EQ(Mission("m")->GetTargetHealth("deer"), 75.0f);
}

// Above the threshold the factor is the base factor plus the base-2 logarithm of 1 + (count -
// threshold) / step. For count 25 that is 1 + log2(1 + 15 / 5) = 3, so 300 from a reference reward
// of 100. At or below the threshold just the base factor applies.
TEST(MissionDefinition, CountedRewardFollowsTheCurveTimesTheReferenceReward) {
    auto mission = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    mission->set_Kind(12);
    mission->set_Reward(40);
    auto reference = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    // The case with threshold -5 would give 1 + log2(2) = 2, and so 200, if count 0 went through
    // the curve; the expected 100 shows that it does not. The rounding cases use count 3, below
    // the threshold: 0.5 x 5 = 2.5 goes to 2, and 1.5 x 5 = 7.5 goes to 8.
    struct Case {
        const char* name;
        game::CountedRewardCurve curve;
        int referenceReward;
        int count;
        int expected;
    } cases[] = {
        {"at the threshold", {10, 1, 5, 2}, 100, 10, 100},
        {"one step above", {10, 1, 5, 2}, 100, 15, 200},
        {"three steps above", {10, 1, 5, 2}, 100, 25, 300},
        {"between steps", {10, 1, 5, 2}, 100, 12, 149},  // 1 + log2(1.4)
        {"count 0 takes the base factor", {-5, 1, 5, 2}, 100, 0, 100},
        {"a half rounds to even, down", {10, 0.5f, 5, 2}, 5, 3, 2},
        {"a half rounds to even, up", {10, 1.5f, 5, 2}, 5, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission->set_CountedRewardCurve(c.curve);
        reference->set_Reward(c.referenceReward);
        EXPECT_EQ(mission->GetCountedReward(c.count, reference.get()), c.expected);
    }
    // Without a reference mission the mission's own reward.
    EXPECT_EQ(mission->GetCountedReward(25, nullptr), 40);
    // Leaving out the second argument asks the installed source, and none is installed yet.
    EXPECT_EQ(mission->GetCountedReward(25), 40);
    // The installed source supplies the reference.
    mission->set_CountedRewardCurve({10, 1, 5, 2});
    reference->set_Reward(100);
    // The lambda refers to a local variable while the source is shared by all missions, so it has
    // to be cleared before this test ends.
    MissionDefinition::set_ReferenceMissionSource([&] { return reference.get(); });
    EXPECT_EQ(mission->GetCountedReward(15), 200);
    MissionDefinition::set_ReferenceMissionSource(nullptr);
}

// In counted mode a given reference decides even when its currency is empty: the result is then
// empty, neither the mission's own gems nor the default coins. The default is used when the
// mission's own currency is empty.
TEST_F(MissionDefinitionDatabase, RewardCurrencyPrefersTheReferenceInCountedModeThenTheOwnThenTheDefault) {
    LoadDatabase({{{"id", "own"}, {"rewardCurrencyId", "gems"}},
                  {{"id", "none"}},
                  {{"id", "counted"}, {"kind", "12"}, {"rewardCurrencyId", "gems"}},
                  {{"id", "reference empty"}},
                  {{"id", "reference gems"}, {"rewardCurrencyId", "gems"}}});
    struct Case {
        const char* mission;
        const char* reference;
        const char* expected;
    } cases[] = {
        {"own", nullptr, "gems"},
        {"own", "reference empty", "gems"},  // not counted mode: the reference is ignored
        {"none", nullptr, "coins"},
        {"counted", nullptr, "gems"},
        {"counted", "reference empty", ""},  // the reference's id as stored
        {"counted", "reference gems", "gems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " / " + (c.reference ? c.reference : "no reference"));
        const MissionDefinition* reference = c.reference ? Mission(c.reference) : nullptr;
        EXPECT_EQ(Mission(c.mission)->GetRewardCurrency(reference), c.expected);
    }
}

// The keys are tried from last to first, and the first location found that is of kind 0 and has a
// current mission decides.
TEST_F(MissionDefinitionDatabase, TheCountedReferenceIsTheCurrentMissionOfTheLastKind0Location) {
    LoadDatabase({{{"id", "forest_1"}}, {{"id", "canyon_1"}}, {{"id", "cave_1"}}, {{"id", "ridge_1"}}});
    // One definition serves three locations, since the search looks at just its kind, which is
    // left at its default here. The locations are given raw pointers, so the definitions are
    // declared first and outlive them.
    auto forestDefinition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    auto caveDefinition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    caveDefinition->set_Kind(1);
    MissionLocation forest(forestDefinition.get());
    MissionLocation canyon(forestDefinition.get());
    MissionLocation cave(caveDefinition.get());
    MissionLocation ridge(forestDefinition.get());
    // Attaching also makes the mission the current one of that location, which is what the search
    // returns. Ridge gets no mission, although ridge_1 is in the table.
    Mission("forest_1")->AttachLocation(&forest);
    Mission("canyon_1")->AttachLocation(&canyon);
    Mission("cave_1")->AttachLocation(&cave);
    const MissionDefinition::LocationLookup registry = [&](const std::string& key) -> MissionLocation* {
        if (key == "forest") return &forest;
        if (key == "canyon") return &canyon;
        if (key == "cave") return &cave;
        if (key == "ridge") return &ridge;  // no mission attached
        return nullptr;
    };
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        const char* expected;
    } cases[] = {
        {"last key first", {"forest", "canyon"}, "canyon_1"},
        {"kind-1 locations are skipped", {"forest", "cave"}, "forest_1"},
        {"unknown keys are skipped", {"canyon", "nowhere"}, "canyon_1"},
        {"locations without a current mission are skipped", {"forest", "ridge"}, "forest_1"},
        {"none", {"cave", "nowhere"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MissionDefinition* found = MissionDefinition::FindCountedReferenceMission(c.keys, registry);
        EXPECT_EQ(found, c.expected ? Mission(c.expected) : nullptr);
    }
}

// A key that is set decides the location, replacing the current one even if the key is unknown.
// Without a key, the current location stays and the default fills in just when there is none.
TEST(MissionDefinition, AttachingARegistryLocationTakesTheKeysLocationOrTheDefault) {
    MissionLocation forest;
    MissionLocation other;
    const MissionDefinition::LocationLookup registry = [&](const std::string& key) -> MissionLocation* {
        return key == "forest" ? &forest : nullptr;
    };
    struct Case {
        const char* name;
        const char* key;
        MissionLocation* before;
        MissionLocation* expected;
    } cases[] = {
        {"known key", "forest", nullptr, &forest},
        {"known key replaces the current location", "forest", &other, &forest},
        {"unknown key falls back to the default", "cave", &other, &MissionLocation::GetDefault()},
        {"no key keeps the current location", "", &other, &other},
        {"no key and no location", "", nullptr, &MissionLocation::GetDefault()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mission = engine::ScriptableObject::CreateInstance<MissionDefinition>();
        mission->set_LocationKey(c.key);
        mission->set_Location(c.before);
        // The probe is a copy, so taking an index from it tells which one the real location will
        // hand out next without using it up. This has to happen before attaching. The forest
        // location is shared between cases, so the expected index is 0 in the first case and 1 in
        // the second.
        MissionLocation probe = *c.expected;
        const std::int32_t index = probe.TakeNextIndex();
        mission->AttachLocation(registry);
        EXPECT_EQ(mission->get_Location(), c.expected);
        EXPECT_EQ(mission->get_IndexInLocation(), index);
    }
}

// Attaching an object directly does not replace a location that is already set, unlike attaching
// through a registry with a known key.
TEST(MissionDefinition, AttachingALocationObjectKeepsTheFirstAndCountsIndexes) {
    MissionLocation first;
    MissionLocation second;
    auto a = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    auto b = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    a->AttachLocation(&first);
    b->AttachLocation(&first);
    EXPECT_EQ(a->get_IndexInLocation(), 0);
    EXPECT_EQ(b->get_IndexInLocation(), 1);
    a->AttachLocation(&second);
    EXPECT_EQ(a->get_Location(), &first);
    // The second call still takes a new index, and takes it from the location that was kept: 0 and
    // 1 were handed out there, so the next is 2.
    EXPECT_EQ(a->get_IndexInLocation(), 2);
}

// Entries are split at commas alone, so "b c" is one id and mission b is not excluded. The
// mission's own id lists would split it at the blank. Blanks around an entry are dropped and the
// empty entry between two commas is ignored.
TEST_F(MissionDefinitionDatabase, ExclusionListIsSplitAtCommasAndTrimmed) {
    LoadDatabase({{{"id", "a"}}, {{"id", "b"}}, {{"id", "c"}}, {{"id", "d"}}, {{"id", "b c"}}}, {}, " a ,b c,, c");
    struct Case {
        const char* id;
        bool notExcluded;
    } cases[] = {{"a", false}, {"b", true}, {"c", false}, {"d", true}, {"b c", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Mission(c.id)->IsNotExcluded(), c.notExcluded);
    }
}

TEST_F(MissionDefinitionDatabase, StoreItemAndTuningComeFromTheDatabase) {
    // The second group of rows holds the tuning records, which are matched to missions by id;
    // "plain" has none.
    LoadDatabase({{{"id", "tuned"}, {"storeItemId", "pack_gold"}},
                  {{"id", "other case"}, {"storeItemId", "PACK_GOLD"}},
                  {{"id", "plain"}}},
                 {{{"id", "tuned"}, {"targetCount", "4"}}});
    ASSERT_NE(Mission("tuned")->GetStoreItem(), nullptr);
    EXPECT_EQ(Mission("tuned")->GetStoreItem()->get_Id(), "pack_gold");
    // Store item ids are compared exactly, so "PACK_GOLD" does not find "pack_gold".
    EXPECT_EQ(Mission("other case")->GetStoreItem(), nullptr);
    EXPECT_EQ(Mission("plain")->GetStoreItem(), nullptr);
    EXPECT_TRUE(Mission("tuned")->HasTuning());
    EXPECT_FALSE(Mission("plain")->HasTuning());
}

TEST(MissionDefinition, TitleAndAssetsFallBackToTheLocation) {
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    definition->set_NameKey("location_forest");
    definition->set_AssetName("Scenes/Forest");
    definition->set_SceneName("forest_scene");
    definition->set_Kind(1);
    MissionLocation forest(definition.get());
    game::UiHelpers::SetText("location_forest", "Old Forest");
    game::UiHelpers::SetText("title_key", "The Hunt");

    auto plain = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    // The empty title is not stored: the same mission takes the location's name once it is
    // attached. The asset reference is stored on first use, so it must not be asked for before
    // attaching.
    EXPECT_EQ(plain->GetTitle(), "");
    EXPECT_EQ(plain->GetLocationKind(), 0);
    plain->AttachLocation(&forest);
    EXPECT_EQ(plain->GetTitle(), "Old Forest");
    EXPECT_EQ(plain->GetAssetReference().value, "Scenes/Forest");
    EXPECT_TRUE(plain->get_IsLocationKind1());
    EXPECT_EQ(plain->get_LocationSceneName(), "forest_scene");
    EXPECT_TRUE(plain->GetSecondAssetReference().get_IsEmpty());
    EXPECT_EQ(plain->GetSecondText(), "");

    auto own = ReadMission({{"id", "own"}, {"titleKey", "title_key"}, {"assetName", "Scenes/Own"}});
    ASSERT_NE(own, nullptr);
    own->AttachLocation(&forest);
    // The mission's own title key and asset name win over those of the attached location.
    EXPECT_EQ(own->GetTitle(), "The Hunt");
    EXPECT_EQ(own->GetAssetReference().value, "Scenes/Own");
    // Texts are shared by the whole program, so they are cleared for the tests that follow.
    game::UiHelpers::ClearTexts();
}

// The first call stores its result even when it is empty, so attaching a location later does not
// change it. Callers need to attach the location before asking for the reference.
TEST(MissionDefinition, TheAssetReferenceIsComputedOnce) {
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    definition->set_AssetName("Scenes/Forest");
    MissionLocation forest(definition.get());
    auto mission = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    EXPECT_TRUE(mission->GetAssetReference().get_IsEmpty());
    mission->AttachLocation(&forest);
    EXPECT_TRUE(mission->GetAssetReference().get_IsEmpty());
}

TEST(MissionDefinition, SpecialMissionAndPrefixedTextsUseTheId) {
    auto mission = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    // Being special rests on the id alone, as the change to "m7" shows; no other field is set.
    mission->set_Id(MissionDefinition::kSpecialMissionId);
    EXPECT_TRUE(mission->IsSpecialMission());
    mission->set_Id("m7");
    EXPECT_FALSE(mission->IsSpecialMission());
    // The text key is a fixed prefix followed by the mission's id. No text is set for the second
    // prefix, and a missing text reads as empty here, not as the key in brackets that an
    // untranslated kind label gives.
    game::UiHelpers::SetText(std::string(MissionDefinition::kPrefixedText1Prefix) + "m7", "Brief");
    EXPECT_EQ(mission->GetPrefixedText1(), "Brief");
    EXPECT_EQ(mission->GetPrefixedText2(), "");
    game::UiHelpers::ClearTexts();
}

}  // namespace
