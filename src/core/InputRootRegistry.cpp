/*
 * Keeps two priority lists of roots and cuts a target list down to what lies beneath the active
 * ones. Queries prune destroyed objects first, so the root pointers they hand out can be used
 * directly, but only for immediate use.
 */
#include "core/InputRootRegistry.h"

#include "engine/Transform.h"

namespace game {

void InputRootRegistry::SetRoot(engine::GameObject* object, int priority, int mode) {
    switch (mode) {
        case ExclusiveMode:
            exclusiveRoots.Add(object, priority);
            break;
        case AdditionalMode:
            additionalRoots.Add(object, priority);
            break;
        case RemoveMode:
            additionalRoots.Remove(object, priority);
            exclusiveRoots.Remove(object, priority);
            break;
        default:
            break;
    }
}

void InputRootRegistry::RemoveRoot(engine::GameObject* object, int priority) {
    // Negative values act as a wildcard here, so a root added at a negative priority cannot be
    // removed on its own through this method.
    if (priority >= 0) {
        exclusiveRoots.Remove(object, priority);
        additionalRoots.Remove(object, priority);
    } else {
        exclusiveRoots.RemoveEverywhere(object);
        additionalRoots.RemoveEverywhere(object);
    }
}

bool InputRootRegistry::HasNoExclusiveRoots() {
    Prune();
    return exclusiveRoots.IsEmpty();
}

std::vector<engine::GameObject*> InputRootRegistry::GetActiveRoots() {
    Prune();
    std::vector<engine::GameObject*> roots;
    const PriorityGroup* top = exclusiveRoots.Top();
    // An empty result means no restriction, even when additional roots are registered.
    if (top == nullptr) return roots;
    for (const auto& object : top->objects) roots.push_back(object.get());
    // With exclusive roots at 3 and 5 and additional ones at 4 and 7, the active roots are those
    // at 5 and 7.
    for (const PriorityGroup* group : additionalRoots.FindAtOrAbove(top->priority))
        for (const auto& object : group->objects) roots.push_back(object.get());
    return roots;
}

void InputRootRegistry::FilterTargets(std::vector<InputTarget>& targets) {
    if (HasNoExclusiveRoots()) return;
    const std::vector<engine::GameObject*> roots = GetActiveRoots();
    std::vector<InputTarget> kept;
    for (InputTarget& target : targets) {
        engine::GameObject* object = target.gameObject.get();
        if (object == nullptr) continue;
        for (engine::GameObject* root : roots) {
            if (object->get_transform()->IsChildOf(root->get_transform())) {
                kept.push_back(std::move(target));
                // A target under two active roots must be moved only once.
                break;
            }
        }
    }
    targets = std::move(kept);
}

void InputRootRegistry::Prune() {
    exclusiveRoots.Prune();
    additionalRoots.Prune();
}

}  // namespace game
