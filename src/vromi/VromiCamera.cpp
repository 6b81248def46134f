/*
 * Configures the camera on the same object for the UI as it wakes, and derives the size of the
 * visible area from that camera's present settings.
 */
#include "vromi/VromiCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiScreen.h"

namespace game {

const bool VromiCamera::registered = [] {
    engine::TypeRegistry::Register<VromiCamera, engine::MonoBehaviour>("VromiCamera");
    return true;
}();

void VromiCamera::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    camera->set_clearFlags(engine::CameraClearFlags::Depth);
    camera->set_backgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The mask has one bit per layer, so layer 5 would give 1 << 5 = 32 and hide all other layers.
    camera->set_cullingMask(1 << VromiCore::get_DefaultUiLayer());
    camera->set_orthographic(true);
    camera->set_nearClipPlane(0.0f);
    camera->set_farClipPlane(1000.0f);
    const VromiScreen* screen = VromiCore::get_ScreenSettings();
    // The orthographic size is half the view height: a reference height of 768 gives 384, the same
    // as the fallback.
    camera->set_orthographicSize(screen != nullptr ? screen->height * 0.5f : 384.0f);
}

float VromiCamera::get_ViewHeight() const {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    return camera != nullptr ? camera->get_orthographicSize() * 2.0f : 0.0f;
}

float VromiCamera::get_ViewWidth() const {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    // A size of 384 and an aspect of 1.5 give 768 * 1.5 = 1152.
    return camera != nullptr ? get_ViewHeight() * camera->get_aspect() : 0.0f;
}

}  // namespace game
