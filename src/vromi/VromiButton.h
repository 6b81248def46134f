#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "vromi/VromiButtonContainer.h"

namespace game {

class VromiText;

// The standard button: turns the routed touches of its object into a pressed
// state and lists of UI actions, and derives its visual state (normal, pressed,
// selected, disabled) from the disabled flag, the press and the selection.
//
// Touch down presses and sends pressActions; touch up runs Release (release
// actions always; for a pressed button the click sound, click actions and
// Clicked); a cancel sends cancelActions and unpresses without a click. While
// disabled the press is remembered but press and click actions (and Clicked)
// are skipped unless actionsWhenDisabled, and the click plays disabledClickSound.
class VromiButton : public VromiButtonContainer {
public:
    static constexpr const char* kMenuPath = "Vromi/Standard Button Container";
    enum VisualState { Normal = 0, Pressed = 1, Selected = 2, Disabled = 3 };
    static constexpr const char* kDefaultClickSound = "ButtonClick";

    // settings
    std::vector<std::string> pressActions;
    std::vector<std::string> clickActions;
    std::vector<std::string> releaseActions;
    std::vector<std::string> cancelActions;
    std::string clickSound = kDefaultClickSound;
    std::string disabledClickSound;
    bool actionsWhenDisabled = false;
    // Answers Passed (the router keeps the button tracking the touch) instead of Handled.
    bool captureTouch = false;
    // A touch that moves onto the button presses it.
    bool pressOnDragIn = false;
    // The text widget that shows the button's label (optional); screens write it.
    engine::Ref<VromiText> labelText;

    // state
    [[nodiscard]] bool get_Disabled() const { return disabled; }
    // Stores the flag (also when unchanged) and recomputes the visual state.
    void set_Disabled(bool value);
    [[nodiscard]] int get_VisualState() const { return visualState; }
    [[nodiscard]] int get_PressState() const { return pressState; }
    // A different value is stored and the visual state recomputed.
    void set_PressState(int value);
    [[nodiscard]] bool get_Touching() const { return touching; }
    void set_Touching(bool value) { touching = value; }
    // The names of the visual states 0 to 3.
    [[nodiscard]] static const std::array<std::string, 4>& get_StateNames();
    // ArgumentOutOfRangeException for a state outside 0..3.
    [[nodiscard]] std::string get_StateName() const override;
    void RecomputeVisualState();
    // Stores a different state and raises StateChanged with its name.
    void SetVisualState(int state);

    // Supplies the data object of every action the button sends (once per list).
    [[nodiscard]] const std::function<std::any()>& get_ActionDataGetter() const { return actionDataGetter; }
    void set_ActionDataGetter(std::function<std::any()> getter) { actionDataGetter = std::move(getter); }

    // input and clicks
    // Refused (Blocked) while the active flag is off; otherwise Handled, or Passed with captureTouch.
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;
    // A button draws no images of its own.
    [[nodiscard]] std::vector<std::shared_ptr<VromiTextureRef>> GetTextureRefs() const override { return {}; }
    // The end of a touch; also clicks the button from code.
    void Release();
    // Sends each non-empty entry from the button's object; null-safe.
    void SendActions(const std::vector<std::string>& actions);

    // messages: unpresses a button whose touch vanished without an end event
    void Update() override;

protected:
    void OnSelectedChanged() override { RecomputeVisualState(); }

private:
    static const bool registered;

    std::function<std::any()> actionDataGetter;
    int visualState = Normal;
    int pressState = 0;
    bool disabled = false;
    bool touching = false;
};

}  // namespace game
