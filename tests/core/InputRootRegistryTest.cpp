/*
 * Checks how registered root objects decide which targets may receive input. Roots are stored by
 * priority in two lists, exclusive and additional. The exclusive group with the highest priority
 * sets the bar, additional roots join it when their priority is at least as high, and
 * FilterTargets drops each target that is not below an active root. With no exclusive root
 * registered nothing is restricted. The tests also cover the ordered priority list underneath,
 * including removals and destroyed objects.
 */
#include "core/InputRootRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Transform.h"

using game::InputRootRegistry;

namespace {

class InputRootRegistryTest : public EngineFixture {
protected:
    // With a null parent the object stays at the top of the hierarchy and so lies under no root,
    // which is how the tests make a target that should be filtered out.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }
    static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
        std::vector<std::string> names;
        for (const engine::GameObject* object : objects) names.push_back(object->get_name());
        return names;
    }
    static std::vector<std::string> Names(const std::vector<game::InputTarget>& targets) {
        std::vector<std::string> names;
        for (const game::InputTarget& target : targets) names.push_back(target.gameObject->get_name());
        return names;
    }
    // Returns the groups in the list's own order, so comparing the result checks the sorting and
    // the dropping of empty groups at once.
    static std::vector<int> Priorities(const game::PriorityList& list) {
        std::vector<int> priorities;
        for (const game::PriorityGroup& group : list.get_Groups()) priorities.push_back(group.priority);
        return priorities;
    }
    InputRootRegistry registry;
};

}  // namespace

