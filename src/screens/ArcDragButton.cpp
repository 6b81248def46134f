/*
 * Lets a touch drag a knob along an arc and converts between the knob's position, its angle and a
 * value. Start measures the arc and has to run before angles are used. A touch down in HandleInput
 * records the grab and subscribes to the input manager, whose events then reach OnTrackedInput
 * until the touch goes up or the object is destroyed. Dragging and SetValue both end in PlaceAt,
 * which clamps the angle and moves the knob; the value is read back from the knob's position, not
 * stored.
 */
#include "screens/ArcDragButton.h"

#include <algorithm>
#include <cmath>

#include "core/InputTrackingRecord.h"
#include "core/MathUtil.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiCamera.h"

namespace game {

const bool ArcDragButton::registered = [] {
    engine::TypeRegistry::Register<ArcDragButton, VromiButton>("ArcDragButton")
        .Field("centreObject", &ArcDragButton::centreObject)
        .Field("startObject", &ArcDragButton::startObject)
        .Field("endObject", &ArcDragButton::endObject)
        .Field("firstDragAction", &ArcDragButton::firstDragAction);
    return true;
}();

namespace {

// Drops z, as the arc lies in the xy plane. A missing object yields a default vector instead of a
// failure.
engine::Vector2 PlanePosition(const engine::GameObject* object) {
    if (object == nullptr) return {};
    const engine::Vector3 position = object->get_transform()->get_position();
    return {position.x, position.y};
}

}  // namespace

// The arguments of atan2 are swapped from the usual order so that 0 points up. An offset of (1, 0)
// gives 90, (-1, 0) gives -90 and (0, 1) gives 0.
float ArcDragButton::AngleOf(const engine::Vector2& point) const {
    const float dx = point.x - centreX;
    const float dy = point.y - centreY;
    if (dx == 0.0f && dy == 0.0f) return 0.0f;
    return std::atan2(dx, dy) * MathUtil::kRadToDeg;
}

float ArcDragButton::KnobAngle() const {
    return AngleOf(PlanePosition(get_gameObject()));
}

void ArcDragButton::Start() {
    VromiButton::Start();
    uiCamera = engine::Object::FindObjectOfType<VromiCamera>();
    // The centre comes first because each AngleOf call below measures against centreX and centreY.
    const engine::Vector2 centre = PlanePosition(centreObject.get());
    centreX = centre.x;
    centreY = centre.y;
    const engine::Vector2 knob = PlanePosition(get_gameObject());
    // The radius is taken from where the knob was placed, not from the markers, which supply
    // angles only.
    radius = std::hypot(knob.x - centreX, knob.y - centreY);
    startAngle = AngleOf(PlanePosition(startObject.get()));
    endAngle = AngleOf(PlanePosition(endObject.get()));
    // The sign of the wrapped difference gives the direction of the arc: from -60 to 60 it is 120
    // and increasing, from 60 to -60 it is -120 and decreasing.
    increasing = MathUtil::WrapAngle(endAngle - startAngle) >= 0.0f;
    // PlaceAt subtracts the angle from this sum, so the knob keeps its placed rotation at its
    // placed angle. Placed at 30 with a z rotation of 10, the sum is 40; moved to 50, the rotation
    // becomes -10.
    rotationOffset = AngleOf(knob) + get_transform()->get_eulerAngles().z;
}

engine::Vector2 ArcDragButton::ScreenToPlane(const engine::Vector2& screen) const {
    const auto width = static_cast<float>(engine::Screen::get_width());
    const auto height = static_cast<float>(engine::Screen::get_height());
    // Without a UI camera the plane is the screen, one unit a pixel.
    const float viewWidth = uiCamera ? uiCamera->get_ViewWidth() : width;
    const float viewHeight = uiCamera ? uiCamera->get_ViewHeight() : height;
    // Event positions count y from the top of the screen; the plane's y runs up.
    const float up = height - screen.y;
    // Both axes become a share of the screen, shifted so that the centre is 0. On a screen 800
    // wide with a view 8 wide, x 600 becomes (0.75 - 0.5) * 8 = 2.
    return {(screen.x / width - 0.5f) * viewWidth, (up / height - 0.5f) * viewHeight};
}

void ArcDragButton::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    if (!get_Active()) {
        response = InputResponse::Blocked;
        return;
    }
    const InputEvent& event = record.get_Event();
    // Only the touch down is taken here. Its later movement and release arrive through the handler
    // subscribed below.
    if (event.get_Kind() != InputEventKind::Down) {
        response = InputResponse::Unhandled;
        return;
    }
    trackedTouchId = event.get_Id();
    // Remembers how far from the knob's angle the finger landed, so the knob does not jump. With
    // the finger at 40 and the knob at 30 the offset is 10, and moving the finger to 55 puts the
    // knob at 45.
    grabOffset = MathUtil::WrapAngle(AngleOf(ScreenToPlane(event.get_Position())) - KnobAngle());
    // One subscription is enough: another touch down before the release replaces the tracked id
    // and keeps the handler. The handler captures this object, so it must be removed before the
    // object goes.
    if (InputManager* manager = InputManager::get_Instance(); manager != nullptr && !subscribedManager) {
        handlerId = manager->add_InputHandler([this](const InputEvent& tracked, std::vector<InputResponse>& responses) {
            OnTrackedInput(tracked, responses);
        });
        subscribedManager = manager;
    }
    response = InputResponse::Handled;
}

