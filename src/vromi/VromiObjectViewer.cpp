/*
 * Puts a model in front of a private camera and keeps adjusting the gap between them. Start builds
 * the camera object, a clone of the prefab when one is set, and the textures, in that order and
 * only while playing. Later changes to model, distance or field of view go through ApplyCamera,
 * which writes the stored values to the camera object. Each Update then measures the model in
 * viewport units and feeds a corrected distance back through the same method.
 */
#include "vromi/VromiObjectViewer.h"

#include <cmath>
#include <limits>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"

namespace game {

const bool VromiObjectViewer::registered = [] {
    engine::TypeRegistry::Register<VromiObjectViewer, VromiRenderTarget>("VromiObjectViewer")
        .Field("modelPrefab", &VromiObjectViewer::modelPrefab)
        .Field("distance", &VromiObjectViewer::distance)
        .Field("fieldOfView", &VromiObjectViewer::fieldOfView)
        .Field("framingSpeed", &VromiObjectViewer::framingSpeed)
        .Field("fill", &VromiObjectViewer::fill);
    return true;
}();

// Works before the viewer exists too: the reference is kept, and the ApplyCamera call at the end
// of CreateViewer places the model then.
void VromiObjectViewer::SetModel(engine::GameObject* value) {
    if (value == model.get()) return;
    model = value;
    ApplyCamera();
}

void VromiObjectViewer::set_Distance(float value) {
    if (value == distance) return;
    distance = value;
    ApplyCamera();
}

void VromiObjectViewer::set_FieldOfView(float value) {
    if (value == fieldOfView) return;
    fieldOfView = value;
    ApplyCamera();
}

// Counts the other viewers that already have a camera object; with two of them the result is (200,
// 0, -1000).
engine::Vector3 VromiObjectViewer::FindFreeSpot() const {
    engine::Vector3 spot = kFirstViewerPosition;
    for (const VromiObjectViewer* other : engine::Object::FindObjectsOfType<VromiObjectViewer>())
        if (other != this && other->HasViewer()) spot = spot + kViewerStep;
    return spot;
}

void VromiObjectViewer::Start() {
    VromiRenderTarget::Start();
    if (engine::Application::get_isPlaying()) CreateViewer();
}

void VromiObjectViewer::CreateViewer() {
    engine::GameObject* made = engine::GameObject::Create(get_gameObject()->get_name() + kViewerSuffix);
    made->get_transform()->set_position(FindFreeSpot());
    // Assigned before SetModel and ApplyCamera run, since ApplyCamera does nothing without a
    // viewer object.
    viewer = made;
    auto* lens = made->AddComponent<engine::Camera>();
    // The camera only renders on request, never to the screen. Its object stays
    // active: a model under an inactive object would neither draw nor have bounds.
    lens->set_enabled(false);
    if (engine::GameObject* prefab = modelPrefab.get()) SetModel(engine::Object::Instantiate(prefab));
    lens->set_backgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    lens->set_clearFlags(engine::CameraClearFlags::SolidColor);
    // The mask has just the bit of the model's layer, so layer 5 gives 32. It has to follow
    // SetModel, which supplies the model whose layer is read.
    if (const engine::GameObject* shown = model.get()) lens->set_cullingMask(1 << shown->get_layer());
    // Needed even after SetModel, which is skipped without a prefab; this call still sets the
    // field of view and passes the camera on.
    ApplyCamera();
    CreateTextures();
}

void VromiObjectViewer::ApplyCamera() {
    engine::GameObject* stage = viewer.get();
    if (engine::GameObject* shown = model.get(); shown != nullptr && stage != nullptr) {
        shown->get_transform()->SetParent(stage->get_transform(), false);
        shown->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, distance));
    }
    if (stage == nullptr) return;
    if (auto* lens = stage->GetComponent<engine::Camera>()) {
        lens->set_fieldOfView(fieldOfView);
        set_Camera(lens);
    }
}

void VromiObjectViewer::Update() {
    VromiRenderTarget::Update();
    AutoFrame();
}

void VromiObjectViewer::AutoFrame() {
    engine::GameObject* shown = model.get();
    engine::GameObject* stage = viewer.get();
    // Framing also needs an enabled renderer on this widget, so a hidden one keeps its distance.
    if (shown == nullptr || stage == nullptr || !get_Active() || framingSpeed <= 0.0f) return;
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr || !renderer->get_enabled()) return;
    const auto* lens = stage->GetComponent<engine::Camera>();
    if (lens == nullptr) return;

    std::vector<engine::Bounds> parts;
    for (const engine::Collider* collider : shown->GetComponentsInChildren<engine::Collider>(true))
        parts.push_back(collider->get_bounds());
    // Without a collider there is no extent to measure (it would be infinite): the distance stays.
    if (parts.empty()) return;

    // The range starts inverted so that the first measured part replaces all four limits.
    constexpr float kHuge = std::numeric_limits<float>::max();
    float minX = kHuge, minY = kHuge, maxX = -kHuge, maxY = -kHuge;
    for (const engine::Bounds& bounds : parts) {
        const engine::Vector3 low = lens->WorldToViewportPoint(bounds.get_min());
        const engine::Vector3 high = lens->WorldToViewportPoint(bounds.get_max());
        minX = std::fmin(minX, low.x);
        minY = std::fmin(minY, low.y);
        maxX = std::fmax(maxX, high.x);
        maxY = std::fmax(maxY, high.y);
    }
    // The angle is converted to radians: 60 degrees with a fill of 0.5 gives sin(30 degrees), a
    // target share of 0.5.
    const float share = std::sin(lens->get_fieldOfView() * 0.017453292f * fill);
    const float dx = (maxX - minX) - share;
    const float dy = (maxY - minY) - share;
    // The axis further from the share decides. A positive error means the model looks too large,
    // so the distance grows.
    const float error = std::fabs(dy) > std::fabs(dx) ? dy : dx;
    // Scales the step by the view left empty on each axis. Extents of 0.7 by 0.4 with a share of
    // 0.5 give error 0.2 and m about 0.67; at speed 50 and a 0.02 s frame the distance grows by
    // about 0.13.
    const float m = engine::Vector3(1.0f - std::fabs(maxX - minX), 1.0f - std::fabs(maxY - minY), 0.0f).get_magnitude();
    const float next = distance + m * error * GameClock::get_DeltaTime() * framingSpeed;
    // A NaN or infinite step is dropped, because once stored in distance it would spoil every
    // later frame.
    if (std::isfinite(next) && next != distance) {
        distance = next;
        ApplyCamera();
    }
}

}  // namespace game
