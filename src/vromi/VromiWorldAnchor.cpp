/*
 * Carries a world point from one camera's view into another's. Start records the old parent and
 * looks up both cameras, and LateUpdate relies on those references from then on.
 */
#include "vromi/VromiWorldAnchor.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "services/SceneObjectUtils.h"

namespace game {

const bool VromiWorldAnchor::registered = [] {
    engine::TypeRegistry::Register<VromiWorldAnchor, engine::MonoBehaviour>("VromiWorldAnchor")
        .Field("depth", &VromiWorldAnchor::depth);
    return true;
}();

void VromiWorldAnchor::Start() {
    engine::Transform* parent = get_transform()->get_parent();
    // Must be read before SetParent below, which replaces the parent.
    followTarget = parent;
    if (parent != nullptr) sceneCamera = SceneObjectUtils::FindCameraForLayer(parent->get_gameObject()->get_layer());
    uiCamera = SceneObjectUtils::FindCameraForLayer(get_gameObject()->get_layer());
    if (engine::Camera* camera = uiCamera.get()) get_transform()->SetParent(camera->get_transform());
}

void VromiWorldAnchor::LateUpdate() {
    const engine::Transform* followed = followTarget.get();
    // An object that started without a parent also ends here, on its first LateUpdate.
    if (followed == nullptr) {
        engine::Object::Destroy(get_gameObject());
        return;
    }
    const engine::Camera* scene = sceneCamera.get();
    const engine::Camera* ui = uiCamera.get();
    if (scene == nullptr || ui == nullptr) return;
    const engine::Vector3 at = followed->get_position();
    // The followed point's own z is dropped for depth; only its x and y count.
    const engine::Vector3 screen = scene->WorldToScreenPoint({at.x, at.y, depth});
    get_transform()->set_position(ui->ScreenToWorldPoint(screen));
}

}  // namespace game
