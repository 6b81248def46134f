#include "presentation/TargetViewCamera.h"

#include <algorithm>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/ShadowProjector.h"

namespace game {

const bool TargetViewCamera::registered = [] {
    engine::TypeRegistry::Register<TargetViewCamera, engine::MonoBehaviour>("TargetViewCamera");
    return true;
}();

void TargetViewCamera::SetActive(bool active) {
    if (TargetViewCamera* camera = get_Instance()) camera->get_gameObject()->SetActive(active);
}

void TargetViewCamera::SetShadowViewCamera() { ShadowProjector::SetLevelViewCamera(get_Camera()); }

engine::Camera* TargetViewCamera::get_Camera() const {
    return get_gameObject()->GetComponent<engine::Camera>();
}

void TargetViewCamera::Prepare(engine::Camera* reference, const engine::Vector3& lookPoint,
                               const engine::Vector3& position, float fieldOfView, float moveDuration, Done done) {
    const engine::Transform* from = reference != nullptr ? reference->get_transform() : get_transform();
    fromPosition = from->get_position();
    fromRotation = from->get_rotation();
    const engine::Camera* fromCamera = reference != nullptr ? reference : get_Camera();
    fromFieldOfView = fromCamera != nullptr ? fromCamera->get_fieldOfView() : fieldOfView;
    toPosition = position;
    const engine::Vector3 look = lookPoint - position;
    toRotation = look.get_sqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(look) : fromRotation;
    toFieldOfView = fieldOfView;
    duration = std::max(0.0f, moveDuration);
    elapsed = 0.0f;
    onDone = std::move(done);
    prepared = true;
    moving = false;
}

void TargetViewCamera::Begin(engine::Camera* reference, const engine::Vector3& lookPoint,
                             const engine::Vector3& position, float fieldOfView, float moveDuration, Done done) {
    target = nullptr;
    Prepare(reference, lookPoint, position, fieldOfView, moveDuration, std::move(done));
    Play();
}

void TargetViewCamera::FrameTarget(engine::GameObject* frameTarget, engine::Camera* reference,
                                   const engine::Vector3& position, Done done, float moveDuration) {
    target = frameTarget;
    const engine::Vector3 lookPoint = frameTarget != nullptr ? frameTarget->get_transform()->get_position() : position;
    const engine::Camera* fromCamera = reference != nullptr ? reference : get_Camera();
    const float fieldOfView = fromCamera != nullptr ? fromCamera->get_fieldOfView() : 60.0f;
    Prepare(reference, lookPoint, position, fieldOfView, moveDuration, std::move(done));
    Play();
}

void TargetViewCamera::Play() {
    if (!prepared || moving) return;
    moving = true;
    state = kFlyingOut;
    Apply(0.0f);
}

void TargetViewCamera::SnapToEnd() {
    if (!prepared) return;
    Finish();
}

void TargetViewCamera::Return(Done done) {
    // The move back runs from where the camera is to where the last move took over.
    const engine::Vector3 position = get_transform()->get_position();
    const engine::Quaternion rotation = get_transform()->get_rotation();
    const engine::Camera* camera = get_Camera();
    toPosition = fromPosition;
    toRotation = fromRotation;
    toFieldOfView = fromFieldOfView;
    fromPosition = position;
    fromRotation = rotation;
    fromFieldOfView = camera != nullptr ? camera->get_fieldOfView() : toFieldOfView;
    elapsed = 0.0f;
    onDone = std::move(done);
    prepared = true;
    moving = true;
    state = kFlyingBack;
    Apply(0.0f);
}

void TargetViewCamera::Update() {
    if (!moving) return;
    elapsed += engine::Time::get_deltaTime();
    if (duration <= 0.0f || elapsed >= duration) {
        Finish();
        return;
    }
    Apply(elapsed / duration);
}

void TargetViewCamera::Apply(float fraction) {
    engine::Transform* transform = get_transform();
    transform->set_position(engine::Vector3::Lerp(fromPosition, toPosition, fraction));
    transform->set_rotation(engine::Quaternion::Slerp(fromRotation, toRotation, fraction));
    if (engine::Camera* camera = get_Camera())
        camera->set_fieldOfView(fromFieldOfView + (toFieldOfView - fromFieldOfView) * fraction);
}

void TargetViewCamera::Finish() {
    Apply(1.0f);
    moving = false;
    prepared = false;
    elapsed = duration;
    // The callback may start the next move.
    Done done = std::move(onDone);
    onDone = nullptr;
    if (done) done();
}

}  // namespace game
