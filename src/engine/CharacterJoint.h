#pragma once

#include "engine/Joint.h"

namespace engine {

// A joint limit in degrees (the spring, damper and bounciness are kept only).
struct SoftJointLimit {
    float limit = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;
    float bounciness = 0.0f;
};

// A ragdoll joint: no linear play at the anchor, the twist about `axis` between
// lowTwistLimit and highTwistLimit, the swings about `swingAxis` and about
// axis x swingAxis within swing1Limit and swing2Limit (each at most 85 degrees).
// It takes hold at the first simulation step where its bodies are simulated.
// Registered fields: those of Joint, swingAxis, lowTwistLimit, highTwistLimit,
// swing1Limit, swing2Limit (each {"limit": degrees, ...}).
class CharacterJoint final : public Joint {
public:
    CharacterJoint() = default;

    [[nodiscard]] const Vector3& get_swingAxis() const { return swingAxis; }
    void set_swingAxis(const Vector3& value);
    [[nodiscard]] const SoftJointLimit& get_lowTwistLimit() const { return lowTwistLimit; }
    void set_lowTwistLimit(const SoftJointLimit& value);
    [[nodiscard]] const SoftJointLimit& get_highTwistLimit() const { return highTwistLimit; }
    void set_highTwistLimit(const SoftJointLimit& value);
    [[nodiscard]] const SoftJointLimit& get_swing1Limit() const { return swing1Limit; }
    void set_swing1Limit(const SoftJointLimit& value);
    [[nodiscard]] const SoftJointLimit& get_swing2Limit() const { return swing2Limit; }
    void set_swing2Limit(const SoftJointLimit& value);

private:
    static const bool registered;

    Vector3 swingAxis = Vector3(0, 1, 0);
    SoftJointLimit lowTwistLimit{-20.0f};
    SoftJointLimit highTwistLimit{70.0f};
    SoftJointLimit swing1Limit{40.0f};
    SoftJointLimit swing2Limit{40.0f};
};

}  // namespace engine
