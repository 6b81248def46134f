#pragma once

#include <vector>

#include "core/TrackedPosition.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Vector3.h"

namespace game {

class KillViewRecord;

// Takes the view over from the bullet camera when its bullet arrives: places
// the host (the rig) at the record's pitch and a distance that frames every
// hit target, keeps at least that distance while drifting in or out, and after
// two seconds tells the rig the sequence may end. Starting it returns the game
// to normal speed.
class KillView : public engine::MonoBehaviour {
public:
    static constexpr float kNotifySeconds = 2.0f;
    static constexpr float kMinimumFramingDistance = 3.0f;
    // Over this much beyond the needed distance a negative drift runs at full speed.
    static constexpr float kApproachSlowdownRange = 3.0f;
    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kDefaultMargin = 3.0f;
    static constexpr float kDefaultDistanceFactor = 1.1f;

    // Nothing without a host, a record or a point.
    static KillView* Begin(engine::GameObject* host, const std::vector<TrackedPosition>& points,
                           const KillViewRecord* record);
    void Init(const std::vector<TrackedPosition>& points, const KillViewRecord* record);

    // The centre of the points' bounds; radius = the length of its extents.
    engine::Vector3 ComputeBounds(float& radius);
    engine::Vector3 GetFramingCenter(float& radius);
    // factor * (margin + radius) / tan(field of view), at least 3; the whole
    // current field of view of the rig's world camera (scaled by its divisors)
    // enters the tangent.
    [[nodiscard]] static float DistanceForRadius(float radius);

    void Update() override;

    [[nodiscard]] float get_Elapsed() const { return elapsed; }
    [[nodiscard]] bool get_Notified() const { return notified; }
    [[nodiscard]] std::size_t get_PointCount() const { return points.size(); }

private:
    static const bool registered;

    float heightOffset = 0.0f;
    float pitch = 0.0f;
    float minimumDistance = 0.0f;
    float driftSpeed = 0.0f;
    std::vector<TrackedPosition> points;
    float elapsed = 0.0f;
    bool notified = false;
};

}  // namespace game
