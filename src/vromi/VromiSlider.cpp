/*
 * Turns touches into a slider value and moves a knob along the track to show it. HandleInput takes
 * the press, registers OnDrag with the input manager and sets the value; OnDrag then follows the
 * same finger until EndTracking removes the handler. ValueFromScreenPosition maps a screen point
 * to a value, and GetTrackOffset maps the value back to a place on the track for ApplyValue. Both
 * rely on GetTrackLength and on the inverted switch, so a change to one mapping must be matched in
 * the other.
 */
#include "vromi/VromiSlider.h"

#include <algorithm>
#include <cmath>

#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

// The touch id, the handler id and the dragging switch are not registered as fields: they describe
// a touch in progress.
const bool VromiSlider::registered = [] {
    engine::TypeRegistry::Register<VromiSlider, VromiWidget>("VromiSlider")
        .Field("value", &VromiSlider::value)
        .Field("inverted", &VromiSlider::inverted)
        .Field("steps", &VromiSlider::steps)
        .Field("vertical", &VromiSlider::vertical)
        .Field("margin", &VromiSlider::margin)
        .Field("pressAction", &VromiSlider::pressAction)
        .Field("minimum", &VromiSlider::minimum)
        .Field("textA", &VromiSlider::textA)
        .Field("textB", &VromiSlider::textB)
        .Field("factor", &VromiSlider::factor)
        .Field("textC", &VromiSlider::textC)
        .Field("sendAction", &VromiSlider::sendAction)
        .Field("knob", &VromiSlider::knob)
        .Field("highlight", &VromiSlider::highlight)
        .Field("keepHighlight", &VromiSlider::keepHighlight)
        .Field("flag", &VromiSlider::flag)
        .Field("releaseAction", &VromiSlider::releaseAction)
        .Field("valueChangedAction", &VromiSlider::valueChangedAction)
        .Field("messageName", &VromiSlider::messageName)
        .Field("messageArgument", &VromiSlider::messageArgument)
        .Field("knobHidden", &VromiSlider::knobHidden);
    return true;
}();

namespace {

// The deepest camera that draws the object's layer.
const engine::Camera* CameraFor(const engine::GameObject& object) {
    // An object on layer 5 needs bit 32 in the culling mask. On equal depth the camera met first
    // stays, because the comparison is strict. Null when no camera draws the layer; the callers
    // then give the value 0.
    const engine::Camera* found = nullptr;
    for (const engine::Camera* camera : engine::Camera::get_allCameras())
        if ((camera->get_cullingMask() & (1 << object.get_layer())) != 0 &&
            (found == nullptr || camera->get_depth() > found->get_depth()))
            found = camera;
    return found;
}

}  // namespace

namespace {

void SetRenderersEnabled(engine::GameObject& object, bool on) {
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) renderer->set_enabled(on);
}

}  // namespace

void VromiSlider::set_Value(float newValue) {
    if (newValue == value) return;
    ApplyValue(newValue);
    OnValueChanged();
}

void VromiSlider::ApplyValue(float newValue) {
    // std::clamp needs its lower bound no greater than the upper, so a minimum above 1 is cut to 1
    // first.
    value = std::clamp(newValue, std::min(minimum, 1.0f), 1.0f);
    engine::GameObject* knobObject = knob.get();
    if (knobObject == nullptr) return;
    const float offset = GetTrackOffset();
    const engine::Vector3 origin = get_transform()->get_position();
    engine::Transform* knobTransform = knobObject->get_transform();
    engine::Vector3 position = knobTransform->get_position();
    if (vertical != 0)
        position.y = origin.y + offset;
    else
        position.x = origin.x + offset;
    knobTransform->set_position(position);
    if (engine::GameObject* glow = highlight.get()) {
        // Copying a local x lines the two up only while both have the same parent, which Start
        // arranges.
        engine::Vector3 local = glow->get_transform()->get_localPosition();
        local.x = knobTransform->get_localPosition().x;
        glow->get_transform()->set_localPosition(local);
    }
}

// With a track of 4 and value 0.75 the offset is -2 + 4 x 0.75 = 1, or -1 when inverted. The value
// is clamped again here because a negative minimum lets it fall below 0.
float VromiSlider::GetTrackOffset() const {
    const float half = GetTrackLength() / 2.0f;
    const float t = std::clamp(value, 0.0f, 1.0f);
    return inverted ? half - 2.0f * half * t : -half + 2.0f * half * t;
}

int VromiSlider::GetStep() const { return static_cast<int>(value * static_cast<float>(steps - 1)); }

