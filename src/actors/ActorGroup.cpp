/*
 * Registers the group type with its slot index as a named field, finds groups by slot and keeps
 * each member list free of duplicates.
 */
#include "actors/ActorGroup.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ActorGroup::registered = [] {
    engine::TypeRegistry::Register<ActorGroup, engine::MonoBehaviour>("ActorGroup")
        .Field("groupIndex", &ActorGroup::groupIndex);
    return true;
}();

ActorGroup* ActorGroup::FindRegistered(std::int32_t index) {
    // Without this test, -1 would match a group that stands for no slot.
    if (index < 0) return nullptr;
    for (const engine::Ref<ActorGroup>& ref : get_Instances())
        if (ActorGroup* group = ref.get(); group != nullptr && group->groupIndex == index) return group;
    return nullptr;
}

void ActorGroup::AddMember(AnimalActor* member) {
    if (member == nullptr ||
        std::any_of(members.begin(), members.end(), [member](const auto& ref) { return ref.get() == member; }))
        return;
    members.emplace_back(member);
}

// Null when the actor's object carries no group.
ActorGroup* AnimalActor::get_Group() const { return GetComponent<ActorGroup>(); }

}  // namespace game
