#pragma once

#include "core/InputSource.h"
#include "engine/Input.h"

namespace game {

// The engine's touches as the touch records, indexed by finger id (ids of 3
// and above are ignored), on the device ("TouchInputSource").
class TouchInputSource : public InputSource {
public:
    // Ended and Canceled touches end their record; when the engine reports no
    // touch at all, every pressed record ends at once. A finger that vanishes
    // without ending keeps its record pressed until no touch is left. A stale
    // touch index at a down or a move ends the poll for the frame.
    void Poll(InputTrackingState& state) override;
    // With exactly two touches, the change of their distance since the
    // previous frame (from the touches' deltas); otherwise 0 and inactive.
    void UpdatePinch(InputTrackingState& state, InputGesturePinch& pinch) override;
    [[nodiscard]] int GetTouchCount() const override;

    // A copy of the engine touch at that index of this frame.
    [[nodiscard]] static engine::Touch GetTouch(int index);

private:
    static const bool registered;
};

}  // namespace game
