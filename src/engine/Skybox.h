#pragma once

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace engine {

// The sky a camera on the same object clears to, in place of the scene's
// (state only). Registered "engine.Skybox", field: material (and enabled).
class Skybox final : public Behaviour {
public:
    // Null when none is set or it was destroyed.
    [[nodiscard]] Material* get_material() const { return material.get(); }
    void set_material(Material* value) { material = value; }

private:
    static const bool registered;
    Ref<Material> material;
};

}  // namespace engine
