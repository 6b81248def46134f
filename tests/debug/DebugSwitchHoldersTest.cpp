/*
 * Checks two sets of on/off debug switches reached by index, together with a clean-up that
 * destroys objects by name and a comparer that sorts objects by their text. The switches sit on
 * the default option page and outlast a single test, so a test that flips one has to restore it.
 * Whether a switch has a change handler is judged from the log, by looking for the switch's name.
 */
#include "debug/DebugSwitchHolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"

namespace {

using game::DebugSwitchHolderB;

// Compares addresses, so another option with the same name would not pass for this one.
bool IsOnPage(game::DebugOptionGroup& page, const game::DebugOption& option) {
    for (int i = 0; i < page.get_Count(); ++i)
        if (&page.GetOption(i) == &option) return true;
    return false;
}

using DebugSwitchHoldersTest = EngineFixture;

TEST_F(DebugSwitchHoldersTest, TheSwitchesLiveOnTheDefaultPageWithTheirStartValues) {
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    for (std::size_t i = 0; i < DebugSwitchHolderB::kCount; ++i) {
        SCOPED_TRACE(i);
        const game::DebugOptionBool& option = DebugSwitchHolderB::GetSwitch(i);
        // Switches 5 and 6 start on and the others off.
        EXPECT_EQ(option.get_BoolValue(), i == 5 || i == 6);
        EXPECT_TRUE(IsOnPage(page, option));
    }
    EXPECT_TRUE(IsOnPage(page, game::DebugSwitchHolderA::GetSwitch(1)));
    // kCount is the first index past the end, the closest one that must be refused.
    EXPECT_THROW((void)DebugSwitchHolderB::GetSwitch(DebugSwitchHolderB::kCount), engine::ArgumentOutOfRangeException);
}

// Flips a switch with notification and back without it; true when the flip reached a change handler.
bool FlipReachesHandler(game::DebugOptionBool& option) {
    const bool before = option.get_BoolValue();
    // Capturing starts after the old value is read and covers both changes, but only the first
    // notifies, so a line with the option's name is taken as the handler's.
    LogCapture log;
    option.SetValue(!before, true);
    // Puts the old value back silently, leaving the shared switch as it was found.
    option.SetValue(before, false);
    return log.Contains(engine::LogType::Log, option.get_Name());
}

TEST_F(DebugSwitchHoldersTest, OnlyTheListedSwitchesHaveAChangeHandlerAndAUnit) {
    struct Row {
        bool handler;
        bool unit;
    };
    // Rows follow the switch index: 0, 1 and 7 to 12 have both, 2 to 6 have neither, and 13 has a
    // handler but no unit. Too many rows would not compile, but a missing one would be filled with
    // false, so a new switch needs its own row.
    constexpr Row kRows[DebugSwitchHolderB::kCount] = {
        {true, true},   {true, true},   {false, false}, {false, false}, {false, false}, {false, false}, {false, false},
        {true, true},   {true, true},   {true, true},   {true, true},   {true, true},   {true, true},   {true, false},
    };
    for (std::size_t i = 0; i < DebugSwitchHolderB::kCount; ++i) {
        SCOPED_TRACE(i);
        game::DebugOptionBool& option = DebugSwitchHolderB::GetSwitch(i);
        EXPECT_EQ(FlipReachesHandler(option), kRows[i].handler);
        EXPECT_EQ(option.get_Unit().has_value(), kRows[i].unit);
        // Repeats the start values after the flip, to show that the switch was restored.
        EXPECT_EQ(option.get_BoolValue(), i == 5 || i == 6);
    }
    // Every switch of this set has a handler and starts off, so no table is needed.
    for (std::size_t i = 0; i < game::DebugSwitchHolderA::kNames.size(); ++i) {
        SCOPED_TRACE(i);
        game::DebugOptionBool& option = game::DebugSwitchHolderA::GetSwitch(i);
        EXPECT_FALSE(option.get_BoolValue());
        EXPECT_TRUE(FlipReachesHandler(option));
        EXPECT_FALSE(option.get_BoolValue());
    }
}

TEST_F(DebugSwitchHoldersTest, TheCleanUpDestroysOnlyObjectsOfItsName) {
    engine::GameObject* first = engine::GameObject::Create(game::DebugObjectCleanUp::kName);
    engine::GameObject* second = engine::GameObject::Create(game::DebugObjectCleanUp::kName);
    engine::GameObject* other = engine::GameObject::Create("Keep");
    // The result is the number of objects matched, here the two that share the name.
    EXPECT_EQ(game::DebugObjectCleanUp::DestroyNamedObjects(), 2);
    // Runs a frame before the objects are examined, so the test does not require them to be gone
    // within the call itself.
    Step();
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(second->IsAlive());
    EXPECT_TRUE(other->IsAlive());
}

TEST_F(DebugSwitchHoldersTest, TheComparerOrdersByTextAndNeedsBothObjects) {
    // Created out of order, so the expected result cannot come from leaving the list alone.
    std::vector<engine::Object*> objects = {engine::GameObject::Create("charlie"), engine::GameObject::Create("alpha"),
                                            engine::GameObject::Create("bravo")};
    // Only the pointers are rearranged. The comparer object serves directly as the ordering
    // predicate, while its Compare() is called by name below.
    std::sort(objects.begin(), objects.end(), game::TextOrderComparer());
    std::vector<std::string> names;
    for (const engine::Object* object : objects) names.push_back(object->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "bravo", "charlie"}));
    EXPECT_THROW((void)game::TextOrderComparer().Compare(objects[0], nullptr), engine::ArgumentNullException);
}

}  // namespace
