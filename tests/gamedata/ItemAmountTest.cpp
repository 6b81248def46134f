/*
 * Exercises ItemAmount, a count of one item that can carry an override count, from plain getters
 * up to sorting whole lists. Most tests build amounts by id or through the two helpers below, run
 * a table of cases in a loop, and name the failing case with SCOPED_TRACE. An amount reaches its
 * item either through a definition set on it directly or by looking its id up in the game
 * database. That database is a process-wide singleton, so the test that fills it resets it both
 * before and after its own work.
 */
#include "gamedata/ItemAmount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/GameDatabase.h"

namespace {

using game::ItemAmount;
using game::ItemDefinition;

std::shared_ptr<ItemDefinition> MakeItem(const std::string& id, int sortOrder) {
    auto item = engine::ScriptableObject::CreateInstance<ItemDefinition>();
    item->set_Id(id);
    item->set_SortOrder(sortOrder);
    return item;
}

// Takes a bare pointer and owns nothing, so a test has to hold the shared_ptr from MakeItem while
// its amounts are in use. A null item gives an amount with neither definition nor id, and the
// default overrideCount of 0 means no override.
ItemAmount Amount(ItemDefinition* item, int count, int overrideCount = 0) {
    ItemAmount amount;
    amount.set_Definition(item);
    amount.set_Count(count);
    amount.set_OverrideCount(overrideCount);
    return amount;
}

// An override counts from 1 upwards: 100 with override 1 reads as 1, while 0 and -5 leave 100 in
// force. Emptiness follows the effective count, so base 0 with override 3 is not empty. A negative
// base is reported as it is, -2 rather than 0, and counts as empty.
TEST(ItemAmount, EffectiveCountIsTheOverrideOnlyFromOne) {
    struct Case {
        int count;
        int overrideCount;
        int expected;
        bool empty;
    } cases[] = {
        {100, 0, 100, false}, {100, -5, 100, false}, {100, 1, 1, false},
        {0, 3, 3, false},     {0, 0, 0, true},       {-2, 0, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " override " << c.overrideCount);
        ItemAmount amount("gold", c.count);
        amount.set_OverrideCount(c.overrideCount);
        EXPECT_EQ(amount.get_Count(), c.expected);
        EXPECT_EQ(amount.get_BaseCount(), c.count);
        EXPECT_EQ(amount.get_IsEmpty(), c.empty);
    }
}

TEST(ItemAmount, SetIdKeepsTheCachedDefinitionOnlyForTheSameIdOrAFirstId) {
    auto gold = MakeItem("gold", 1);
    ItemAmount amount;
    amount.set_Definition(gold.get());
    EXPECT_EQ(amount.get_Id(), "gold");
    amount.set_Id("gold");
    EXPECT_EQ(amount.get_Definition(), gold.get());
    amount.set_Id("gems");
    EXPECT_EQ(amount.get_Definition(), nullptr);  // no database: the new id resolves to nothing

    auto unnamed = MakeItem("", 1);
    ItemAmount fresh;
    fresh.set_Definition(unnamed.get());
    // An amount that had no id yet takes its first one here, and the definition set beforehand has
    // to survive that, unlike the change from gold to gems above.
    fresh.set_Id("x");
    EXPECT_EQ(fresh.get_Id(), "x");
    EXPECT_EQ(fresh.get_Definition(), unnamed.get());
}

TEST(ItemAmount, DefinitionResolvesOnceTheDatabaseExists) {
    // Drops a database left by an earlier test; with gold already loaded, the null check before
    // LoadAllTables would fail.
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    TempAssets assets;
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"}}));
    assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gold"}, {"sortOrder", "4"}}}));
    TempAssets::ForgetLoaded();

    ItemAmount amount("gold", 10);
    // This early lookup finds nothing, and the same amount must succeed after the load, so a miss
    // may not be remembered as the final answer.
    EXPECT_EQ(amount.get_Definition(), nullptr);
    game::GameDatabase::get_Instance().LoadAllTables();
    // ASSERT rather than EXPECT, because the next line dereferences the definition.
    ASSERT_NE(amount.get_Definition(), nullptr);
    EXPECT_EQ(amount.get_Definition()->get_SortOrder(), 4);
    EXPECT_EQ(amount.get_Definition(), game::GameDatabase::get_Instance().GetItem("gold"));

    game::GameDatabase::ResetInstance();
    EXPECT_EQ(amount.get_Definition(), nullptr);  // the cache never outlives its record
    game::ContentLoader::Reset();
}

TEST(ItemAmount, ApplyOverrideSetsTheOverrideOfTheAddressedId) {
    struct Case {
        const char* fieldName;
        game::ExperimentOverrideMode mode;
        double value;
        int expected;
    } cases[] = {
        {"gold", game::ExperimentOverrideMode::Replace, 42.9, 42},
        {"gold", game::ExperimentOverrideMode::Multiply, 1.5, 15},
        {"gold", game::ExperimentOverrideMode::Multiply, 0.25, 2},
        {"gems", game::ExperimentOverrideMode::Replace, 42.0, 0},
        {"gold", static_cast<game::ExperimentOverrideMode>(7), 42.0, 0},
    };
    // Results are cut to whole numbers, not rounded: 42.9 becomes 42, and 10 x 0.25 = 2.5 becomes
    // 2. An entry addressed to another id, or one with a mode outside the handled ones, leaves the
    // override at 0. The base stays 10 throughout, since only the override is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldName + std::string(" value ") + std::to_string(c.value));
        auto entry = engine::ScriptableObject::CreateInstance<game::ExperimentOverride>();
        SetRecordField(*entry, "fieldName", std::string(c.fieldName));
        SetRecordField(*entry, "mode", c.mode);
        SetRecordField(*entry, "variant1Value", c.value);
        // Selects variant 1, the one whose value was filled in just above.
        entry->set_Variant(1);
        ItemAmount amount("gold", 10);
        amount.ApplyExperimentOverride(entry.get());
        EXPECT_EQ(amount.get_OverrideCount(), c.expected);
        EXPECT_EQ(amount.get_BaseCount(), 10);
    }
    ItemAmount untouched("gold", 10);
    untouched.ApplyExperimentOverride(nullptr);
    EXPECT_EQ(untouched.get_OverrideCount(), 0);
}

