#include "actors/ActorGroup.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ActorGroup::registered = [] {
    engine::TypeRegistry::Register<ActorGroup, engine::MonoBehaviour>("ActorGroup");
    return true;
}();

void ActorGroup::AddMember(AnimalActor* member) {
    if (member == nullptr ||
        std::any_of(members.begin(), members.end(), [member](const auto& ref) { return ref.get() == member; }))
        return;
    members.emplace_back(member);
}

ActorGroup* AnimalActor::get_Group() const { return GetComponent<ActorGroup>(); }

}  // namespace game
