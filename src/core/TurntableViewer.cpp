/*
 * Keeps one object turning in front of a camera that slides between two points. Setup stores both
 * and InitZoom derives the points; Update then spins the target when idle, while OnInputEvent
 * turns and zooms by drags. idleTimer links the two: negative means stopped, below idleDelay
 * waiting, from idleDelay on spinning.
 */
#include "core/TurntableViewer.h"

#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "core/TouchRecord.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TurntableViewer::registered = [] {
    engine::TypeRegistry::Register<TurntableViewer, engine::MonoBehaviour>("TurntableViewer");
    return true;
}();

void TurntableViewer::Start() {
    Setup(engine::GameObject::Find(kTargetName), engine::Camera::get_main(), 0.0f, 1.0f, 0.0f);
    started = true;
    ListenToInput();
}

// Re-enabled after Start: listen again, as OnDisable stopped it.
void TurntableViewer::OnEnable() {
    if (started) ListenToInput();
}

void TurntableViewer::OnDisable() { unhandled.Disconnect(); }

void TurntableViewer::ListenToInput() {
    // Drops an earlier connection first, so repeated calls leave one. The handler holds a bare
    // this pointer, so the connection must not outlast the component.
    unhandled.Disconnect();
    if (InputManager* manager = InputManager::get_Instance())
        unhandled = manager->ConnectUnhandledInput([this](const InputEvent& event) { OnInputEvent(event); });
}

void TurntableViewer::Update() {
    if (idleTimer < 0.0f) return;
    if (idleTimer >= idleDelay)
        Spin(kIdleSpinSpeed);
    else
        idleTimer += engine::Time::get_deltaTime();
}

void TurntableViewer::Setup(engine::GameObject* target_, engine::Camera* camera, float zoom_, float max, float min) {
    viewCamera = camera;
    target = target_;
    InitZoom(zoom_, max, min);
    // Already beyond idleDelay, so the spin begins with the next Update.
    idleTimer = 2.5f;
    idleDelay = 1.5f;
}

void TurntableViewer::InitZoom(float zoom_, float max, float min) {
    if (!target || !viewCamera) return;
    const engine::Transform* camera = viewCamera->get_transform();
    const engine::Vector3 p = camera->get_localPosition();
    const engine::Vector3 f = camera->get_forward();
    // Both points are measured from the camera's present place, so calling this again after a zoom
    // moves the whole track.
    nearPoint = p - 2.0f * f;
    farPoint = p + 2.0f * f;
    maxZoom = max;
    minZoom = min;
    if (zoom_ == 0.0f && max == 0.0f && min == 0.0f) {
        // The zoom of 0 is then clamped to 0.3, and the camera stands at p - 2f + 0.3 * 4f = p -
        // 0.8f.
        maxZoom = 0.5f;
        minZoom = 0.3f;
    }
    SetZoom(zoom_);
}

void TurntableViewer::ClearView() {
    viewCamera = nullptr;
    target = nullptr;
}

void TurntableViewer::SetZoom(float value) {
    zoom = value;
    if (zoom > maxZoom)
        zoom = maxZoom;
    else if (zoom < minZoom)
        zoom = minZoom;
    if (target && viewCamera) viewCamera->get_transform()->set_localPosition((1.0f - zoom) * nearPoint + zoom * farPoint);
}

void TurntableViewer::Spin(float speed) {
    if (!target || !viewCamera) return;
    engine::Transform* turned = target->get_transform();
    // Multiplying on the right applies the turn in the target's own axes.
    turned->set_rotation(turned->get_rotation() *
                         engine::Quaternion::AngleAxis(speed * engine::Time::get_deltaTime(), engine::Vector3::up));
}

void TurntableViewer::ResetIdle(bool spinNow) {
    idleTimer = spinNow ? 2.5f : 0.0f;
    idleDelay = 1.5f;
}

void TurntableViewer::RestartIdle() {
    idleTimer = 0.0f;
    idleDelay = 1.5f;
}

void TurntableViewer::OnInputEvent(const InputEvent& event) {
    InputManager* manager = InputManager::get_Instance();
    const InputGesturePinch* pinch =
        manager != nullptr ? manager->get_gameObject()->GetComponent<InputGesturePinch>() : nullptr;
    const bool pinching = pinch != nullptr && pinch->pinchActive;
    // Happens even without a target; ResetIdle, RestartIdle or Setup starts the count again.
    if (!pinching) idleTimer = -1.0f;
    if (!target || pinching || manager == nullptr) return;
    const engine::Vector2 d = manager->get_TouchRecords().Get(event.get_Id()).delta;
    // A delta of 10 at a frame time of 0.02 s turns -20 * 10 * 0.02 = -4 degrees.
    Spin(-20.0f * d.x);
    SetZoom(zoom + 0.001f * d.y);
}

}  // namespace game
