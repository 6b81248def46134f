/*
 * Turns a fraction of the camera's pixel rectangle into a screen point, then into a world position
 * for the object, with each axis handled on its own.
 */
#include "vromi/VromiScreenAnchor.h"

#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/SceneObjectUtils.h"

namespace game {

const bool VromiScreenAnchor::registered = [] {
    engine::TypeRegistry::Register<VromiScreenAnchor, engine::MonoBehaviour>("VromiScreenAnchor")
        .Field("anchorCamera", &VromiScreenAnchor::anchorCamera)
        .Field("relativePosition", &VromiScreenAnchor::relativePosition)
        .Field("horizontalMode", &VromiScreenAnchor::horizontalMode)
        .Field("verticalMode", &VromiScreenAnchor::verticalMode);
    return true;
}();

engine::Vector2 VromiScreenAnchor::GetScreenPoint(const engine::Camera& camera) const {
    const engine::Rect rect = camera.get_pixelRect();
    float x = 0.0f;
    float y = 0.0f;
    switch (horizontalMode) {
        // Fractions grow inwards from an edge and rightwards from the centre: with rect.x 0, width
        // 800 and fraction 0.1, the modes give 80, 480 and 720.
        case FromLeft: x = rect.x + rect.width * relativePosition.x; break;
        case FromHorizontalCentre: x = rect.x + rect.width / 2.0f + rect.width * relativePosition.x; break;
        case FromRight: x = rect.x + rect.width - rect.width * relativePosition.x; break;
        default: break;
    }
    switch (verticalMode) {
        // A larger y is higher on the screen: with rect.y 0, height 600 and fraction 0.1, top,
        // centre and bottom give 540, 360 and 60.
        case FromTop: y = rect.y + rect.height - rect.height * relativePosition.y; break;
        case FromVerticalCentre: y = rect.y + rect.height / 2.0f + rect.height * relativePosition.y; break;
        case FromBottom: y = rect.y + rect.height * relativePosition.y; break;
        default: break;
    }
    return {x, y};
}

void VromiScreenAnchor::Reposition() {
    engine::Camera* camera = anchorCamera.get();
    if (camera == nullptr) camera = cachedCamera.get();
    if (camera == nullptr) {
        camera = SceneObjectUtils::FindCameraForLayer(get_gameObject()->get_layer());
        // A failed search stores null, so the next call searches again.
        cachedCamera = camera;
    }
    if (camera == nullptr) return;
    const engine::Vector2 screen = GetScreenPoint(*camera);
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
    engine::Transform* transform = get_transform();
    engine::Vector3 position = transform->get_position();
    // An axis in its leave mode has only a placeholder 0 in the screen point, so its world value
    // must not be used. The object's z is kept as well.
    if (horizontalMode != LeaveX) position.x = world.x;
    if (verticalMode != LeaveY) position.y = world.y;
    transform->set_position(position);
}

}  // namespace game
