#pragma once

namespace engine {

// How AddForce reads its vector: a force (mass and time matter), an acceleration
// (time matters), an impulse (mass matters) or a velocity change (neither).
enum class ForceMode {
    Force = 0,
    Acceleration = 5,
    Impulse = 1,
    VelocityChange = 2,
};

}  // namespace engine
