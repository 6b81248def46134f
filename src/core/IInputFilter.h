#pragma once

#include "core/InputResponse.h"

namespace engine {
class GameObject;
}

namespace game {

class InputTrackingRecord;

// A component on an input target or one of its parents that sees every event
// before the target's handlers. It may leave the response, or set Passed (its
// own game object joins the record's handled-by list), Handled (claim) or
// Blocked (no handler of the target runs).
class IInputFilter {
public:
    virtual ~IInputFilter() = default;
    virtual void FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) = 0;
};

}  // namespace game
