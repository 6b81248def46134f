/*
 * Checks the state stack by itself, without a machine: ordered insertion, lookup and removal, data
 * per entry, pending data, and the comparison of data objects. Helpers create named states and
 * turn a stack into text, bottom entry first, so that a whole order can be compared as one string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateStack.h"

namespace {

using game::VromiStateEntry;
using game::VromiStateEntryPtr;
using game::VromiStateStack;

class VromiStateStackTest : public EngineFixture {
protected:
    game::VromiStateBase* State(const std::string& name) {
        auto* state = engine::GameObject::Create(name)->AddComponent<game::VromiStateEmpty>();
        state->stateName = name;
        return state;
    }
    // Each entry gives its name, its priority and a trailing space, so expected texts such as "B0
    // X2 " must end with a space.
    static std::string Names(const VromiStateStack& stack) {
        std::string text;
        for (const VromiStateEntryPtr& entry : stack.get_Entries())
            text += entry->state->stateName + std::to_string(entry->priority) + " ";
        return text;
    }
};

// The new entry goes directly below the first one whose priority is strictly higher. From A1 B3 C3
// D5, priority 3 passes B and C and stops below D. Priority 5 finds none higher: the call returns
// false and the entry is not added, so the caller has to handle the top position itself.
TEST_F(VromiStateStackTest, InsertByPriorityPlacesBelowTheFirstStrictlyHigherEntry) {
    struct Case {
        const char* name;
        int priority;
        bool inserted;
        const char* order;
    };
    const Case cases[] = {
        {"lowest", 0, true, "N0 A1 B3 C3 D5 "},
        {"between", 2, true, "A1 N2 B3 C3 D5 "},
        {"equal goes above its equals", 3, true, "A1 B3 C3 N3 D5 "},
        {"highest is refused", 5, false, "A1 B3 C3 D5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiStateStack stack;
        for (auto [name, priority] : std::vector<std::pair<const char*, int>>{{"A", 1}, {"B", 3}, {"C", 3}, {"D", 5}})
            stack.Push(std::make_shared<VromiStateEntry>(State(name), priority, std::any(), false));
        EXPECT_EQ(stack.InsertByPriority(std::make_shared<VromiStateEntry>(State("N"), c.priority, std::any(), false)),
                  c.inserted);
        EXPECT_EQ(Names(stack), c.order);
    }
}

TEST_F(VromiStateStackTest, RemoveMatchingTakesTheFirstOrAllAndCanSpareTheTop) {
    struct Case {
        const char* name;
        bool all;
        bool spareTop;
        std::size_t removed;
        const char* left;
    };
    const Case cases[] = {
        {"first", false, false, 1, "B0 X2 "},
        {"all", true, false, 2, "B0 "},
        {"all but the top", true, true, 1, "B0 X2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiStateStack stack;
        game::VromiStateBase* x = State("X");
        // Push keeps the order of the calls whatever the priorities: 1, 0, 2 stays as given, with
        // X open twice. Searching by name returns the lowest match and by state the topmost, so
        // the two can give different entries for one state.
        stack.Push(std::make_shared<VromiStateEntry>(x, 1, std::any(), false));
        stack.Push(std::make_shared<VromiStateEntry>(State("B"), 0, std::any(), false));
        stack.Push(std::make_shared<VromiStateEntry>(x, 2, std::any(), false));
        EXPECT_EQ(stack.FindByName("X")->priority, 1) << "the first from the bottom";
        EXPECT_EQ(stack.FindByState(x)->priority, 2) << "the topmost";
        EXPECT_EQ(stack.RemoveMatching("X", c.all, c.spareTop).size(), c.removed);
        EXPECT_EQ(Names(stack), c.left);
    }
}

TEST_F(VromiStateStackTest, DataIsKeptPerStateAndPendingDataIsTakenOnce) {
    VromiStateStack stack;
    game::VromiStateBase* a = State("A");
    stack.Push(std::make_shared<VromiStateEntry>(a, 0, std::any(), false));
    EXPECT_FALSE(stack.GetDataForState(a).has_value());
    ASSERT_NE(stack.SetDataForState(a, std::any(7)), nullptr);
    EXPECT_EQ(std::any_cast<int>(stack.GetDataForState(a)), 7);
    // A state without an entry has nowhere to keep data: null is returned and nothing is pushed,
    // as Describe still counts one entry.
    EXPECT_EQ(stack.SetDataForState(State("other"), std::any(1)), nullptr);
    stack.set_PendingData(std::any(std::string("gift")));
    EXPECT_EQ(std::any_cast<std::string>(stack.TakePendingData()), "gift");
    EXPECT_FALSE(stack.TakePendingData().has_value());
    EXPECT_EQ(stack.Describe(), "1 entries, top A: | A (0) |");
}

// Sameness is identity, not value: two pointers to one object match, two separate 5s do not. A
// plain number passed again therefore counts as new data.
TEST_F(VromiStateStackTest, OnlyTheSameObjectCountsAsTheSameData) {
    engine::GameObject* first = engine::GameObject::Create("first");
    auto shared = std::make_shared<const std::any>(3);
    struct Case {
        const char* name;
        std::any a;
        std::any b;
        bool same;
    };
    const Case cases[] = {
        {"both empty", std::any(), std::any(), true},
        {"one empty", std::any(), std::any(first), false},
        {"same object", std::any(first), std::any(first), true},
        {"same shared value", std::any(shared), std::any(shared), true},
        {"equal copies", std::any(5), std::any(5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VromiStateEntry::IsSameData(c.a, c.b), c.same);
    }
}

}  // namespace
