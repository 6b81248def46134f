/*
 * Turns its object about its own z axis while active, by speed degrees per second of game time: 90
 * makes a quarter turn each second, negative values turn back.
 */
#include "vromi/VromiRotator.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"

namespace game {

const bool VromiRotator::registered = [] {
    engine::TypeRegistry::Register<VromiRotator, VromiActivatable>("VromiRotator").Field("speed", &VromiRotator::speed);
    return true;
}();

void VromiRotator::Update() {
    if (!isActive) return;
    get_transform()->Rotate(engine::Vector3(0.0f, 0.0f, 1.0f), GameClock::get_DeltaTime() * speed,
                            engine::Space::Self);
}

}  // namespace game
