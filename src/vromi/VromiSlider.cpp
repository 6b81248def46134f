#include "vromi/VromiSlider.h"

#include <algorithm>
#include <cmath>

#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiSlider::registered = [] {
    engine::TypeRegistry::Register<VromiSlider, VromiWidget>("VromiSlider")
        .Field("value", &VromiSlider::value)
        .Field("inverted", &VromiSlider::inverted)
        .Field("steps", &VromiSlider::steps)
        .Field("vertical", &VromiSlider::vertical)
        .Field("margin", &VromiSlider::margin)
        .Field("pressAction", &VromiSlider::pressAction)
        .Field("minimum", &VromiSlider::minimum);
    return true;
}();

namespace {

// The deepest camera that draws the object's layer.
const engine::Camera* CameraFor(const engine::GameObject& object) {
    const engine::Camera* found = nullptr;
    for (const engine::Camera* camera : engine::Camera::get_allCameras())
        if ((camera->get_cullingMask() & (1 << object.get_layer())) != 0 &&
            (found == nullptr || camera->get_depth() > found->get_depth()))
            found = camera;
    return found;
}

}  // namespace

void VromiSlider::set_Value(float newValue) {
    const float clamped = std::clamp(newValue, std::min(minimum, 1.0f), 1.0f);
    if (clamped == value) return;
    value = clamped;
}

float VromiSlider::GetTrackLength() const {
    const auto* box = get_gameObject()->GetComponent<engine::BoxCollider>();
    if (box == nullptr) return 0.0f;
    const engine::Vector3 size = box->get_size();
    return (vertical != 0 ? size.y : size.x) - 2.0f * margin;
}

float VromiSlider::ValueFromScreenPosition(float x, float y) const {
    const float length = GetTrackLength();
    const engine::Camera* camera = CameraFor(*get_gameObject());
    if (length == 0.0f || camera == nullptr) return 0.0f;
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(x, y, 0.0f));
    const engine::Vector3 origin = get_transform()->get_position();
    const float u = vertical != 0 ? world.y : world.x;
    const float end = (vertical != 0 ? origin.y : origin.x) + length / 2.0f;
    float t = (u - end) / length + 1.0f;
    if (steps >= 2) t = std::trunc(t * static_cast<float>(steps - 1) + 0.5f) / static_cast<float>(steps - 1);
    if (inverted) t = 1.0f - t;
    return std::clamp(t, 0.0f, 1.0f);
}

void VromiSlider::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    if (!IsTouchable()) {
        response = get_Visible() ? InputResponse::Blocked : InputResponse::Progressed;
        return;
    }
    const InputEvent& event = record.get_Event();
    if (event.get_Kind() != InputEventKind::Down) {
        response = InputResponse::Unhandled;
        return;
    }
    // One finger at a time: a second one changes nothing while the first drags.
    if (touchId != -1 && touchId != event.get_Id()) {
        response = InputResponse::Handled;
        return;
    }
    EndTracking();
    touchId = event.get_Id();
    if (InputManager* manager = InputManager::get_Instance()) {
        dragHandler = manager->add_InputHandler(
            [this](const InputEvent& later, std::vector<InputResponse>& responses) { OnDrag(later, responses); });
        dragging = true;
    }
    set_Value(ValueFromScreenPosition(event.get_Position().x, event.get_Position().y));
    if (!pressAction.empty()) SendAction(pressAction);
    response = InputResponse::Handled;
}

void VromiSlider::OnDrag(const InputEvent& event, std::vector<InputResponse>&) {
    if (event.get_Id() != touchId) return;
    // The handler stays registered until the next press or the slider's end: it is being called now.
    if (event.get_Kind() == InputEventKind::Up)
        touchId = -1;
    else if (event.get_Kind() == InputEventKind::Moved)
        set_Value(ValueFromScreenPosition(event.get_Position().x, event.get_Position().y));
}

void VromiSlider::EndTracking() {
    touchId = -1;
    if (!dragging) return;
    dragging = false;
    if (InputManager::get_Exists()) (void)InputManager::get_Instance()->remove_InputHandler(dragHandler);
}

void VromiSlider::OnDestroy() {
    EndTracking();
    VromiWidget::OnDestroy();
}

}  // namespace game
