#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class InputGesturePinch;
class InputManager;
class InputTrackingState;

// Turns the engine's raw input into the touch records of the tracking state
// and tells the input manager when a finger goes down, moves and goes up.
// The manager adds one source to its game object and initialises it.
class InputSource : public engine::MonoBehaviour {
public:
    // Fetches the input manager; called once, right after the source was added.
    virtual void Initialise();
    // Updates the records and reports their edges; once per frame.
    virtual void Poll(InputTrackingState& state) { (void)state; }
    // Feeds the pinch recogniser; the base only zeroes its pivot.
    virtual void UpdatePinch(InputTrackingState& state, InputGesturePinch& pinch);
    // Fingers (buttons) down.
    [[nodiscard]] virtual int GetTouchCount() const { return 0; }

    [[nodiscard]] InputManager* get_manager() const { return manager.get(); }

private:
    static const bool registered;

    engine::Ref<InputManager> manager;
};

}  // namespace game
