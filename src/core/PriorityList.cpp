/*
 * Keeps groups of objects in a vector sorted by ascending priority. Add finds or inserts the
 * group, and the removals filter members first and then share one sweep that drops emptied groups.
 * The group pointers handed out point into that vector, so they must not be kept across a call
 * that adds or removes groups.
 */
#include "core/PriorityList.h"

#include <algorithm>

namespace game {

void PriorityList::Add(engine::GameObject* object, int priority) {
    PriorityGroup* group = FindGroup(priority);
    if (group == nullptr) {
        // Finds the first group of higher priority: with groups 1 and 5, priority 3 goes before 5,
        // and 9 goes at the end.
        auto at = std::find_if(groups.begin(), groups.end(),
                               [priority](const PriorityGroup& g) { return g.priority > priority; });
        // Inserting may move the whole vector, so the pointer is taken from the iterator that
        // insert returns.
        group = &*groups.insert(at, PriorityGroup(priority));
    }
    // Only this group is searched, so one object may be listed under several priorities.
    for (const auto& member : group->objects)
        if (member == object) return;
    group->objects.emplace_back(object);
}

void PriorityList::Remove(engine::GameObject* object, int priority) {
    PriorityGroup* group = FindGroup(priority);
    if (group == nullptr) return;
    auto& objects = group->objects;
    objects.erase(std::remove_if(objects.begin(), objects.end(), [object](const auto& m) { return m == object; }),
                  objects.end());
    DropEmptyGroups();
}

void PriorityList::RemoveEverywhere(engine::GameObject* object) {
    for (PriorityGroup& group : groups) {
        auto& objects = group.objects;
        objects.erase(std::remove_if(objects.begin(), objects.end(), [object](const auto& m) { return m == object; }),
                      objects.end());
    }
    // Groups are dropped after the loop because erasing inside it would invalidate the iteration.
    DropEmptyGroups();
}

void PriorityList::Prune() {
    for (PriorityGroup& group : groups) {
        auto& objects = group.objects;
        objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& m) { return m == nullptr; }),
                      objects.end());
    }
    DropEmptyGroups();
}

PriorityGroup* PriorityList::FindGroup(int priority) {
    for (PriorityGroup& group : groups)
        if (group.priority == priority) return &group;
    return nullptr;
}

PriorityGroup* PriorityList::Top() {
    // Ascending order puts the highest priority last.
    return groups.empty() ? nullptr : &groups.back();
}

std::vector<PriorityGroup*> PriorityList::FindAtOrAbove(int priority) {
    std::vector<PriorityGroup*> found;
    for (PriorityGroup& group : groups)
        if (group.priority >= priority) found.push_back(&group);
    return found;
}

void PriorityList::DropEmptyGroups() {
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const PriorityGroup& g) { return g.objects.empty(); }),
                 groups.end());
}

}  // namespace game
