/*
 * Passes the camera found on its own object to the shadow projector once, at its start, so a
 * camera added later is not picked up.
 */
#include "missions/ShadowViewCameraHook.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/ShadowProjector.h"

namespace game {

const bool ShadowViewCameraHook::registered = [] {
    engine::TypeRegistry::Register<ShadowViewCameraHook, engine::MonoBehaviour>("ShadowViewCameraHook");
    return true;
}();

void ShadowViewCameraHook::Start() {
    ShadowProjector::SetLevelViewCamera(get_gameObject()->GetComponent<engine::Camera>());
}

}  // namespace game
