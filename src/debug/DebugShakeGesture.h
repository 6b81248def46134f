#pragma once

#include <cstdint>

namespace game {

class DebugOption;

// A shake of the device: the watched acceleration component swinging beyond an
// upper and a lower threshold, each side held for at least MinDuration, counted
// until RequiredShakes sides are reached. Time spent between the thresholds
// counts toward the next side; 0.3 s there forgets the count. Updated once per
// frame by its owner, on real (unscaled) time; main thread only.
class DebugShakeGesture {
public:
    // Seconds between the thresholds after which the count starts over.
    static constexpr float kIdleReset = 0.3f;
    static constexpr const char* kRequiredShakesName = "Shake: sides to open";

    // The option is on the root page from the first gesture on.
    DebugShakeGesture() { (void)get_RequiredShakes(); }

    // The number of sides a shake needs (4, in [1, 8]); a numeric option on the
    // root page, created on first use of the class.
    [[nodiscard]] static DebugOption& get_RequiredShakes();

    // Reads this frame's acceleration; true on the update at which the required
    // number of sides has been counted (the count then starts over).
    bool Update();

    // tuning and state, public as the owner sets them
    // Acceleration component watched: 0 z, 2 x, any other y.
    std::int32_t axis = 0;
    float lowThreshold = -1.75f;   // g; below it the device moved down
    float highThreshold = -0.25f;  // g; above it the device moved up
    float minDuration = 0.066f;    // seconds a new side must be held
    std::int32_t count = 0;        // sides counted so far
    float lastSample = 0.0f;       // last component read
    float direction = 0.0f;        // side last counted: +1 up, -1 down, 0 none
    float timer = 0.0f;            // seconds toward the next change
    float lastTime = 0.0f;         // real time of the previous update

private:
    void Hold(float side, float dt);
};

}  // namespace game
