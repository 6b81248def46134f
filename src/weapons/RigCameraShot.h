#pragma once

#include <memory>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace game {

// How far the player may aim around a camera shot's rest direction, in degrees.
struct RigShotLimits {
    float maximumExtent = 0.0f;
    float yawLeft = 0.0f;
    float yawRight = 0.0f;
    float pitchUp = 0.0f;
    float pitchDown = 0.0f;
};

// Something that hands out aim limits (a mount's view point). The object handed
// out may be shared; the rig works on a copy of it.
class IShotLimitsProvider {
public:
    virtual ~IShotLimitsProvider() = default;
    [[nodiscard]] virtual std::shared_ptr<const RigShotLimits> GetShotLimits() = 0;
};

// What the shooter rig needs of a camera shot: for a position 0..1 along its
// zoom track, where the camera stands, how it is turned, its aim limits and
// how fast the track may be travelled.
class RigCameraShot {
public:
    virtual ~RigCameraShot() = default;
    virtual void Setup(bool special) = 0;
    // Writes the rest pose and the limits (null: none) at the track position;
    // may scale the track speed multiplier.
    virtual void Evaluate(float trackPosition, engine::Vector3& restPosition, engine::Quaternion& restRotation,
                          std::shared_ptr<const RigShotLimits>& limits, float& speedMultiplier) = 0;
    // The track position of a stop; 0 without stops or for an index outside them.
    [[nodiscard]] virtual float GetStopPosition(int index) const = 0;
    [[nodiscard]] virtual int get_ViewPointCount() const = 0;
    // The world rotation of a view point (identity outside them).
    [[nodiscard]] virtual engine::Quaternion GetViewPointRotation(int index) const = 0;
    [[nodiscard]] virtual float get_TrackLength() const = 0;
};

}  // namespace game
