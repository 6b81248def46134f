/*
 * Turns the object towards the main camera each Update, looking that camera up only while no live
 * transform is cached.
 */
#include "presentation/FaceCamera.h"

#include "engine/Camera.h"
#include "engine/Quaternion.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool FaceCamera::registered = [] {
    engine::TypeRegistry::Register<FaceCamera, engine::MonoBehaviour>("FaceCamera")
        .Field("keepUpright", &FaceCamera::keepUpright);
    return true;
}();

void FaceCamera::Awake() { ownTransform = get_transform(); }

void FaceCamera::Update() {
    if (!cameraTransform) {
        if (engine::Camera* main = engine::Camera::get_main()) cameraTransform = main->get_transform();
    }
    if (!cameraTransform || !ownTransform) return;
    engine::Vector3 d = cameraTransform->get_position() - ownTransform->get_position();
    // Dropping the height difference keeps the turn level: an offset of (3, 4, 0) becomes (3, 0,
    // 0).
    if (keepUpright) d.y = 0.0f;
    ownTransform->set_rotation(engine::Quaternion::LookRotation(d, engine::Vector3::up));
}

}  // namespace game
