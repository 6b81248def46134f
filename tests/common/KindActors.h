#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/AnimalActor.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/AnimalDefinition.h"

// Actors on bare definitions of one kind each; the holder keeps the
// definitions alive for as long as the actors may read them.
class KindActors {
public:
    game::AnimalActor* Make(std::int32_t kind) {
        auto definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
        definition->set_Kind(kind);
        definitions.push_back(definition);
        auto* actor = engine::GameObject::Create("Actor")->AddComponent<game::AnimalActor>();
        actor->set_Definition(definition.get());
        return actor;
    }
    void Clear() { definitions.clear(); }

private:
    std::vector<std::shared_ptr<game::AnimalDefinition>> definitions;
};
