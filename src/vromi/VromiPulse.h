#pragma once

#include "vromi/VromiActivatable.h"

namespace game {

// Swells and shrinks its object's uniform scale on a sine while active, by up
// to 0.03 x amplitude either way. A one-shot pulse rises once, falls back to
// exactly 1 and deactivates itself; restarting plays it again.
class VromiPulse : public VromiActivatable {
public:
    float amplitude = 1.0f;
    // phase speeds in radians per second of game time, rising and falling
    float riseSpeed = 7.0f;
    float fallSpeed = 7.0f;
    bool oneShot = false;

    [[nodiscard]] float get_Phase() const { return phase; }
    [[nodiscard]] bool get_Finished() const { return finished; }

    void Update() override;

    // local scale (1, 1, 1)
    void ResetScale();
    // phase 0, rising, not finished
    void ResetPhase();

protected:
    void OnActivate() override { ResetScale(); }
    void OnDeactivate() override { ResetPhase(); }

private:
    static const bool registered;

    // within -pi/2..pi/2
    float phase = 0.0f;
    float direction = 1.0f;
    bool finished = false;
};

}  // namespace game
