#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// How the orbit view shows one kind of actor: the height it looks at, how
// close it stays, and its slow sweep to either side. Looked up by the actor
// definition's id, then its numeric kind, then the default id.
class OrbitViewRecord : public ContentDefinition {
public:
    static constexpr const char* kDefaultId = "default";

    [[nodiscard]] float get_LookHeight() const { return lookHeight; }
    void set_LookHeight(float value) { lookHeight = value; }
    [[nodiscard]] float get_MinimumDistance() const { return minimumDistance; }
    void set_MinimumDistance(float value) { minimumDistance = value; }
    // Degrees per second.
    [[nodiscard]] float get_SweepSpeed() const { return sweepSpeed; }
    void set_SweepSpeed(float value) { sweepSpeed = value; }
    // Degrees to each side.
    [[nodiscard]] float get_SweepAngle() const { return sweepAngle; }
    void set_SweepAngle(float value) { sweepAngle = value; }
    [[nodiscard]] float get_FollowRate() const { return followRate; }
    void set_FollowRate(float value) { followRate = value; }
    [[nodiscard]] float get_LookFollowRate() const { return lookFollowRate; }
    void set_LookFollowRate(float value) { lookFollowRate = value; }

private:
    static const bool registered;
    float lookHeight = 0.0f;
    float minimumDistance = 0.0f;
    float sweepSpeed = 0.0f;
    float sweepAngle = 0.0f;
    float followRate = 0.0f;
    float lookFollowRate = 0.0f;
};

}  // namespace game
