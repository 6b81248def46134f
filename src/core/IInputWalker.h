#pragma once

#include "core/InputResponse.h"

namespace game {

class InputTrackingRecord;

// A component in the input crawler's ring of walkers (the input router is
// one). It looks at the record's current target and answers: Handled ends the
// dispatch; Progressed means it changed the record (dropped, handled or
// replaced the current target) and must only be given then, or the ring never
// moves on.
class IInputWalker {
public:
    virtual ~IInputWalker() = default;
    virtual void Walk(InputTrackingRecord& record, InputResponse& response) = 0;
};

}  // namespace game
