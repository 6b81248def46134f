#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace game {

// Registers the objects set up in its scene or prefab with ObjectRegistry when
// it starts: a material (re-bound for the game's shaders first) under the
// material type, every other object under its own run-time type.
class RegisteredObjectList : public engine::MonoBehaviour {
public:
    [[nodiscard]] const std::vector<engine::Ref<engine::Object>>& get_Objects() const { return objects; }
    void set_Objects(std::vector<engine::Ref<engine::Object>> value) { objects = std::move(value); }

    // Registers the list; a missing or destroyed entry is skipped.
    void Start() override;

    static const bool registered;

    std::vector<engine::Ref<engine::Object>> objects;
};

}  // namespace game
