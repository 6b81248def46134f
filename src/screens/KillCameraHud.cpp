/*
 * Registers the panel type and, on request, destroys the current instance's whole game object;
 * without an instance nothing happens.
 */
#include "screens/KillCameraHud.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool KillCameraHud::registered = [] {
    engine::TypeRegistry::Register<KillCameraHud, engine::MonoBehaviour>("KillCameraHud");
    return true;
}();

void KillCameraHud::DestroyIfExists() {
    if (KillCameraHud* hud = get_Instance()) engine::Object::Destroy(hud->get_gameObject());
}

}  // namespace game
