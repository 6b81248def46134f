#pragma once

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace engine {

// Projects its material onto the geometry in front of it. Headless: it only
// keeps the material and its enabled state.
class Projector : public Behaviour {
public:
    Projector() = default;

    // Null when none is set or it was destroyed.
    [[nodiscard]] Material* get_material() const { return material.get(); }
    void set_material(Material* value) { material = value; }

private:
    static const bool registered;
    Ref<Material> material;
};

}  // namespace engine
