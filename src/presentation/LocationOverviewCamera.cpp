/*
 * Gives menus one shared overview camera to switch on or off and to aim at a point.
 */
#include "presentation/LocationOverviewCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool LocationOverviewCamera::registered = [] {
    engine::TypeRegistry::Register<LocationOverviewCamera, engine::MonoBehaviour>("LocationOverviewCamera");
    return true;
}();

void LocationOverviewCamera::Awake() { MonoSingleton<LocationOverviewCamera>::Awake(); }

void LocationOverviewCamera::SetActive(bool active) {
    // Switching back on relies on get_Instance still finding the camera while its object is
    // inactive.
    if (LocationOverviewCamera* camera = get_Instance()) camera->get_gameObject()->SetActive(active);
}

void LocationOverviewCamera::FocusOn(const engine::Vector3& position) {
    focusPoint = position;
    hasFocus = true;
    // Turns once and does not track: if the camera moves later, FocusOn must be called again.
    get_transform()->LookAt(position);
}

engine::Camera* LocationOverviewCamera::get_Camera() const { return get_gameObject()->GetComponent<engine::Camera>(); }

}  // namespace game
