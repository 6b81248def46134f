/*
 * Tests a map that enumerates its entries in the order the keys were first inserted. Changing a
 * value through Set, GetOrAdd or a found pointer leaves the key in its place, and only new keys go
 * to the end. Lookups by string view and the results for absent keys are covered as well.
 */
#include "core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using game::OrderedMap;

// Flattens the map to "key=value" texts in enumeration order, so one comparison covers keys,
// values and order.
std::vector<std::string> Entries(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : map) entries.push_back(key + "=" + std::to_string(value));
    return entries;
}

TEST(OrderedMap, EnumeratesInInsertionOrderNotKeyOrder) {
    OrderedMap<std::string, int> map(4);
    // The size is read before the key goes in, so the values count up from 0: "zulu" gets 0 and
    // "bravo" gets 3.
    for (const char* key : {"zulu", "alpha", "mike", "bravo"}) map.Set(key, static_cast<int>(map.size()));
    EXPECT_EQ(Entries(map), (std::vector<std::string>{"zulu=0", "alpha=1", "mike=2", "bravo=3"}));
    EXPECT_EQ(map.size(), 4u);
    EXPECT_FALSE(map.empty());
    EXPECT_TRUE((OrderedMap<std::string, int>().empty()));
}

TEST(OrderedMap, ChangesKeepTheKeysPlace) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(OrderedMap<std::string, int>&);
        std::vector<std::string> expected;
    };
    // Set overwrites an existing value, TryAdd refuses and keeps the old one, and GetOrAdd gives a
    // reference, so adding 10 to it turns 1 into 11 inside the map.
    const Case cases[] = {
        {"Set replaces in place", [](auto& map) { map.Set("b", 20); }, {"a=1", "b=20", "c=3"}},
        {"Set appends a new key", [](auto& map) { map.Set("d", 4); }, {"a=1", "b=2", "c=3", "d=4"}},
        {"TryAdd keeps the first value", [](auto& map) { EXPECT_FALSE(map.TryAdd("b", 20)); },
         {"a=1", "b=2", "c=3"}},
        {"TryAdd appends a new key", [](auto& map) { EXPECT_TRUE(map.TryAdd("d", 4)); },
         {"a=1", "b=2", "c=3", "d=4"}},
        {"GetOrAdd reaches the stored value", [](auto& map) { map.GetOrAdd("a") += 10; }, {"a=11", "b=2", "c=3"}},
        {"GetOrAdd appends a default value", [](auto& map) { EXPECT_EQ(map.GetOrAdd("d"), 0); },
         {"a=1", "b=2", "c=3", "d=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map for each case, so that one change cannot influence the next.
        OrderedMap<std::string, int> map;
        map.Set("a", 1);
        map.Set("b", 2);
        map.Set("c", 3);
        c.change(map);
        EXPECT_EQ(Entries(map), c.expected);
    }
}

TEST(OrderedMap, LooksUpStringKeysByStringView) {
    OrderedMap<std::string, int> map;
    map.Set("rifle", 7);
    const std::string buffer = "rifles and scopes";
    const std::string_view prefix = std::string_view(buffer).substr(0, 5);  // "rifle", not terminated there
    EXPECT_TRUE(map.Contains(prefix));
    ASSERT_NE(map.Find(prefix), nullptr);
    EXPECT_EQ(*map.Find(prefix), 7);
    EXPECT_EQ(map.At(prefix), 7);
    // Six characters give "rifles", which is not a key: the whole view has to match, not just its
    // beginning.
    EXPECT_EQ(map.Find(std::string_view(buffer).substr(0, 6)), nullptr);
    EXPECT_FALSE(map.Contains(""));
    // At throws for an absent key where Find returns null.
    EXPECT_THROW((void)map.At("scope"), engine::KeyNotFoundException);
}

TEST(OrderedMap, FoundValuesCanBeChangedInPlace) {
    OrderedMap<int, std::vector<int>> map;
    map.Set(5, {1});
    // Find points at the stored value itself, not at a copy, so the added element is seen by At.
    map.Find(5)->push_back(2);
    EXPECT_EQ(map.At(5), (std::vector<int>{1, 2}));
    EXPECT_EQ(map.Find(6), nullptr);
}

}  // namespace
