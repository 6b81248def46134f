#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// The device's gyroscope as the runner or a test feeds it (Input::SetGyroscope).
// Reads give the last fed values whether or not it is enabled; a headless device
// has no motion, so everything is at rest until fed.
class Gyroscope {
public:
    // switch
    [[nodiscard]] bool get_enabled() const { return enabled; }
    void set_enabled(bool value) { enabled = value; }
    [[nodiscard]] float get_updateInterval() const { return updateInterval; }
    void set_updateInterval(float value) { updateInterval = value; }

    // readings
    [[nodiscard]] const Quaternion& get_attitude() const { return attitude; }
    [[nodiscard]] const Vector3& get_rotationRate() const { return rotationRate; }  // radians per second
    [[nodiscard]] const Vector3& get_rotationRateUnbiased() const { return rotationRate; }
    [[nodiscard]] const Vector3& get_gravity() const { return gravity; }
    [[nodiscard]] const Vector3& get_userAcceleration() const { return userAcceleration; }

private:
    friend class Input;

    bool enabled = false;
    float updateInterval = 1.0f / 60.0f;
    Quaternion attitude = Quaternion::identity;
    Vector3 rotationRate = Vector3::zero;
    Vector3 gravity = Vector3(0.0f, 0.0f, -1.0f);
    Vector3 userAcceleration = Vector3::zero;
};

}  // namespace engine
