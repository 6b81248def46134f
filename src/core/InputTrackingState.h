#pragma once

#include "core/TouchRecord.h"
#include "engine/Vector2.h"

namespace game {

// The input manager's touch state: the touch records that the source fills
// and the recognisers read, the primary position and the gesture lock.
class InputTrackingState {
public:
    // A fresh record set; the gesture lock cleared.
    void Reset();
    [[nodiscard]] TouchRecordSet& get_Records() { return records; }
    [[nodiscard]] const TouchRecordSet& get_Records() const { return records; }
    void ClearGestureLock() { gestureLock = false; }

    // Record 0's position, copied in every update in which exactly one touch is down.
    engine::Vector2 primaryPosition;
    // Set by a stroke recogniser when it fires; cleared in every update with no
    // touch down. While set the stroke recognisers stay silent.
    bool gestureLock = false;

private:
    TouchRecordSet records;
};

}  // namespace game
