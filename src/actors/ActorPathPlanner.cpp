#include "actors/ActorPathPlanner.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool ActorPathPlanner::registered = [] {
    engine::TypeRegistry::Register<ActorPathPlanner, engine::MonoBehaviour>("ActorPathPlanner");
    return true;
}();

void ActorPathPlanner::AddEntry(AnimalActor* actor) {
    if (actor == nullptr || std::find(entries.begin(), entries.end(), actor) != entries.end()) return;
    entries.push_back(actor);
}

void ActorPathPlanner::RemoveEntry(AnimalActor* actor) {
    entries.erase(std::remove(entries.begin(), entries.end(), actor), entries.end());
}

}  // namespace game
