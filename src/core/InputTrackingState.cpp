/*
 * Restarts touch tracking with fresh records, leaving primaryPosition as it was.
 */
#include "core/InputTrackingState.h"

namespace game {

void InputTrackingState::Reset() {
    records = TouchRecordSet();
    gestureLock = false;
}

}  // namespace game
