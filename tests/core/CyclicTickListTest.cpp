/*
 * Drives a list that ticks one item per call and starts over after the last. Each Ticker writes
 * its number into a journal owned by the test, and TickTimes returns that journal after a given
 * number of calls, so an expectation reads as the order of ticks. The list is given plain
 * pointers, so the tickers are declared before it and outlive it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CyclicTickList.h"

namespace {

using game::CyclicTickList;
using game::ICyclicTickItem;

// Writes its number into a shared journal on each tick, then runs an optional hook.
struct Ticker : ICyclicTickItem {
    Ticker(int number, std::vector<int>& journal) : number(number), journal(&journal) {}
    void Tick() override {
        journal->push_back(number);
        if (onTick) onTick();
    }
    int number;
    std::vector<int>* journal;
    std::function<void()> onTick;
};

// Clears only the journal. The cursor stays where the last call left it, so a second call may
// begin in the middle of a cycle.
std::vector<int> TickTimes(CyclicTickList<Ticker>& list, std::vector<int>& journal, int times) {
    journal.clear();
    for (int i = 0; i < times; ++i) list.TickNext();
    return journal;
}

TEST(CyclicTickList, TicksOneItemPerCallInCycles) {
    std::vector<int> journal;
    Ticker one(1, journal), two(2, journal), three(3, journal);
    CyclicTickList<Ticker> list;
    list.Add(&one);
    list.Add(&two);
    list.Add(&three);
    EXPECT_EQ(TickTimes(list, journal, 6), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(CyclicTickList, AnEmptyListTicksNothing) {
    std::vector<int> journal;
    CyclicTickList<Ticker> list;
    EXPECT_EQ(TickTimes(list, journal, 2), std::vector<int>{});

    list.Add(nullptr);
    list.Add(nullptr);
    EXPECT_EQ(TickTimes(list, journal, 1), std::vector<int>{});
    EXPECT_EQ(list.get_Count(), 0);
}

TEST(CyclicTickList, NullEntriesAtTheCursorAreDroppedAndTheNextItemTicksInTheSameCall) {
    std::vector<int> journal;
    Ticker one(1, journal), two(2, journal);
    CyclicTickList<Ticker> list;
    list.Add(&one);
    list.Add(nullptr);
    list.Add(nullptr);
    list.Add(&two);
    // The second call starts on the first null, drops both and still ticks item two, so the count
    // falls from 4 to 2.
    EXPECT_EQ(TickTimes(list, journal, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.get_Count(), 2);
    EXPECT_EQ(TickTimes(list, journal, 2), (std::vector<int>{1, 2}));
}

TEST(CyclicTickList, RemovingTheLastItemUnderTheCursorWrapsToTheStart) {
    std::vector<int> journal;
    Ticker one(1, journal), two(2, journal), three(3, journal);
    CyclicTickList<Ticker> list;
    list.Add(&one);
    list.Add(&two);
    list.Add(&three);
    (void)TickTimes(list, journal, 2);
    ASSERT_EQ(list.get_Cursor(), 2);
    // Index 2 would lie past the end of the two items left, so the cursor goes to 0.
    list.Remove(&three);
    EXPECT_EQ(list.get_Cursor(), 0);
    EXPECT_EQ(TickTimes(list, journal, 3), (std::vector<int>{1, 2, 1}));
}

TEST(CyclicTickList, AnItemAddedBehindTheCursorWaitsForTheNextCycle) {
    std::vector<int> journal;
    Ticker one(1, journal), two(2, journal), three(3, journal);
    CyclicTickList<Ticker> list;
    list.Add(&one);
    list.Add(&two);
    (void)TickTimes(list, journal, 1);
    // The cursor stands at 1 and the new item lands at index 2, so it ticks before item one comes
    // round again.
    list.Add(&three);
    EXPECT_EQ(TickTimes(list, journal, 4), (std::vector<int>{2, 3, 1, 2}));
}

TEST(CyclicTickList, AnItemMayRemoveItselfWhileTicking) {
    std::vector<int> journal;
    Ticker one(1, journal), two(2, journal), three(3, journal);
    CyclicTickList<Ticker> list;
    list.Add(&one);
    list.Add(&two);
    list.Add(&three);
    // Once two is gone, three slides into index 1, yet the expected order returns to one first:
    // three loses its turn in that cycle.
    two.onTick = [&] { list.Remove(&two); };
    EXPECT_EQ(TickTimes(list, journal, 5), (std::vector<int>{1, 2, 1, 3, 1}));
    EXPECT_EQ(list.get_Count(), 2);
}

}  // namespace
