/*
 * Turns a press on the button into a watch on one finger: the press registers a global input
 * handler, and that finger's lift, wherever it happens, removes the handler and releases the
 * button.
 */
#include "screens/ReleaseAnywhereButton.h"

#include "core/InputTrackingRecord.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ReleaseAnywhereButton::registered = [] {
    engine::TypeRegistry::Register<ReleaseAnywhereButton, VromiButton>("ReleaseAnywhereButton");
    return true;
}();

void ReleaseAnywhereButton::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    const InputEvent& event = record.get_Event();
    if (event.get_Kind() != InputEventKind::Down) {
        response = InputResponse::Handled;
        return;
    }
    // A second finger pressing meanwhile neither replaces the watched id nor adds another handler.
    // Without an input manager the id stays -1, so the next press tries again.
    if (touchId == -1) {
        if (InputManager* manager = InputManager::get_Instance()) {
            touchId = event.get_Id();
            handlerId = manager->add_InputHandler(
                [this](const InputEvent& input, std::vector<InputResponse>& responses) { OnGlobalInput(input, responses); });
        }
    }
    VromiButton::HandleInput(record, response);
}

void ReleaseAnywhereButton::OnGlobalInput(const InputEvent& event, std::vector<InputResponse>& responses) {
    if (event.get_Id() != touchId || event.get_Kind() != InputEventKind::Up) return;
    touchId = -1;
    StopListening();
    Release();
    responses.push_back(InputResponse::Handled);
}

void ReleaseAnywhereButton::StopListening() {
    if (!handlerId) return;
    if (InputManager* manager = InputManager::get_Instance()) manager->remove_InputHandler(*handlerId);
    handlerId.reset();
}

// The handler's lambda holds a raw pointer to this button, so it must not outlive it.
void ReleaseAnywhereButton::OnDestroy() {
    VromiButton::OnDestroy();
    StopListening();
}

}  // namespace game
