/*
 * Checks the ordering used to list options by name, both called directly through Compare and
 * passed to the standard sort algorithms. Compare gives a negative, zero or positive result, and a
 * null on either side throws instead of being ordered. The same order is checked through a page,
 * which sorts its own list.
 */
#include "debug/DebugOptionNameComparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "debug/DebugOption.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Exceptions.h"

using game::DebugOption;
using game::DebugOptionNameComparer;

TEST(DebugOptionNameComparer, OrdersByNameAndRefusesNull) {
    game::DebugOptionGroup page;
    page.Clear();
    std::vector<std::unique_ptr<DebugOption>> options;
    for (const char* name : {"b", "a", "c"}) {
        // This constructor takes no page, so the option starts on the default page and the Add
        // below moves it to the local one.
        options.push_back(std::make_unique<DebugOption>(name, 0.0f, 0.0f, 1.0f));
        page.Add(*options.back());
    }
    std::vector<DebugOption*> sorted;
    for (const auto& option : options) sorted.push_back(option.get());
    std::sort(sorted.begin(), sorted.end(), DebugOptionNameComparer());
    EXPECT_EQ(sorted[0]->get_Name(), "a");
    EXPECT_EQ(sorted[1]->get_Name(), "b");
    EXPECT_EQ(sorted[2]->get_Name(), "c");
    // The page lists its options through the same order.
    ASSERT_EQ(page.get_Count(), 3);
    EXPECT_EQ(page.GetOption(0).get_Name(), "a");
    EXPECT_EQ(page.GetOption(2).get_Name(), "c");

    const DebugOptionNameComparer comparer;
    EXPECT_LT(comparer.Compare(sorted[0], sorted[1]), 0);
    EXPECT_EQ(comparer.Compare(sorted[1], sorted[1]), 0);
    EXPECT_GT(comparer.Compare(sorted[2], sorted[0]), 0);
    EXPECT_THROW((void)comparer.Compare(nullptr, sorted[0]), engine::NullReferenceException);
    EXPECT_THROW((void)comparer.Compare(sorted[0], nullptr), engine::NullReferenceException);
}

TEST(DebugOptionNameComparer, ComparesNamesAsPeopleReadThem) {
    std::vector<std::unique_ptr<DebugOption>> options;
    for (const char* name : {"Zoom", "b", "B", "apple", "a", "< Back"})
        options.push_back(std::make_unique<DebugOption>(name, 0.0f, 0.0f, 1.0f));
    std::vector<DebugOption*> sorted;
    for (const auto& option : options) sorted.push_back(option.get());
    // A stable sort keeps names that compare equal in input order, so the result is definite even
    // if "b" and "B" were to tie.
    std::stable_sort(sorted.begin(), sorted.end(), DebugOptionNameComparer());
    std::vector<std::string> names;
    for (const DebugOption* option : sorted) names.push_back(option->get_Name());
    // Comparing bytes would give "< Back", "B", "Zoom", "a", "apple", "b", because upper-case
    // letters come before lower-case ones in ASCII.
    EXPECT_EQ(names, (std::vector<std::string>{"< Back", "a", "apple", "b", "B", "Zoom"}));
}
