/*
 * Turns a screen point into an ordered list of targets in two passes. The first walks the cameras
 * from bottom to top and keeps those that can show something at the point; the second casts a ray
 * through each kept camera and appends its sorted hits. The list order is the result's meaning:
 * earlier entries lie in front of later ones.
 */
#include "core/InputTrace.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputTrace::registered = [] {
    engine::TypeRegistry::Register<InputTrace, engine::MonoBehaviour>("InputTrace");
    return true;
}();

std::vector<InputTarget> InputTrace::Route(const engine::Vector2& point) {
    std::vector<engine::Camera*> cameras = engine::Camera::get_allCameras();
    // Ascending depth lets a clearing camera drop those already collected. Cameras of equal depth
    // keep the engine's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->get_depth() < b->get_depth(); });

    std::vector<engine::Camera*> visible;
    for (engine::Camera* camera : cameras) {
        if (!camera->get_pixelRect().Contains(point)) continue;
        const engine::CameraClearFlags flags = camera->get_clearFlags();
        // Such a camera paints over everything drawn before it.
        if (flags == engine::CameraClearFlags::Skybox || flags == engine::CameraClearFlags::SolidColor) visible.clear();
        // Tested after the clearing, so a camera without range still hides the ones below it.
        if (camera->get_farClipPlane() > 0.0f) visible.push_back(camera);
    }
    // With depths 0, 1 and 2, where only 1 clears to a solid colour, visible holds 1, 2 and
    // becomes 2, 1.
    std::reverse(visible.begin(), visible.end());

    std::vector<InputTarget> targets;
    for (engine::Camera* camera : visible) {
        const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0.0f));
        std::vector<engine::RaycastHit> hits =
            engine::Physics::RaycastAll(ray, camera->get_farClipPlane(), camera->get_cullingMask());
        // Colliders at one distance (widgets of two screens on one plane): the one made later lies
        // on top, as it is drawn later, whatever order the physics world reports them in.
        std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
            if (a.get_distance() != b.get_distance()) return a.get_distance() < b.get_distance();
            const engine::Collider* first = a.get_collider();
            const engine::Collider* second = b.get_collider();
            return first != nullptr && second != nullptr && first->GetInstanceID() > second->GetInstanceID();
        });
        for (const engine::RaycastHit& hit : hits) {
            engine::Collider* collider = hit.get_collider();
            if (collider == nullptr) continue;
            engine::Rigidbody* body = collider->get_attachedRigidbody();
            engine::GameObject* object = body != nullptr ? body->get_gameObject() : collider->get_gameObject();
            targets.emplace_back(object, camera, hit);
        }
    }
    return targets;
}

}  // namespace game
