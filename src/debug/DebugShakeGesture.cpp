/*
 * Counts swings of one acceleration component on real time. Update sorts each sample as above,
 * below or between the thresholds; Hold counts a side once the shared timer passes minDuration,
 * and reaching the required number clears the count and returns true.
 */
#include "debug/DebugShakeGesture.h"

#include "debug/DebugOption.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Vector3.h"

namespace game {

DebugOption& DebugShakeGesture::get_RequiredShakes() {
    static DebugOption option(kRequiredShakesName, 4.0f, 1.0f, 8.0f);
    return option;
}

bool DebugShakeGesture::Update() {
    DebugOption& required = get_RequiredShakes();
    const float now = engine::Time::get_realtimeSinceStartup();
    const float dt = now - lastTime;
    lastTime = now;

    const engine::Vector3 acceleration = engine::Input::get_acceleration();
    const float a = axis == 0 ? acceleration.z : axis == 2 ? acceleration.x : acceleration.y;
    lastSample = a;

    if (a > highThreshold) {
        Hold(1.0f, dt);
    } else if (a < lowThreshold) {
        Hold(-1.0f, dt);
    } else {
        timer += dt;
        if (timer > kIdleReset) {
            direction = 0.0f;
            count = 0;
        }
    }

    if (static_cast<float>(count) >= required.get_Value()) {
        count = 0;
        return true;
    }
    return false;
}

void DebugShakeGesture::Hold(float side, float dt) {
    // Staying on the side last counted keeps the timer at 0, so the count grows only on a change
    // of side. With minDuration 0.066 and updates 0.02 s apart, the fourth update on the new side
    // (0.08) counts it.
    if (direction == side) {
        timer = 0.0f;
        return;
    }
    timer += dt;
    if (timer > minDuration) {
        direction = side;
        ++count;
    }
}

}  // namespace game
