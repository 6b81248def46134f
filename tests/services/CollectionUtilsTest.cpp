/*
 * Checks three kinds of list helper: a walk that passes the index along, lookups by type or name
 * in lists of std::any, and an insertion sort. The lookups return a pointer to the element found,
 * or null, so the tests compare addresses to tell the right element from an equal one. The sort
 * must keep equal elements in order and work in the vector it is given.
 */
#include "services/CollectionUtils.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/StateNameValueArgs.h"

namespace {

using game::CollectionUtils;

// Element types as the lookups meet them: a name first and a number beside it.
struct Weight {
    std::string name;
    float value = 0.0f;
};
// Has the same fields as Weight, so only the type itself can keep a lookup for one from returning
// the other.
struct Speed {
    std::string name;
    float value = 0.0f;
};

TEST(CollectionUtils, ForEachIndexedCountsFromZero) {
    const std::vector<std::string> items{"a", "b", "c"};
    std::vector<std::pair<std::string, std::size_t>> seen;
    game::CollectionUtils::ForEachIndexed(items, [&seen](const std::string& item, std::size_t index) {
        seen.emplace_back(item, index);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::size_t>>{{"a", 0}, {"b", 1}, {"c", 2}}));
    // An exception thrown by the callback is not swallowed; it ends the walk and reaches the
    // caller.
    EXPECT_THROW(game::CollectionUtils::ForEachIndexed(items, [](const std::string&, std::size_t index) {
        if (index == 1) throw std::runtime_error("stop");
    }),
                 std::runtime_error);
}

TEST(CollectionUtils, FirstOfTypeTakesTheFirstElementOfTheTypeHoweverItIsHeld) {
    Weight byPointer{"pointer", 1.0f};
    const auto shared = std::make_shared<Weight>(Weight{"shared", 2.0f});
    // The string and the int are passed over, and the pointer at index 2 wins over the value at
    // index 3: position decides, not the way an element is held.
    const std::vector<std::any> pointerFirst{std::string("text"), 7, &byPointer, Weight{"value", 3.0f}};
    const std::vector<std::any> sharedFirst{Speed{"speed", 9.0f}, shared, &byPointer};
    const std::vector<std::any> valueFirst{Weight{"value", 3.0f}, &byPointer};
    // The cast makes the element a null Weight*, a matching type with no object behind it. A bare
    // nullptr would be stored as std::nullptr_t and would test nothing but a foreign type.
    const std::vector<std::any> nullPointerFirst{static_cast<Weight*>(nullptr), shared};
    const std::vector<std::any> none{Speed{"speed", 9.0f}, 1.5f};
    const std::vector<std::any> empty;

    EXPECT_EQ(CollectionUtils::FirstOfType<Weight>(&pointerFirst), &byPointer);
    EXPECT_EQ(CollectionUtils::FirstOfType<Weight>(&sharedFirst), shared.get());
    ASSERT_NE(CollectionUtils::FirstOfType<Weight>(&valueFirst), nullptr);
    // The list holds its own copy of this element, so there is no outer address to compare with
    // and the name is checked instead.
    EXPECT_EQ(CollectionUtils::FirstOfType<Weight>(&valueFirst)->name, "value");
    EXPECT_EQ(CollectionUtils::FirstOfType<Weight>(&nullPointerFirst), shared.get()) << "a null pointer is no element";
    EXPECT_EQ(CollectionUtils::FirstOfType<Weight>(&none), nullptr);
    EXPECT_EQ(CollectionUtils::FirstOfType<Weight>(&empty), nullptr);
    // The lists are passed by address, and a null list counts as one without a match.
    EXPECT_EQ(CollectionUtils::FirstOfType<Weight>(nullptr), nullptr);
}

TEST(CollectionUtils, FindByNameMatchesTheNameExactlyAndOnlyOnElementsOfTheType) {
    Speed speedNamedLead{"lead", 5.0f};
    Weight leadLower{"Lead", 1.0f};
    Weight lead{"lead", 2.0f};
    Weight secondLead{"lead", 3.0f};
    // For a Weight named "lead", the first element has the wrong type, the second differs in case
    // and the third is a bare string. The fourth matches, and the fifth shows that a later
    // duplicate is not preferred.
    const std::vector<std::any> items{&speedNamedLead, &leadLower, std::string("lead"), &lead, &secondLead};

    const Weight* found = CollectionUtils::FindByName<Weight>(&items, "lead");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &lead) << "skips the other type and the other case, keeps the first match";
    EXPECT_EQ(found->value, 2.0f);
    EXPECT_EQ(CollectionUtils::FindByName<Speed>(&items, "lead"), &speedNamedLead);
    EXPECT_EQ(CollectionUtils::FindByName<Weight>(&items, "lea"), nullptr);
    EXPECT_EQ(CollectionUtils::FindByName<Weight>(&items, ""), nullptr);
    EXPECT_EQ(CollectionUtils::FindByName<Weight>(nullptr, "lead"), nullptr);
}