// The top exclusive priority is 5. An additional root at 3 is left out, while one at 5 or 7 is
// active, so the limit is inclusive. Low is exclusive too, but at 1 it is never active.
TEST_F(InputRootRegistryTest, OnlyTheTopExclusiveRootsAndAdditionalRootsAtOrAboveThemAreActive) {
    struct Case {
        const char* name;
        int additionalPriority;
        std::vector<std::string> active;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"additional below the top", 3, {"Top"}, {"InTop"}},
        {"additional at the top", 5, {"Top", "Extra"}, {"InTop", "InExtra"}},
        {"additional above the top", 7, {"Top", "Extra"}, {"InTop", "InExtra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new registry for each pass keeps the roots of earlier passes, whose objects have the
        // same names, out of the result.
        InputRootRegistry roots;
        engine::GameObject* low = Make("Low");
        engine::GameObject* top = Make("Top");
        engine::GameObject* extra = Make("Extra");
        roots.SetRoot(low, 1, InputRootRegistry::ExclusiveMode);
        roots.SetRoot(top, 5, InputRootRegistry::ExclusiveMode);
        roots.SetRoot(extra, c.additionalPriority, InputRootRegistry::AdditionalMode);
        EXPECT_EQ(Names(roots.GetActiveRoots()), c.active);

        // InTop sits two levels below its root, so the filter has to look past the direct parent.
        // InExtra stands before InTop to make the kept order visible.
        std::vector<game::InputTarget> targets = {{Make("InLow", low), nullptr},
                                                  {Make("InExtra", extra), nullptr},
                                                  {Make("Outside"), nullptr},
                                                  {Make("InTop", Make("Middle", top)), nullptr}};
        roots.FilterTargets(targets);
        // The order of the targets is kept.
        std::vector<std::string> expected;
        // The case lists its kept names in another order, so they are put into target order before
        // comparing.
        for (const char* name : {"InExtra", "InTop"})
            if (std::find(c.kept.begin(), c.kept.end(), name) != c.kept.end()) expected.push_back(name);
        EXPECT_EQ(Names(targets), expected);
    }
}

TEST_F(InputRootRegistryTest, AdditionalRootsAloneNeverRestrict) {
    registry.SetRoot(Make("Extra"), 3, InputRootRegistry::AdditionalMode);
    std::vector<game::InputTarget> targets = {{Make("Anywhere"), nullptr}};
    EXPECT_TRUE(registry.HasNoExclusiveRoots());
    // An empty list of active roots means that there is no restriction here, not that nobody may
    // receive input.
    EXPECT_TRUE(registry.GetActiveRoots().empty());
    registry.FilterTargets(targets);
    EXPECT_EQ(targets.size(), 1u);
}

// Each case starts with Popup exclusive at 5 and 2 and additional at 5, and Other additional at 2.
// Removing Popup at 2 empties the exclusive group 2, but the additional group 2 stays because
// Other is still in it, giving {5} and {2, 5}. Priority -1 takes Popup out of every group and
// leaves only Other's.
TEST_F(InputRootRegistryTest, RemovalsTakeTheObjectFromTheGroupsTheyNameAndDropEmptyGroups) {
    struct Case {
        const char* name;
        int removePriority;
        bool bySetRoot;  // SetRoot mode 0 instead of RemoveRoot
        std::vector<int> exclusiveLeft;
        std::vector<int> additionalLeft;
    };
    const Case cases[] = {
        {"remove at 2", 2, false, {5}, {2, 5}},
        {"remove at 5", 5, false, {2}, {2}},
        {"remove everywhere", -1, false, {}, {2}},
        {"set root mode 0 at 5", 5, true, {2}, {2}},
        {"remove at an unused priority", 9, false, {2, 5}, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputRootRegistry roots;
        engine::GameObject* popup = Make("Popup");
        engine::GameObject* other = Make("Other");
        roots.SetRoot(popup, 5, InputRootRegistry::ExclusiveMode);
        roots.SetRoot(popup, 2, InputRootRegistry::ExclusiveMode);
        roots.SetRoot(popup, 5, InputRootRegistry::AdditionalMode);
        roots.SetRoot(other, 2, InputRootRegistry::AdditionalMode);
        // Priority 3 is used nowhere else, so it would show up in the results if this call had any
        // effect.
        roots.SetRoot(popup, 3, 7);  // an unknown mode does nothing
        if (c.bySetRoot)
            roots.SetRoot(popup, c.removePriority, InputRootRegistry::RemoveMode);
        else
            roots.RemoveRoot(popup, c.removePriority);
        EXPECT_EQ(Priorities(roots.get_ExclusiveRoots()), c.exclusiveLeft);
        EXPECT_EQ(Priorities(roots.get_AdditionalRoots()), c.additionalLeft);
    }
}

// The adds arrive out of order and give 1 {B}, 3 {B} and 5 {A, B}. An object may be in several
// groups, but adding A at 5 a second time changes nothing, so the top group holds two objects and
// not three.
TEST_F(InputRootRegistryTest, GroupsStayInAscendingOrderAndHoldAnObjectOnce) {
    game::PriorityList list;
    engine::GameObject* a = Make("A");
    engine::GameObject* b = Make("B");
    list.Add(a, 5);
    list.Add(b, 1);
    list.Add(b, 3);
    list.Add(a, 5);
    list.Add(b, 5);
    EXPECT_EQ(Priorities(list), (std::vector<int>{1, 3, 5}));
    ASSERT_NE(list.Top(), nullptr);
    EXPECT_EQ(list.Top()->priority, 5);
    EXPECT_EQ(list.Top()->objects.size(), 2u);
    EXPECT_EQ(list.FindAtOrAbove(3).size(), 2u);
    list.RemoveEverywhere(b);
    // Groups 1 and 3 held only B and vanish with it; group 5 survives because of A.
    EXPECT_EQ(Priorities(list), (std::vector<int>{5}));
}

// The popup is destroyed without being unregistered, so the registry has to notice by itself.
// Otherwise its group would go on filtering out Button, which is not below it.
TEST_F(InputRootRegistryTest, ADestroyedExclusiveRootNoLongerHoldsTheInput) {
    engine::GameObject* popup = Make("Popup");
    registry.SetRoot(popup, 1, InputRootRegistry::ExclusiveMode);
    engine::Object::DestroyImmediate(popup);
    EXPECT_TRUE(registry.HasNoExclusiveRoots());
    std::vector<game::InputTarget> targets = {{Make("Button"), nullptr}};
    registry.FilterTargets(targets);
    EXPECT_EQ(targets.size(), 1u);
}
