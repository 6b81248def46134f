#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

// The objects registered at one priority.
class PriorityGroup {
public:
    explicit PriorityGroup(int priority_) : priority(priority_) {}

    int priority = 0;
    std::vector<engine::Ref<engine::GameObject>> objects;
};

// Groups of objects in ascending order of priority, one group per priority and
// never an empty group after a removal. Destroyed objects read null in their
// groups until Prune drops them.
class PriorityList {
public:
    // changes
    // Into the group of `priority` (made when missing), unless already there.
    void Add(engine::GameObject* object, int priority);
    // From the group of exactly `priority`; the group goes when it empties.
    void Remove(engine::GameObject* object, int priority);
    void RemoveEverywhere(engine::GameObject* object);
    // Drops destroyed objects and the groups they leave empty.
    void Prune();

    // queries
    [[nodiscard]] PriorityGroup* FindGroup(int priority);
    // The highest-priority group, or nullptr.
    [[nodiscard]] PriorityGroup* Top();
    // The groups of `priority` or above, in ascending order.
    [[nodiscard]] std::vector<PriorityGroup*> FindAtOrAbove(int priority);
    [[nodiscard]] bool IsEmpty() const { return groups.empty(); }
    [[nodiscard]] const std::vector<PriorityGroup>& get_Groups() const { return groups; }

private:
    void DropEmptyGroups();

    std::vector<PriorityGroup> groups;
};

}  // namespace game
