#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "vromi/VromiButton.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiCamera;

// A button whose knob the player drags along a circular arc between a start
// and an end marker; the knob turns with the arc. Its value runs from 0 at the
// start marker to 1 at the end. Angles are degrees around the centre object,
// 0 along +y and 90 along +x.
class ArcDragButton : public VromiButton {
public:
    engine::Ref<engine::GameObject> centreObject;
    engine::Ref<engine::GameObject> startObject;
    engine::Ref<engine::GameObject> endObject;
    // Sent once from the control, on its first drag movement; empty sends nothing.
    std::string firstDragAction;

    // The knob's place on the arc, 0 at the start and 1 at the end; 0 for an arc of no length.
    [[nodiscard]] float GetValue() const;
    // Puts the knob at that share of the arc, clamped to it.
    void SetValue(float t);
    // Puts the knob at the angle less the grab offset of the current drag, clamped to the arc.
    void SetAngle(float degrees);
    // A screen point (y from the top) on the UI plane, centred on the camera.
    [[nodiscard]] engine::Vector2 ScreenToPlane(const engine::Vector2& screen) const;
    // Input of the tracked touch once a touch down captured it.
    void OnTrackedInput(const InputEvent& event, std::vector<InputResponse>& responses);
    // Stops tracking the touch.
    void Release();

    [[nodiscard]] std::int32_t get_TrackedTouchId() const { return trackedTouchId; }
    [[nodiscard]] float get_StartAngle() const { return startAngle; }
    [[nodiscard]] float get_EndAngle() const { return endAngle; }
    [[nodiscard]] float get_GrabOffset() const { return grabOffset; }
    // The angle of a point around the centre; 0 at the centre itself.
    [[nodiscard]] float AngleOf(const engine::Vector2& point) const;

    // Refused while inactive; a touch down is captured, other kinds are not handled.
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

    // messages
    // Measures the arc from the placed objects.
    void Start() override;
    void OnDestroy() override;

private:
    static const bool registered;
    void PlaceAt(float degrees);
    [[nodiscard]] float KnobAngle() const;

    engine::Ref<VromiCamera> uiCamera;
    engine::Ref<InputManager> subscribedManager;
    InputManager::HandlerId handlerId{};
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 0.0f;
    bool increasing = true;
    float rotationOffset = 0.0f;
    bool firstDragSent = false;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    std::int32_t trackedTouchId = -1;
    float grabOffset = 0.0f;
};

}  // namespace game
