/*
 * Registers RigMountSceneComponent as a MonoBehaviour during static initialisation, binding its
 * two tuning values to the field names speed and loopTargetName.
 */
#include "weapons/RigMountSceneComponent.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool RigMountSceneComponent::registered = [] {
    engine::TypeRegistry::Register<RigMountSceneComponent, engine::MonoBehaviour>("RigMountSceneComponent")
        .Field("speed", &RigMountSceneComponent::speed)
        .Field("loopTargetName", &RigMountSceneComponent::loopTargetName);
    return true;
}();

}  // namespace game
