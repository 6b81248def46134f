#pragma once

#include <optional>
#include <vector>

#include "core/InputManager.h"
#include "vromi/VromiButton.h"

namespace game {

// A button whose click completes when the finger that pressed it lifts
// anywhere on the screen. While that touch lasts the button listens to every
// input event through the input manager; moves, ends and cancels over the
// button itself are swallowed.
class ReleaseAnywhereButton : public VromiButton {
public:
    // -1 while no touch is held.
    [[nodiscard]] int get_TouchId() const { return touchId; }
    [[nodiscard]] bool get_Listening() const { return handlerId.has_value(); }
    [[nodiscard]] std::optional<InputManager::HandlerId> get_HandlerId() const { return handlerId; }

    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;
    void OnGlobalInput(const InputEvent& event, std::vector<InputResponse>& responses);
    void OnDestroy() override;

private:
    void StopListening();

    int touchId = -1;
    std::optional<InputManager::HandlerId> handlerId;

    static const bool registered;
};

}  // namespace game