TEST(ItemAmount, ClampOverrideKeepsAnOverrideWithinTheFactors) {
    struct Case {
        int base;
        int overrideCount;
        double minFactor;
        double maxFactor;
        int expected;
    } cases[] = {
        {100, 300, 0.5, 2.0, 200}, {100, 10, 0.5, 2.0, 50}, {100, 150, 0.5, 2.0, 150},
        {100, 0, 0.5, 2.0, 0},     {3, 1, 0.5, 2.0, 1},     {3, 9, 0.5, 1.5, 4},
        // 900 x 0.13 is 117 exactly in double precision (116.99999 in single): in range, unchanged.
        {900, 117, 0.1, 0.13, 117},
    };
    // Limits are factors of the base count: base 100 with 0.5 and 2.0 allows 50 to 200, so 300
    // drops to 200 and 10 rises to 50. Fractional bounds are cut down, so 3 x 1.5 = 4.5 gives 4,
    // and 3 x 0.5 = 1.5 still admits 1. Override 0 means none is set and stays 0 instead of being
    // lifted to 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " override " << c.overrideCount);
        auto limits = engine::ScriptableObject::CreateInstance<game::ExperimentOverrideLimits>();
        SetRecordField(*limits, "minFactor", c.minFactor);
        SetRecordField(*limits, "maxFactor", c.maxFactor);
        ItemAmount amount("gold", c.base);
        amount.set_OverrideCount(c.overrideCount);
        amount.ClampOverride(limits.get());
        EXPECT_EQ(amount.get_OverrideCount(), c.expected);
    }
}

