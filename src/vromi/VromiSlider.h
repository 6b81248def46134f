#pragma once

#include <cstdint>
#include <string>

#include "core/InputManager.h"
#include "vromi/VromiWidget.h"

namespace game {

class InputEvent;

// A slider widget whose value (0..1) follows touch input: a touch on its box
// collider (the track, less `margin` at each end) sets the value from the touch
// point, and while that finger moves the value follows it, wherever it is on
// the screen, until it lifts. The value may snap to `steps` stops.
class VromiSlider : public VromiWidget {
public:
    bool inverted = false;
    // 2 or more: the value snaps to this many evenly spaced stops
    std::int32_t steps = -1;
    // non-zero: the track runs along y
    std::int32_t vertical = 0;
    float margin = 0.0f;
    // sent from the slider when a touch sets the value
    std::string pressAction;
    float minimum = 0.0f;

    [[nodiscard]] float get_Value() const { return value; }
    // Stored clamped to [minimum, 1]; an equal value changes nothing.
    void set_Value(float newValue);
    [[nodiscard]] int get_TouchId() const { return touchId; }

    [[nodiscard]] float GetTrackLength() const;
    // The value a touch at the screen point gives, through the camera that draws the slider.
    [[nodiscard]] float ValueFromScreenPosition(float x, float y) const;

    [[nodiscard]] int GetInputMode() const override { return 2; }
    [[nodiscard]] int DefaultColliderKind() const override { return ColliderBox; }
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;
    void OnDestroy() override;

private:
    static const bool registered;

    void OnDrag(const InputEvent& event, std::vector<InputResponse>& responses);
    void EndTracking();

    float value = 0.0f;
    int touchId = -1;
    InputManager::HandlerId dragHandler{};
    bool dragging = false;
};

}  // namespace game