void ArcDragButton::OnTrackedInput(const InputEvent& event, std::vector<InputResponse>& responses) {
    if (event.get_Id() != trackedTouchId) return;
    switch (event.get_Kind()) {
        case InputEventKind::Up:
            Release();
            break;
        case InputEventKind::Moved:
            SetAngle(AngleOf(ScreenToPlane(event.get_Position())));
            responses.push_back(InputResponse::Handled);
            // The flag is not reset on release, so the action goes out once in the component's
            // life, not once per drag.
            if (!firstDragAction.empty() && !firstDragSent) {
                firstDragSent = true;
                VromiActionDispatch::SendAction(firstDragAction, get_gameObject(), {});
            }
            break;
        default:
            break;
    }
}

void ArcDragButton::SetAngle(float degrees) {
    PlaceAt(MathUtil::WrapAngle(degrees - grabOffset));
}

void ArcDragButton::PlaceAt(float a) {
    // The clamp order depends on the direction. On an arc from 60 down to -60, an angle of 90 is
    // cut to 60 and one of -80 is raised to -60.
    if (increasing)
        a = std::min(std::max(a, startAngle), endAngle);
    else
        a = std::max(std::min(a, startAngle), endAngle);
    engine::Transform* transform = get_transform();
    const float radians = a * MathUtil::kDegToRad;
    const engine::Vector3 position = transform->get_position();
    // Sine for x and cosine for y reverse AngleOf, so reading the angle back gives the one placed
    // here. The z of the knob is kept.
    transform->set_position(
        engine::Vector3(centreX + std::sin(radians) * radius, centreY + std::cos(radians) * radius, position.z));
    const engine::Vector3 euler = transform->get_eulerAngles();
    transform->set_eulerAngles(engine::Vector3(euler.x, euler.y, rotationOffset - a));
}

float ArcDragButton::GetValue() const {
    const float span = MathUtil::WrapAngle(endAngle - startAngle);
    // An arc of no length would divide by zero below. Otherwise the signs cancel on a decreasing
    // arc: from 60 to -60 with the knob at 0, -60 / -120 gives 0.5.
    if (span == 0.0f) return 0.0f;
    return MathUtil::WrapAngle(KnobAngle() - startAngle) / span;
}

void ArcDragButton::SetValue(float t) {
    // A value is a place on the arc: the offset of a past grab has no part in it.
    PlaceAt(MathUtil::WrapAngle(startAngle + MathUtil::WrapAngle(endAngle - startAngle) * t));
}

void ArcDragButton::Release() {
    trackedTouchId = -1;
    if (InputManager* manager = subscribedManager.get()) (void)manager->remove_InputHandler(handlerId);
    // Clearing the reference lets the next touch down subscribe again.
    subscribedManager = nullptr;
}

void ArcDragButton::OnDestroy() {
    VromiButton::OnDestroy();
    // The subscribed handler holds a plain pointer to this object, so it must not outlive it.
    if (trackedTouchId != -1 || subscribedManager) Release();
}

}  // namespace game
