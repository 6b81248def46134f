/*
 * Registers the component type during static initialisation and decides once, in Start, whether
 * its game object stays.
 */
#include "core/DestroyWithShooterRig.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool DestroyWithShooterRig::registered = [] {
    engine::TypeRegistry::Register<DestroyWithShooterRig, engine::MonoBehaviour>("DestroyWithShooterRig");
    return true;
}();

void DestroyWithShooterRig::Start() {
    // get_Exists is asked first, so the instance is used only when there is one.
    if (ShooterRig::get_Exists() && ShooterRig::get_Instance()->HasAddedComponent())
        engine::Object::Destroy(get_gameObject());
}

}  // namespace game