// The point at the fraction lies on the track in world units; it goes through the
// camera to the screen first, because ValueFromScreenPosition reads screen pixels
// (handing it the world offset itself would give a value unrelated to the track).
float VromiSlider::ValueFromTrackFraction(float fraction) const {
    const float length = GetTrackLength();
    const engine::Camera* camera = CameraFor(*get_gameObject());
    if (length == 0.0f || camera == nullptr) return 0.0f;
    // Measured from the track's centre: length 4 and fraction 0.25 give 1 - 2 = -1. The result
    // then passes through snapping and inversion like a touch.
    const float along = std::fabs(length) * fraction - length / 2.0f;
    engine::Vector3 world = get_transform()->get_position();
    if (vertical != 0)
        world.y += along;
    else
        world.x += along;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return ValueFromScreenPosition(screen.x, screen.y);
}

void VromiSlider::SendValueAction() { SendAction(sendAction); }

void VromiSlider::HideHighlight() {
    if (keepHighlight) return;
    engine::GameObject* glow = highlight.get();
    if (glow == nullptr) return;
    // The highlight's own renderer stands for the whole group: if it is already off, the children
    // are not visited.
    const auto* renderer = glow->GetComponent<engine::Renderer>();
    if (renderer != nullptr && renderer->get_enabled()) SetRenderersEnabled(*glow, false);
}

void VromiSlider::Start() {
    VromiWidget::Start();
    if (engine::GameObject* knobObject = knob.get()) knobObject->get_transform()->SetParent(get_transform());
    if (engine::GameObject* glow = highlight.get(); glow != nullptr && glow->GetComponent<engine::Renderer>()) {
        glow->get_transform()->SetParent(get_transform());
        SetRenderersEnabled(*glow, false);
    }
    // ApplyValue places the knob for the initial value; set_Value would return at once, the value
    // being equal to itself.
    ApplyValue(value);
}

// The margin comes off both ends: a box of 5 with margin 0.5 leaves 4. Without a box the length is
// 0, which callers must check before dividing by it.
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
    // With origin 0 and length 4 the end is 2, so a touch at 1 gives (1 - 2) / 4 + 1 = 0.75.
    float t = (u - end) / length + 1.0f;
    // Rounds to the nearest stop: with 5 steps, 0.65 becomes trunc(2.6 + 0.5) / 4 = 0.75. Fewer
    // than 2 steps would make the divisor zero or negative.
    if (steps >= 2) t = std::trunc(t * static_cast<float>(steps - 1) + 0.5f) / static_cast<float>(steps - 1);
    if (inverted) t = 1.0f - t;
    return std::clamp(t, 0.0f, 1.0f);
}

void VromiSlider::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    if (!IsTouchable()) {
        // A slider that shows keeps the touch from what lies behind it; a hidden one
        // hands it on to the next target.
        response = IsShowing() ? InputResponse::Blocked : InputResponse::Progressed;
        return;
    }
    const InputEvent& event = record.get_Event();
    if (event.get_Kind() != InputEventKind::Down) {
        response = InputResponse::Unhandled;
        return;
    }
    // A press takes the slider over, from another finger too; the earlier finger's
    // drag handler goes first, so only the latest finger moves the value.
    EndTracking();
    // Must follow EndTracking, which resets the id to -1.
    touchId = event.get_Id();
    if (InputManager* manager = InputManager::get_Instance()) {
        // The handler captures this slider, so it has to be removed before the slider goes away;
        // OnDestroy sees to that.
        dragHandler = manager->add_InputHandler(
            [this](const InputEvent& later, std::vector<InputResponse>& responses) { OnDrag(later, responses); });
        dragging = true;
    }
    // Set before the press action is sent, so a receiver that reads the slider finds the new
    // value.
    set_Value(ValueFromScreenPosition(event.get_Position().x, event.get_Position().y));
    if (!pressAction.empty()) SendAction(pressAction);
    response = InputResponse::Handled;
}

void VromiSlider::OnDrag(const InputEvent& event, std::vector<InputResponse>& responses) {
    if (event.get_Id() != touchId) return;
    if (event.get_Kind() == InputEventKind::Up) {
        // The manager walks a copy of its handlers: this one may leave while it runs.
        EndTracking();
    } else if (event.get_Kind() == InputEventKind::Moved) {
        set_Value(ValueFromScreenPosition(event.get_Position().x, event.get_Position().y));
        responses.push_back(InputResponse::Handled);
    }
}

void VromiSlider::EndTracking() {
    // Cleared even when no handler was registered, as happens on a press without an input manager.
    // The dragging check makes repeated calls harmless.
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
