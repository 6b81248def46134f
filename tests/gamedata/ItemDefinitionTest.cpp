/*
 * Pins down how ItemDefinition records compare: by sort order alone, with the id playing no part.
 * The typed overloads, the static operators and the hash code have to agree with each other. The
 * overloads taking a general engine object also meet records of another type, where ordering
 * throws but equality just answers false.
 */
#include "gamedata/ItemDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Exceptions.h"
#include "engine/ScriptableObject.h"
#include "gamedata/NamedDefinition.h"

namespace {

using game::ItemDefinition;

std::shared_ptr<ItemDefinition> MakeItem(const std::string& id, int sortOrder) {
    auto item = engine::ScriptableObject::CreateInstance<ItemDefinition>();
    item->set_Id(id);
    item->set_SortOrder(sortOrder);
    return item;
}

TEST(ItemDefinition, ItemsCompareBySortOrderOnly) {
    // The ids run against the sort orders, zeta with 5 and alpha with 7, so a comparison by id
    // would fail the first case.
    auto five = MakeItem("zeta", 5);
    auto seven = MakeItem("alpha", 7);
    auto otherFive = MakeItem("beta", 5);
    struct Case {
        const char* name;
        const ItemDefinition* a;
        const ItemDefinition* b;
        int compare;
        bool equal;
    } cases[] = {
        {"lower order first", five.get(), seven.get(), -1, false},
        {"higher order after", seven.get(), five.get(), 1, false},
        {"same order is equal", five.get(), otherFive.get(), 0, true},
        {"same object", five.get(), five.get(), 0, true},
        {"null other", five.get(), nullptr, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->CompareTo(c.b), c.compare);
        EXPECT_EQ(c.a->Equals(c.b), c.equal);
        EXPECT_EQ(ItemDefinition::op_Equality(c.a, c.b), c.equal);
        EXPECT_EQ(ItemDefinition::op_Inequality(c.a, c.b), !c.equal);
        EXPECT_EQ(ItemDefinition::op_LessThan(c.a, c.b), c.compare < 0);
        EXPECT_EQ(ItemDefinition::op_GreaterThan(c.a, c.b), c.compare > 0);
        // Items that compare equal must share a hash code even though their ids differ, as zeta
        // and beta do; unequal items may collide, so nothing is checked for them.
        if (c.equal) {
            EXPECT_EQ(c.a->GetHashCode(), c.b->GetHashCode());
        }
    }
    EXPECT_TRUE(ItemDefinition::op_Equality(nullptr, nullptr));
    EXPECT_EQ(ItemDefinition::Compare(nullptr, five.get()), 1);
    EXPECT_EQ(ItemDefinition::Compare(five.get(), nullptr), 1);
    EXPECT_EQ(ItemDefinition::Compare(five.get(), seven.get()), -1);
}

TEST(ItemDefinition, ObjectCompareRejectsOtherRecords) {
    auto item = MakeItem("coins", 1);
    auto other = engine::ScriptableObject::CreateInstance<game::NamedDefinition>();
    // The cast to the base type picks the overload that must check the record's real type at run
    // time.
    EXPECT_THROW((void)item->CompareTo(static_cast<const engine::Object*>(other.get())), engine::ArgumentException);
    EXPECT_EQ(item->CompareTo(static_cast<const engine::Object*>(MakeItem("gems", 3).get())), -1);
}

TEST(ItemDefinition, ObjectEqualityHoldsOnlyForItemsOfTheSameSortOrder) {
    auto item = MakeItem("coins", 1);
    auto sameOrder = MakeItem("tokens", 1);
    auto otherOrder = MakeItem("gems", 3);
    auto notAnItem = engine::ScriptableObject::CreateInstance<game::NamedDefinition>();
    // Gives the other record the same id as the item, so the false result below can only come from
    // its type.
    notAnItem->set_Id("coins");
    const auto asObject = [](const auto& record) { return static_cast<const engine::Object*>(record.get()); };
    EXPECT_TRUE(item->Equals(asObject(item)));
    EXPECT_TRUE(item->Equals(asObject(sameOrder)));
    EXPECT_FALSE(item->Equals(asObject(otherOrder)));
    EXPECT_FALSE(item->Equals(asObject(notAnItem)));
    // The cast gives the null a type, which selects the object overload instead of the one for
    // items.
    EXPECT_FALSE(item->Equals(static_cast<const engine::Object*>(nullptr)));
}

}  // namespace
