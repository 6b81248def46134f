#pragma once

#include <cstdint>
#include <string>

#include "core/InputManager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiMessageArgument.h"
#include "vromi/VromiWidget.h"

namespace game {

class InputEvent;

// A slider widget whose value (0..1) follows touch input: a touch on its box
// collider (the track, less `margin` at each end) sets the value from the touch
// point, and while that finger moves the value follows it, wherever it is on
// the screen, until it lifts. The value may snap to `steps` stops.
class VromiSlider : public VromiWidget {
public:
    static constexpr const char* kMenuPath = "Vromi/Slider";
    // free for subclasses and tools; the slider does not read them
    std::string textA;
    std::string textB;
    float factor = 1.0f;
    bool inverted = false;
    // 2 or more: the value snaps to this many evenly spaced stops
    std::int32_t steps = -1;
    // non-zero: the track runs along y
    std::int32_t vertical = 0;
    float margin = 0.0f;
    // sent from the slider when a touch sets the value
    std::string pressAction;
    std::string textC;
    // sent by SendValueAction
    std::string sendAction;
    // moved along the track to show the value
    engine::Ref<engine::GameObject> knob;
    // follows the knob along x; its renderers start disabled
    engine::Ref<engine::GameObject> highlight;
    bool keepHighlight = false;
    bool flag = true;
    float minimum = 0.0f;
    // sent by subclasses that report the release and each change
    std::string releaseAction;
    std::string valueChangedAction;
    // sent to the widget's message target by subclasses
    std::string messageName;
    VromiMessageArgument messageArgument;
    // when set, the slider leaves the knob's visibility alone
    bool knobHidden = false;

    // value
    [[nodiscard]] float get_Value() const { return value; }
    // A value equal to the current one changes nothing; any other is stored
    // clamped to [minimum, 1], shown by the knob, and OnValueChanged runs.
    void set_Value(float newValue);
    void set_Minimum(float newMinimum) { minimum = newMinimum; }
    // The stop the value sits at: value x (steps - 1), truncated.
    [[nodiscard]] int GetStep() const;
    [[nodiscard]] int get_TouchId() const { return touchId; }
    // The value at the last release.
    [[nodiscard]] float get_CommittedValue() const { return committedValue; }

    // track
    [[nodiscard]] float GetTrackLength() const;
    // The value a touch at the screen point gives, through the camera that draws the slider.
    [[nodiscard]] float ValueFromScreenPosition(float x, float y) const;
    void SetValueFromScreenPosition(float x, float y) { set_Value(ValueFromScreenPosition(x, y)); }
    // The value at a fraction of the track (0 at its low end); 0 without a track.
    [[nodiscard]] float ValueFromTrackFraction(float fraction) const;

    // actions and highlight
    void SendValueAction();
    // Unless keepHighlight: disables the highlight's renderers when it shows.
    void HideHighlight();

    [[nodiscard]] int GetInputMode() const override { return 2; }
    [[nodiscard]] int DefaultColliderKind() const override { return ColliderBox; }
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;
    void Start() override;
    void OnDestroy() override;

protected:
    // Runs after a new value was applied.
    virtual void OnValueChanged() {}
    // The value stored as it is (clamped), the knob and highlight moved; no hook.
    void ApplyValue(float newValue);
    // The value's offset from the slider's origin along the track.
    [[nodiscard]] float GetTrackOffset() const;

    float committedValue = 1.0f;
    // cleared while a touch drags
    bool released = true;

private:
    static const bool registered;

    void OnDrag(const InputEvent& event, std::vector<InputResponse>& responses);
    void EndTracking();

    float value = 1.0f;
    int touchId = -1;
    InputManager::HandlerId dragHandler{};
    bool dragging = false;
};

}  // namespace game
