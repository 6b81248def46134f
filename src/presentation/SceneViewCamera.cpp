/*
 * Registers the scene's free camera and forwards its static switches to the current instance,
 * looked up anew on each call, so callers need neither a reference nor a check that the camera
 * exists.
 */
#include "presentation/SceneViewCamera.h"

#include "engine/Camera.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool SceneViewCamera::registered = [] {
    engine::TypeRegistry::Register<SceneViewCamera, engine::MonoBehaviour>("SceneViewCamera");
    return true;
}();

void SceneViewCamera::SetActive(bool active) {
    if (SceneViewCamera* camera = get_Instance()) camera->get_gameObject()->SetActive(active);
}

void SceneViewCamera::ClearTarget() {
    if (SceneViewCamera* camera = get_Instance()) camera->target = nullptr;
}

engine::Camera* SceneViewCamera::get_Camera() const {
    return get_gameObject()->GetComponent<engine::Camera>();
}

}  // namespace game
