#pragma once

#include "core/InputResponse.h"

namespace game {

class InputTrackingRecord;

// A component that handles the input reaching its game object. The router
// reads the response it leaves: Unhandled (declined), Progressed (took the
// target: it is popped), Passed (took the event and lets it go on), Handled
// (dispatch ends).
class IInputHandler {
public:
    virtual ~IInputHandler() = default;
    virtual void HandleInput(InputTrackingRecord& record, InputResponse& response) = 0;
};

}  // namespace game
