#pragma once

#include <vector>

#include "core/InputEvent.h"
#include "core/InputManager.h"
#include "core/InputResponse.h"
#include "engine/MonoBehaviour.h"
#include "engine/Vector2.h"

namespace game {

// Follows one finger and turns the shooter rig by its movement: a touch no
// target took (down or moved) starts the tracking; the tracked finger's moves
// turn the rig until it lifts. Other fingers are ignored meanwhile.
class DragLookInput : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // An event no target took: starts tracking while none is tracked.
    void OnAnyInput(const InputEvent& event);
    // Every routed event: the tracked finger's moves and its lifting.
    void OnRoutedInput(const InputEvent& event, std::vector<InputResponse>& responses);
    void Move(const engine::Vector2& position);

    [[nodiscard]] int get_TouchId() const { return touchId; }

private:
    static const bool registered;

    engine::Vector2 lastPosition;
    int touchId = -1;
    bool hasLast = false;
    InputManager::HandlerId routedId{};
    InputManager::HandlerId anyId{};
    bool subscribed = false;
};

}  // namespace game
