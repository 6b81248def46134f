#pragma once

#include <optional>

#include "core/InputEvent.h"
#include "engine/MonoBehaviour.h"

namespace game {

class InputManager;
class InputTrackingState;

// A gesture recogniser on the input manager's game object. Once per frame,
// after the source has polled and before the crawler routes the queue, the
// manager asks each one (in component order) to look at the tracking state; an
// event it returns is queued like a touch event.
class InputGesture : public engine::MonoBehaviour {
public:
    [[nodiscard]] virtual std::optional<InputEvent> Recognize(InputTrackingState& state, InputManager& manager) = 0;
    // Forgets a gesture under way.
    virtual void ResetGesture() {}

private:
    static const bool registered;
};

}  // namespace game
