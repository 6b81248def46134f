#pragma once

#include <memory>

#include "engine/Material.h"

namespace game {

// A shared material instance and the number of widgets holding it
// (VromiCore::AcquireMaterial / ReleaseMaterial).
struct VromiMaterialRecord {
    int refCount = 0;
    std::unique_ptr<engine::Material> material;
};

}  // namespace game
