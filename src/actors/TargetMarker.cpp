/*
 * Keeps a marker over its target by projecting a raised aim point through a usable camera, and
 * tests rays against the marker's own collider. The base class handles placement and cameras,
 * while MissionTargetMarker supplies the target from the list of actors.
 */
#include "actors/TargetMarker.h"

#include "actors/AnimalActor.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/RaycastHit.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// An unset source, a null camera and a disabled one all give null, which lets the caller try its
// next source.
engine::Camera* LiveCamera(const TargetMarker::CameraSource& source) {
    engine::Camera* camera = source ? source() : nullptr;
    return camera != nullptr && camera->get_isActiveAndEnabled() ? camera : nullptr;
}

}  // namespace

const bool TargetMarker::registered = [] {
    engine::TypeRegistry::Register<TargetMarker, engine::MonoBehaviour>("TargetMarker")
        .Field("kind", &TargetMarker::kind)
        .Field("value", &TargetMarker::value);
    return true;
}();

bool TargetMarker::RayPasses(const engine::Ray& ray, engine::Vector3& point, float maxDistance) const {
    const engine::Collider* collider = get_gameObject()->GetComponent<engine::Collider>();
    engine::RaycastHit hit;
    if (collider == nullptr || !collider->Raycast(ray, hit, maxDistance)) return false;
    // The caller's point is written only on a hit and keeps its old value otherwise.
    point = hit.get_point();
    return true;
}

const bool MissionTargetMarker::registered = [] {
    engine::TypeRegistry::Register<MissionTargetMarker, TargetMarker>("MissionTargetMarker");
    return true;
}();

void TargetMarker::UpdatePosition() {
    const AnimalActor* target = GetTarget();
    // With no target the marker stays at its last position.
    if (target == nullptr) return;
    const engine::Vector3 point = target->get_AimPoint() + engine::Vector3(0.0f, kAimPointRaise, 0.0f);
    const engine::Vector3 overlay = AnimalActor::WorldToOverlayPoint(point, GetActiveCamera());
    get_transform()->set_position(engine::Vector3(overlay.x, overlay.y, overlay.z + kOverlayDepth));
}

engine::Camera* TargetMarker::GetActiveCamera() {
    if (engine::Camera* camera = LiveCamera(targetViewSource)) return camera;
    return LiveCamera(secondSource);
}

void TargetMarker::SetCameraSources(CameraSource targetView, CameraSource second) {
    targetViewSource = std::move(targetView);
    secondSource = std::move(second);
}

AnimalActor* MissionTargetMarker::GetTarget() {
    // The first match is kept for as long as the reference resolves, without asking again whether
    // it is still a mission target. Once it is gone, the list is searched anew.
    if (cachedTarget.get() != nullptr) return cachedTarget.get();
    for (const engine::Ref<AnimalActor>& actor : AnimalActor::get_Instances())
        if (actor.get() != nullptr && actor->get_IsMissionTarget()) {
            cachedTarget = actor.get();
            return cachedTarget.get();
        }
    return nullptr;
}

}  // namespace game
