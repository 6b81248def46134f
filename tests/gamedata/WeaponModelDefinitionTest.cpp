/*
 * Checks how a weapon model takes missing part names from its parent and which names it lists as
 * assets. Rows of field and value strings become records in a table, and ResolveParent, called on
 * one model, finds the parents in that same table. Resolving changes the models held there, so the
 * tests look at the parents as well as at the model they started from.
 */
#include "gamedata/WeaponModelDefinition.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/RecordDocuments.h"
#include "engine/Vector3.h"
#include "gamedata/RecordTable.h"

using game::RecordTable;
using game::WeaponModelDefinition;

namespace {

// A model table read from rows, keyed by each model's key.
RecordTable<WeaponModelDefinition> ReadModels(const std::vector<DataAssetRow>& rows) {
    RecordTable<WeaponModelDefinition> table;
    for (const auto& record : ReadRecordRows("WeaponModelDefinition", rows)) {
        auto model = std::dynamic_pointer_cast<WeaponModelDefinition>(record);
        // ASSERT_NE needs a function that returns void, so the failure is recorded with EXPECT_NE
        // and the check below keeps a null from being used.
        EXPECT_NE(model, nullptr);
        if (model != nullptr) table.TryAdd(model->get_Key(), model);
    }
    return table;
}

// The key must be in the table, because the result of Find is dereferenced unchecked. The model
// can be changed even through a const table, since the table holds pointers.
WeaponModelDefinition& Model(const RecordTable<WeaponModelDefinition>& table, const std::string& key) {
    return **table.Find(key);
}

}  // namespace

TEST(WeaponModelDefinition, ChainResolvesFromTheRootDown) {
    // Children stand before their parents, so the result can't depend on the order of the rows.
    auto table = ReadModels({{{"key", "c"}, {"parentKey", "b"}, {"partName3", "c3"}},
                             {{"key", "b"}, {"parentKey", "a"}, {"partName2", "b2"}, {"offsetA", "1,2,3"}},
                             {{"key", "a"}, {"partName1", "a1"}, {"partName2", "a2"}, {"partName15", "a15"}}});
    // Only c is resolved by hand; b and a have to be resolved on the way, b before c copies from
    // it.
    Model(table, "c").ResolveParent(table);

    struct Case {
        const char* key;
        int number;
        std::string expected;
    };
    // For c, part 2 is b2 because the nearer parent wins over a2, and a15 passes through b, which
    // has no part 15 itself. Nothing flows from child to parent, so part 3 of b stays empty.
    const Case cases[] = {
        {"c", 1, "a1"}, {"c", 2, "b2"}, {"c", 3, "c3"}, {"c", 15, "a15"}, {"c", 4, ""},
        {"b", 1, "a1"}, {"b", 2, "b2"}, {"b", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " part " + std::to_string(c.number));
        EXPECT_EQ(Model(table, c.key).GetPartName(c.number), c.expected);
    }
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(Model(table, key).get_Resolved()) << key;
    // Offsets belong to each model alone.
    EXPECT_EQ(Model(table, "c").get_OffsetA(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(Model(table, "b").get_OffsetA(), engine::Vector3(1, 2, 3));
}

TEST(WeaponModelDefinition, CycleOfParentsEndsWithEachTakingTheOthersNames) {
    auto table = ReadModels({{{"key", "a"}, {"parentKey", "b"}, {"partName1", "a1"}},
                             {{"key", "b"}, {"parentKey", "a"}, {"partName2", "b2"}}});
    // One call has to end although a leads to b and b back to a, and it fills both models.
    Model(table, "a").ResolveParent(table);
    EXPECT_EQ(Model(table, "b").get_PartName1(), "a1");
    EXPECT_EQ(Model(table, "a").get_PartName2(), "b2");
    EXPECT_TRUE(Model(table, "b").get_Resolved());
}

TEST(WeaponModelDefinition, MissingParentInheritsNothingButMarksTheModelResolved) {
    // The second key merely begins with the missing one, so a match on part of a key would bring
    // in "other".
    auto table = ReadModels({{{"key", "orphan"}, {"parentKey", "nobody"}, {"partName1", "own"}},
                             {{"key", "nobody_else"}, {"partName2", "other"}}});
    WeaponModelDefinition& orphan = Model(table, "orphan");
    orphan.ResolveParent(table);
    EXPECT_TRUE(orphan.get_Resolved());
    EXPECT_EQ(orphan.get_PartName1(), "own");
    EXPECT_EQ(orphan.get_PartName2(), "");
}

TEST(WeaponModelDefinition, AssetNamesFollowTheLoadingOrderAndSkipEmptyNames) {
    struct Case {
        const char* name;
        DataAssetRow row;
        std::vector<std::string> expected;
    };
    DataAssetRow every{{"key", "full"}};
    for (int number = 1; number <= WeaponModelDefinition::kPartNameCount; ++number)
        every.emplace_back("partName" + std::to_string(number), "p" + std::to_string(number));
    // Name 14 is listed twice and duplicates are kept, so a model with that name alone gives two
    // entries. Names 2 and 6 are not listed even when set.
    const Case cases[] = {
        {"every name set", every,
         {"p12", "p8", "p9", "p10", "p11", "p13", "p14", "p5", "p7", "p14", "p15", "p1", "p3", "p4"}},
        {"only name 14", {{"key", "k"}, {"partName14", "sight"}}, {"sight", "sight"}},
        {"only names 2 and 6", {{"key", "k"}, {"partName2", "root"}, {"partName6", "socket"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = ReadRecordRow<WeaponModelDefinition>("WeaponModelDefinition", c.row);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetAssetNames(), c.expected);
    }
}
