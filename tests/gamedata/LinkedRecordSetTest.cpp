/*
 * Checks how a record set turns its numbered ids into a list of content records through a lookup
 * function that the caller passes in. A small table of props stands in for the game's tables and
 * counts how often it is asked, so a cached answer can be told from a fresh one. The last test
 * goes through the asset loader instead, to check that the field names in a document reach the
 * right id numbers.
 */
#include "gamedata/LinkedRecordSet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Exceptions.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/PropDefinition.h"

namespace {

using game::ContentDefinition;
using game::LinkedRecordSet;

// A second table of props by id that counts its lookups.
class PropTable {
public:
    void Add(const std::string& id) {
        auto prop = engine::ScriptableObject::CreateInstance<game::PropDefinition>();
        prop->set_Id(id);
        props[id] = prop;
    }
    void Remove(const std::string& id) { props.erase(id); }
    [[nodiscard]] ContentDefinition* Get(const std::string& id) const {
        const auto found = props.find(id);
        return found == props.end() ? nullptr : found->second.get();
    }
    // The returned function captures this table by pointer, so the table must outlive it. The
    // count goes up before the search, so a miss counts as well.
    [[nodiscard]] LinkedRecordSet::RecordLookup Lookup() {
        return [this](std::string_view id) {
            ++lookups;
            return Get(std::string(id));
        };
    }
    int lookups = 0;

private:
    // These pointers own the props, while Get hands out raw ones. Erasing an entry therefore frees
    // the record unless something else still holds it.
    std::map<std::string, std::shared_ptr<game::PropDefinition>> props;
};

// A null entry is written as "<null>", so a list that holds a freed record can be compared without
// dereferencing it.
std::vector<std::string> IdsOf(const std::vector<engine::Ref<ContentDefinition>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record == nullptr ? "<null>" : record->get_Id());
    return ids;
}

TEST(LinkedRecordSet, RecordsAreTheNamedOnesThatExistInIdOrderWithoutGaps) {
    PropTable table;
    for (const char* id : {"log", "rock", "stump", "bush"}) table.Add(id);
    // The map is walked in ascending key order, so {10 bush, 2 log} sets number 2 before number 10
    // and the expected list is log, bush. "Log" finds nothing because the table compares ids
    // exactly.
    struct Case {
        std::map<int, std::string> ids;
        std::vector<std::string> expected;
    } cases[] = {
        {{{1, "log"}, {3, "rock"}, {7, "stump"}}, {"log", "rock", "stump"}},
        {{{10, "bush"}, {2, "log"}}, {"log", "bush"}},
        {{{1, "log"}, {2, "missing"}, {3, ""}, {4, "rock"}}, {"log", "rock"}},
        {{{5, "rock"}, {6, "rock"}}, {"rock", "rock"}},
        {{{1, "Log"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        // The set keeps its first result, so a fresh one is needed for each case.
        auto set = engine::ScriptableObject::CreateInstance<LinkedRecordSet>();
        for (const auto& [number, id] : c.ids) set->SetRecordId(number, id);
        EXPECT_EQ(IdsOf(set->GetRecords(table.Lookup())), c.expected);
    }
}

TEST(LinkedRecordSet, ASecondCallReturnsTheCachedArrayWhateverTheTableHoldsThen) {
    PropTable table;
    table.Add("log");
    table.Add("rock");
    auto set = engine::ScriptableObject::CreateInstance<LinkedRecordSet>();
    set->SetRecordId(1, "log");
    set->SetRecordId(2, "stump");
    set->SetRecordId(3, "rock");
    const auto& first = set->GetRecords(table.Lookup());
    EXPECT_EQ(IdsOf(first), (std::vector<std::string>{"log", "rock"}));
    const int lookups = table.lookups;
    EXPECT_EQ(lookups, 3);  // empty ids are not looked up

    table.Add("stump");
    table.Remove("log");  // the record is freed: its entry reads as null
    const auto& second = set->GetRecords(table.Lookup());
    // Comparing addresses shows that the same vector came back. Both references name it, so a
    // change in its entries shows through either one.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(IdsOf(second), (std::vector<std::string>{"<null>", "rock"}));
    EXPECT_EQ(table.lookups, lookups);
}

TEST(LinkedRecordSet, AFailedLookupCachesNothing) {
    PropTable table;
    table.Add("log");
    auto set = engine::ScriptableObject::CreateInstance<LinkedRecordSet>();
    set->SetRecordId(4, "log");
    EXPECT_THROW((void)set->GetRecords(nullptr), engine::ArgumentNullException);
    EXPECT_THROW((void)set->GetRecords([](std::string_view) -> ContentDefinition* {
                     throw engine::InvalidOperationException("table not loaded");
                 }),
                 engine::InvalidOperationException);
    // Had either failed call above stored an empty list, this one would return that list instead
    // of log.
    EXPECT_EQ(IdsOf(set->GetRecords(table.Lookup())), std::vector<std::string>{"log"});
}

TEST(LinkedRecordSet, ADocumentNamesTheTenIdsByNumber) {
    TempAssets assets;
    LogCapture log;
    assets.WriteResource("GameData/LinkedRecordSets",
                         DataAssetDocument("LinkedRecordSet", {{{"id", "forest_props"},
                                                                {"recordId1", "log"},
                                                                {"recordId10", "bush"}}}));
    const auto records = game::DataAssetLoader::Load("GameData/LinkedRecordSets");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1U);
    const auto* set = dynamic_cast<const LinkedRecordSet*>((*records)[0].get());
    ASSERT_NE(set, nullptr);
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(set->GetRecordId(number), number == 1 ? "log" : number == 10 ? "bush" : "");
    }
    // Numbers run from 1 to 10. A number inside the range that was not set reads as an empty
    // string, while one outside it throws.
    EXPECT_THROW((void)set->GetRecordId(0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW((void)set->GetRecordId(11), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