TEST(ItemAmount, OrderingIsAStrictWeakOrderAgreeingWithEqualityAndHash) {
    auto gold = MakeItem("gold", 1);
    auto gems = MakeItem("gems", 2);
    auto tokens = MakeItem("tokens", 2);  // same sort order as gems: an equal item
    std::vector<ItemAmount> amounts = {
        Amount(gold.get(), 5),       Amount(gold.get(), 50),      Amount(gems.get(), 5),
        Amount(tokens.get(), 5),     Amount(gold.get(), 100, 7),  Amount(gold.get(), 0),
        Amount(gems.get(), -1),      Amount(nullptr, 5),          ItemAmount("unknown_b", 3),
        ItemAmount("unknown_a", 3),  ItemAmount("unknown_a", 0),  Amount(nullptr, 0),
    };
    // Checks every pair and triple of the twelve amounts, which mix ties, overrides, empty counts
    // and missing definitions, because std::sort has undefined behaviour when the order is
    // inconsistent.
    for (const ItemAmount& a : amounts) {
        EXPECT_FALSE(a < a);
        for (const ItemAmount& b : amounts) {
            SCOPED_TRACE(a.ToString() + " vs " + b.ToString());
            EXPECT_EQ(a.CompareTo(b), -b.CompareTo(a));
            EXPECT_EQ(a.Equals(b), a.CompareTo(b) == 0);
            if (a.Equals(b)) {
                EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
            }
            for (const ItemAmount& c : amounts) {
                if (a < b && b < c) {
                    EXPECT_TRUE(a < c) << c.ToString();
                }
                // Ties must carry over as well: if a ties with b and b with c, then a ties with c.
                // Gems and tokens, both 5 of sort order 2, are such a tie.
                if (!(a < b) && !(b < a) && !(b < c) && !(c < b)) {
                    EXPECT_TRUE(!(a < c) && !(c < a)) << c.ToString();
                }
            }
        }
    }

    std::vector<ItemAmount> reference = amounts;
    ItemAmount::Sort(reference);
    // Non-empty amounts come first, then empty ones. Within each group, amounts with a definition
    // lead, by sort order and then effective count, so 100 overridden to 7 lands between 5 and 50;
    // those without one follow by id. Gems stand before tokens as in the input, although the two
    // are equal.
    const std::vector<std::string> expected = {"5 x gold", "7 x gold",      "50 x gold",     "5 x gems",
                                               "5 x tokens", "5 x ",      "3 x unknown_a", "3 x unknown_b",
                                               "0 x gold", "-1 x gems",   "0 x ",          "0 x unknown_a"};
    std::vector<std::string> sortedTexts;
    for (const ItemAmount& amount : reference) sortedTexts.push_back(amount.ToString());
    EXPECT_EQ(sortedTexts, expected);

    std::mt19937 random(17);
    for (int round = 0; round < 20; ++round) {
        std::vector<ItemAmount> shuffled = amounts;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        std::sort(shuffled.begin(), shuffled.end());
        ASSERT_EQ(shuffled.size(), reference.size());
        // Compares with Equals instead of by text, because std::sort may leave the tied gems and
        // tokens in either order.
        for (std::size_t i = 0; i < shuffled.size(); ++i) EXPECT_TRUE(shuffled[i].Equals(reference[i])) << i;
    }
}

TEST(ItemAmount, CompareListsIsElementWiseWithTheLongerListFirst) {
    auto gold = MakeItem("gold", 1);
    auto gems = MakeItem("gems", 2);
    const std::vector<ItemAmount> goldFive = {Amount(gold.get(), 5)};
    const std::vector<ItemAmount> goldFiveGems = {Amount(gold.get(), 5), Amount(gems.get(), 1)};
    const std::vector<ItemAmount> goldSix = {Amount(gold.get(), 6)};
    struct Case {
        const std::vector<ItemAmount>* a;
        const std::vector<ItemAmount>* b;
        int expected;
    } cases[] = {
        {&goldFive, &goldFive, 0}, {&goldFive, &goldSix, -1}, {&goldSix, &goldFive, 1},
        {&goldFive, &goldFiveGems, 1}, {&goldFiveGems, &goldFive, -1}, {&goldFiveGems, &goldSix, -1},
        {&goldFive, nullptr, -1}, {nullptr, &goldFive, 1}, {nullptr, nullptr, 0},
    };
    // The first differing element decides before length does: gold 5, gems 1 precedes gold 6. Only
    // when the shared part ties does the longer list go first. A null list comes after a real one,
    // and two nulls are equal.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.a ? c.a->size() : 0) << " vs " << (c.b ? c.b->size() : 0)
                                        << " elements");
        EXPECT_EQ(ItemAmount::CompareLists(c.a, c.b), c.expected);
        // The reference overload cannot take null, so it is checked only when both lists exist.
        if (c.a != nullptr && c.b != nullptr) {
            EXPECT_EQ(ItemAmount::CompareLists(*c.a, *c.b), c.expected);
        }
    }
}

}  // namespace
