/*
 * Covers the page that lists debug options without owning them. Adding to a page sorted by name
 * just marks it as unsorted, and the next read by index does the sorting. Page and option hold
 * links to each other, so whichever is destroyed first has to undo the link held by the other. The
 * tests destroy them in both orders, including options that were removed from the list beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Exceptions.h"

namespace {

using game::DebugOptionBool;
using game::DebugOptionGroup;

// An option built on a given page.
class PageOption : public game::DebugOption {
public:
    // Calls the shared Init step with a page pointer. Having no unit keeps the name undecorated,
    // so the tests can compare plain names.
    PageOption(DebugOptionGroup& page, std::string name) {
        Init(std::move(name), false, {}, std::nullopt, &page, true, 0, 0, 0, DefaultColour);
    }
};

// Reads through GetOption, so calling this on a page with a pending sort performs the sort and
// clears NeedsSort. Check the flag before calling it.
std::vector<std::string> Names(DebugOptionGroup& page) {
    std::vector<std::string> names;
    for (int i = 0; i < page.get_Count(); ++i) names.push_back(page.GetOption(i).get_Name());
    return names;
}

TEST(DebugOptionGroup, APageSortedByNameSortsOnTheNextReadAfterAnAdd) {
    DebugOptionGroup page;
    EXPECT_TRUE(page.sortByName);
    PageOption b(page, "beta");
    PageOption a(page, "alpha");
    EXPECT_TRUE(page.get_NeedsSort());
    EXPECT_EQ(Names(page), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_FALSE(page.get_NeedsSort());
    PageOption upper(page, "Zulu");  // letters before case: not ahead of the lower-case names
    EXPECT_EQ(Names(page), (std::vector<std::string>{"alpha", "beta", "Zulu"}));
}

TEST(DebugOptionGroup, APageNotSortedByNameKeepsInsertionOrder) {
    DebugOptionGroup page;
    page.sortByName = false;
    PageOption c(page, "c");
    PageOption a(page, "a");
    PageOption b(page, "b");
    EXPECT_FALSE(page.get_NeedsSort());
    EXPECT_EQ(Names(page), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(DebugOptionGroup, RemoveClearAndDestroyedOptionsLeaveThePage) {
    DebugOptionGroup page;
    PageOption a(page, "a");
    auto b = std::make_unique<PageOption>(page, "b");
    PageOption c(page, "c");
    page.Remove(a);
    EXPECT_EQ(Names(page), (std::vector<std::string>{"b", "c"}));
    // Destroying the option takes it off the page, which would otherwise keep a pointer to freed
    // memory.
    b.reset();
    EXPECT_EQ(Names(page), (std::vector<std::string>{"c"}));
    page.Clear();
    EXPECT_EQ(page.get_Count(), 0);
}

TEST(DebugOptionGroup, AnIndexOutsideTheOptionsThrows) {
    DebugOptionGroup page;
    PageOption a(page, "a");
    // With one option the valid index is 0, so 1 tests the first index past the end.
    EXPECT_THROW((void)page.GetOption(1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW((void)page.GetOption(-1), engine::ArgumentOutOfRangeException);
}

TEST(DebugOptionGroup, ADestroyedPageDetachesItsOptions) {
    auto page = std::make_unique<DebugOptionGroup>();
    auto option = std::make_unique<PageOption>(*page, "orphan");
    page.reset();
    EXPECT_EQ(option->get_Group(), nullptr);
    option.reset();  // leaves no page behind: must not touch the destroyed one
}

TEST(DebugOptionGroup, TheDefaultPageIsOneSharedPageSortedByName) {
    DebugOptionGroup& page = DebugOptionGroup::get_Default();
    EXPECT_EQ(&DebugOptionGroup::get_Default(), &page);
    EXPECT_TRUE(page.sortByName);
    // The default page is shared by the whole process and may hold other options, so the test
    // checks membership through the option and not through a count.
    DebugOptionBool option("Default page member", false);
    EXPECT_EQ(option.get_Group(), &page);
    EXPECT_TRUE(page.get_NeedsSort());
}

}  // namespace

namespace {

TEST(DebugOptionGroup, RemovedAndClearedOptionsOutliveTheirPageSafely) {
    auto page = std::make_unique<DebugOptionGroup>();
    auto removed = std::make_unique<PageOption>(*page, "removed");
    auto cleared = std::make_unique<PageOption>(*page, "cleared");
    page->Remove(*removed);
    page->Clear();
    EXPECT_EQ(removed->get_Group(), page.get());  // still its page, though not listed
    // Neither option is listed any more, so walking the list would miss them. The page must still
    // reach both on destruction and null their group pointers.
    page.reset();
    EXPECT_EQ(removed->get_Group(), nullptr);
    EXPECT_EQ(cleared->get_Group(), nullptr);
}

TEST(DebugOptionGroup, AddingAnOptionToAnotherPageTakesItOffTheFirst) {
    DebugOptionGroup first;
    auto second = std::make_unique<DebugOptionGroup>();
    PageOption option(first, "moving");
    // Add moves the option: it leaves the first list and its group pointer changes, so an option
    // is never listed on both pages here. Destroying the second page then detaches it without
    // putting it back on the first.
    second->Add(option);
    EXPECT_EQ(first.get_Count(), 0);
    EXPECT_EQ(second->get_Count(), 1);
    EXPECT_EQ(option.get_Group(), second.get());
    second.reset();
    EXPECT_EQ(option.get_Group(), nullptr);
    EXPECT_EQ(first.get_Count(), 0);
}

}  // namespace
