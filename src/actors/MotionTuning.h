#pragma once

#include <algorithm>

namespace game {

// How fast an actor's body turns and its locomotion blends change.
struct MotionTuning {
    float turnAcceleration = 200.0f;  // degrees per second squared
    float maxTurnSpeed = 90.0f;       // degrees per second
    float blendRate = 1.0f;           // speed and gait blend change per second
    float turnBlendRate = 0.7f;       // turn blend change per second

    [[nodiscard]] static MotionTuning Default() { return {}; }
    [[nodiscard]] static MotionTuning Fast() { return {2000.0f, 270.0f, 1.0f, 0.7f}; }
};

// The locomotion's blend targets and turn state, with the tuning it runs on.
struct MotionBlendState {
    explicit MotionBlendState(const MotionTuning& tuning)
        : turnAcceleration(tuning.turnAcceleration),
          maxTurnSpeed(tuning.maxTurnSpeed),
          blendRate(tuning.blendRate),
          turnBlendRate(tuning.turnBlendRate) {}

    void SetTargets(bool moving, float gait) {
        speedTarget = moving ? 1.0f : 0.0f;
        gaitTarget = std::clamp(gait, 0.0f, 1.0f);
    }

    float turnAcceleration;
    float maxTurnSpeed;
    float blendRate;
    float turnBlendRate;
    float turnSpeed = 0.0f;
    float turnTarget = 0.0f;
    float speedTarget = 0.0f;
    float gaitTarget = 0.0f;
};

}  // namespace game
