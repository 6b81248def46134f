/*
 * Turns routed touch events into a press state, action lists and clicks. HandleInput changes the
 * press state and leaves the end of a touch to Release; each change of press, disabled flag or
 * selection goes through RecomputeVisualState, which raises StateChanged only when the result
 * differs. Update clears a press once the input source reports no touches.
 */
#include "vromi/VromiButton.h"

#include "core/InputManager.h"
#include "core/InputSource.h"
#include "core/InputTrackingRecord.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"

namespace game {

const bool VromiButton::registered = [] {
    engine::TypeRegistry::Register<VromiButton, VromiButtonContainer>("VromiButton")
        .Field("pressActions", &VromiButton::pressActions)
        .Field("clickActions", &VromiButton::clickActions)
        .Field("releaseActions", &VromiButton::releaseActions)
        .Field("cancelActions", &VromiButton::cancelActions)
        .Field("clickSound", &VromiButton::clickSound)
        .Field("disabledClickSound", &VromiButton::disabledClickSound)
        .Field("actionsWhenDisabled", &VromiButton::actionsWhenDisabled)
        .Field("captureTouch", &VromiButton::captureTouch)
        .Field("pressOnDragIn", &VromiButton::pressOnDragIn)
        .Field("disabled", &VromiButton::disabled)
        .Field("labelText", &VromiButton::labelText);
    return true;
}();

const std::array<std::string, 4>& VromiButton::get_StateNames() {
    static const std::array<std::string, 4> names{"Normal", "Pressed", "Selected", "Disabled"};
    return names;
}

void VromiButton::set_Disabled(bool value) {
    disabled = value;
    // The press state is kept, so a button that is enabled again while still held shows Pressed.
    RecomputeVisualState();
}

void VromiButton::set_PressState(int value) {
    if (value == pressState) return;
    pressState = value;
    RecomputeVisualState();
}

std::string VromiButton::get_StateName() const {
    if (visualState < 0 || visualState > 3)
        throw engine::ArgumentOutOfRangeException("visualState " + std::to_string(visualState) + " has no name");
    return get_StateNames()[static_cast<std::size_t>(visualState)];
}

void VromiButton::RecomputeVisualState() {
    int state = Normal;
    // Disabled outranks a press, and a press outranks the selection: a selected button shows
    // Pressed while held and returns to Selected afterwards.
    if (disabled)
        state = Disabled;
    else if (pressState == 1)
        state = Pressed;
    else if (get_Selected())
        state = Selected;
    SetVisualState(state);
}

void VromiButton::SetVisualState(int state) {
    if (state == visualState) return;
    // Stored before the event, because get_StateName reads this field and subscribers must see the
    // new state.
    visualState = state;
    if (StateChanged.HasSubscribers()) StateChanged.Invoke(get_StateName());
}

void VromiButton::SendActions(const std::vector<std::string>& actions) {
    // Called once, even for an empty list, so the actions of one list share the same data.
    const std::any data = actionDataGetter ? actionDataGetter() : std::any();
    const std::vector<std::string> list = actions;  // a handler may edit the button's lists
    for (const std::string& action : list)
        if (!action.empty()) (void)VromiActionDispatch::SendAction(action, get_gameObject(), data);
}

void VromiButton::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    if (!get_Active()) {
        response = InputResponse::Blocked;
        return;
    }
    switch (record.get_Event().get_Kind()) {
        case InputEventKind::Down:
            touching = true;
            set_PressState(1);
            if (visualState != Disabled || actionsWhenDisabled) SendActions(pressActions);
            break;
        case InputEventKind::Up:
            Release();
            touching = false;
            break;
        case InputEventKind::Moved:
            touching = true;
            // Further moves on a pressed button send nothing, so pressActions go out once per
            // press.
            if (pressOnDragIn && pressState != 1) {
                set_PressState(1);
                if (visualState != Disabled || actionsWhenDisabled) SendActions(pressActions);
            }
            break;
        case InputEventKind::Release:
            touching = false;
            // Sent before the press is cleared, so handlers still see the button pressed, and sent
            // for a disabled button too.
            SendActions(cancelActions);
            set_PressState(0);
            break;
        default:
            break;
    }
    response = captureTouch ? InputResponse::Passed : InputResponse::Handled;
}

void VromiButton::Release() {
    SendActions(releaseActions);
    // A call from code therefore clicks only if the press state was set to 1 first; otherwise just
    // the release actions go out.
    if (pressState != 1) return;
    // Cleared before the click actions, so a handler that calls Release again cannot cause a
    // second click. The sound and the check below then see the state without the press.
    set_PressState(0);
    VromiSound::PlaySound(visualState != Disabled ? clickSound : disabledClickSound, get_gameObject());
    if (visualState == Disabled && !actionsWhenDisabled) return;
    SendActions(clickActions);
    if (Clicked) {
        const std::function<void()> clicked = Clicked;  // it may replace itself
        clicked();
    }
}

void VromiButton::Update() {
    if (pressState != 1) return;
    InputManager* manager = InputManager::get_Instance();
    if (manager == nullptr) return;
    InputSource* source = manager->get_Source();
    if (source == nullptr || source->GetTouchCount() > 0) return;
    // Clears the press silently: no release, cancel or click actions are sent.
    set_PressState(0);
}

}  // namespace game
