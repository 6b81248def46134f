#pragma once

#include "core/InputSource.h"

namespace game {

// Mouse buttons 0, 1 and 2 as three fingers at the mouse position, off the
// device ("MouseInputSource"). Events carry id 0. Two held buttons emulate a
// pinch by the vertical drag of button 0.
class MouseInputSource : public InputSource {
public:
    void Initialise() override;
    // A down reports a down and a zero-length move; a move is reported in
    // every frame a button is held.
    void Poll(InputTrackingState& state) override;
    // With two buttons held, the per-frame change of button 0's vertical drag
    // (0 in the first such frame); otherwise 0 and inactive.
    void UpdatePinch(InputTrackingState& state, InputGesturePinch& pinch) override;
    [[nodiscard]] int GetTouchCount() const override;

private:
    static const bool registered;

    float pinchBaseline = 0.0f;
    bool pinchRearm = false;
};

}  // namespace game