TEST(CollectionUtils, FindByNameTakesTheFirstValueOfTheNameNotTheFirstAboveZero) {
    // Here the Weight fails on type and "other" on name, so the entry with 0 is the first match. A
    // lookup that took 0 for missing would go on to the 2.
    const std::vector<std::any> items{Weight{"shot", 9.0f}, game::StateNameValueArgs("other", 4.0f),
                                      game::StateNameValueArgs("shot", 0.0f), game::StateNameValueArgs("shot", 2.0f)};
    const auto* found = CollectionUtils::FindByName<game::StateNameValueArgs>(&items, "shot");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 0.0f) << "the first named value of that name, not the first above 0";
    EXPECT_EQ(CollectionUtils::FindByName<game::StateNameValueArgs>(&items, "Shot"), nullptr);
}

TEST(CollectionUtils, InsertionSortSortsInPlaceAndKeepsEqualElementsInOrder) {
    using Item = std::pair<int, char>;  // sorted by the number; the letter shows the order kept
    // Negative, zero and positive mean before, equal and after. The plain difference is fine for
    // these small numbers, but values far apart could overflow an int.
    const auto byNumber = [](const Item& a, const Item& b) { return a.first - b.first; };
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<Item> sorted;
    };
    const Case cases[] = {
        {"three", {{3, 'a'}, {1, 'b'}, {2, 'c'}}, {{1, 'b'}, {2, 'c'}, {3, 'a'}}},
        {"equal numbers keep their order",
         {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}},
         {{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}, {2, 'e'}}},
        {"descending", {{4, 'a'}, {3, 'b'}, {2, 'c'}, {1, 'd'}}, {{1, 'd'}, {2, 'c'}, {3, 'b'}, {4, 'a'}}},
        {"already sorted", {{1, 'a'}, {2, 'b'}}, {{1, 'a'}, {2, 'b'}}},
        {"one element", {{5, 'a'}}, {{5, 'a'}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Item> items = c.items;
        // Remembers where the elements live, so a sort that built a new vector and swapped it in
        // would be noticed even with the right order.
        const Item* storage = items.data();
        CollectionUtils::InsertionSort(items, byNumber);
        EXPECT_EQ(items, c.sorted);
        EXPECT_EQ(items.data(), storage) << "sorted in place";
    }
}

TEST(CollectionUtils, InsertionSortUsesOnlyTheSignOfTheComparison) {
    std::vector<std::string> words{"pear", "fig", "banana", "kiwi"};
    CollectionUtils::InsertionSort(words, [](const std::string& a, const std::string& b) {
        // The sizes are cast before subtracting because unsigned values would wrap below zero. The
        // factor makes "pear" against "fig" give 100 instead of 1, so a sort that expects exactly
        // 1 or -1 fails. "pear" and "kiwi" are equally long and keep their order.
        return static_cast<int>(a.size()) * 100 - static_cast<int>(b.size()) * 100;
    });
    EXPECT_EQ(words, (std::vector<std::string>{"fig", "pear", "kiwi", "banana"}));
}

}  // namespace
