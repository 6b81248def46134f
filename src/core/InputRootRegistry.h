#pragma once

#include <vector>

#include "core/InputTarget.h"
#include "core/PriorityList.h"
#include "engine/GameObject.h"

namespace game {

// Restricts the objects that may receive input to the subtrees of registered
// roots. Exclusive roots restrict: only the top priority's roots (and the
// additional roots at or above that priority) receive input. Additional roots
// alone never restrict.
class InputRootRegistry {
public:
    static constexpr int RemoveMode = 0;
    static constexpr int ExclusiveMode = 1;
    static constexpr int AdditionalMode = 2;

    // changes
    // Mode 1 adds an exclusive root, mode 2 an additional one, mode 0 removes the
    // object at that priority from the additional and then the exclusive roots;
    // other modes do nothing.
    void SetRoot(engine::GameObject* object, int priority, int mode);
    // At that priority from both lists; a negative priority removes it everywhere.
    void RemoveRoot(engine::GameObject* object, int priority);

    // queries
    [[nodiscard]] bool HasNoExclusiveRoots();
    // The top exclusive group's objects, then those of every additional group at
    // or above its priority.
    [[nodiscard]] std::vector<engine::GameObject*> GetActiveRoots();
    // With exclusive roots registered, keeps (in order) only the targets whose
    // object is an active root or lies under one.
    void FilterTargets(std::vector<InputTarget>& targets);

    [[nodiscard]] PriorityList& get_ExclusiveRoots() { return exclusiveRoots; }
    [[nodiscard]] PriorityList& get_AdditionalRoots() { return additionalRoots; }

private:
    // A destroyed root no longer holds input: it is dropped before every query.
    void Prune();

    PriorityList exclusiveRoots;
    PriorityList additionalRoots;
};

}  // namespace game
