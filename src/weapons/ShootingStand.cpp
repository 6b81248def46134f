/*
 * Registers the stand's type and its three public fields with the type registry by name, as a side
 * effect of initialising a static member.
 */
#include "weapons/ShootingStand.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ShootingStand::registered = [] {
    engine::TypeRegistry::Register<ShootingStand, engine::MonoBehaviour>("ShootingStand")
        .Field("crossesRight", &ShootingStand::crossesRight)
        .Field("nearDistance", &ShootingStand::nearDistance)
        .Field("farDistance", &ShootingStand::farDistance);
    return true;
}();

}  // namespace game
