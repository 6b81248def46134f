#pragma once

#include <memory>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "weapons/RigCameraShot.h"

// A camera shot whose track runs straight from the origin to (0, 0, 10),
// looking along +z: both zoom directions can move along it.
class TrackCameraShot : public game::RigCameraShot {
public:
    explicit TrackCameraShot(float trackLength = 2.0f) : trackLength(trackLength) {}

    void Setup(bool) override {}
    void Evaluate(float position, engine::Vector3& restPosition, engine::Quaternion& restRotation,
                  std::shared_ptr<const game::RigShotLimits>&, float& speedMultiplier) override {
        restPosition = {0.0f, 0.0f, 10.0f * position};
        restRotation = engine::Quaternion::identity;
        speedMultiplier = 1.0f;
    }
    [[nodiscard]] float GetStopPosition(int) const override { return 0.0f; }
    [[nodiscard]] int get_ViewPointCount() const override { return 1; }
    [[nodiscard]] engine::Quaternion GetViewPointRotation(int) const override { return engine::Quaternion::identity; }
    [[nodiscard]] float get_TrackLength() const override { return trackLength; }

private:
    float trackLength;
};
