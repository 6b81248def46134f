#pragma once

#include <vector>

#include "actors/NavNode.h"
#include "engine/AnimationCurve.h"
#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "weapons/RigCameraShot.h"

namespace game {

// One built key of a camera shot: a path point at its track position.
struct CameraShotKey {
    engine::Ref<NavNode> point;
    float t = 0.0f;
    engine::Vector3 position;
    engine::Vector3 eulerAngles;
    NavNodeLookLimits limits;
};

// Where the player's camera stands during a mission: an ordered list of path
// points turned into eleven curves over the track position t (0 at the first
// point, 1 at the last, by distance along the points). Evaluate gives the rest
// position and rotation, the aim limits and a speed multiplier at any t.
// Curves: 0-2 position, 3-5 Euler angles (unwrapped so neighbouring keys never
// differ by more than half a turn), 6-9 the limits left, right, up and down,
// 10 the point's speed factor.
//
// As the rig's camera shot the points are its view points and its stops.
class CameraShot : public engine::MonoBehaviour, public RigCameraShot {
public:
    static constexpr int kCurveCount = 11;
    static constexpr float kMinimumSpacing = 0.001f;
    static constexpr float kGroundProbeLength = 1000.0f;
    static constexpr float kMinimumSpeed = 0.2f;

    CameraShot() = default;

    // Builds the keys and curves; `flattenPitch` zeroes every point's pitch. Points
    // closer than kMinimumSpacing log a level error and count as that far apart.
    void Setup(bool flattenPitch) override;
    // Needs a built shot; always true.
    bool Evaluate(float t, engine::Vector3& position, engine::Quaternion& rotation, NavNodeLookLimits& limits,
                  float& speed) const;
    bool Evaluate(float t, engine::Vector3& position, engine::Quaternion& rotation, float& speed) const;
    // t of key `index`; 0 without keys or for an index out of range.
    [[nodiscard]] float GetStopPosition(int index) const override;
    // The rig's evaluation: the same pose, the limits as the rig's shot limits
    // and the speed as the track speed multiplier; nothing on a shot not built.
    void Evaluate(float trackPosition, engine::Vector3& restPosition, engine::Quaternion& restRotation,
                  std::shared_ptr<const RigShotLimits>& limits, float& speedMultiplier) override;
    [[nodiscard]] int get_ViewPointCount() const override { return static_cast<int>(points.size()); }
    // The world rotation of point `index`; identity outside the points or for a missing one.
    [[nodiscard]] engine::Quaternion GetViewPointRotation(int index) const override;
    [[nodiscard]] float get_TrackLength() const override { return length; }
    // The point nearest to `position` (the first of equal distances); -1 without points.
    [[nodiscard]] int NearestPointIndex(const engine::Vector3& position) const;
    // Drops the curves: the shot must be built again before it is evaluated.
    void Invalidate() { curves.clear(); }
    [[nodiscard]] bool get_IsBuilt() const { return curves.size() == kCurveCount; }

    // editor: magenta lines between consecutive points that are set, half
    // transparent, opaque while the shot is selected
    void OnDrawGizmos() override { DrawPath(0.5f); }
    void OnDrawGizmosSelected() const { DrawPath(1.0f); }

    // points
    [[nodiscard]] bool ContainsPoint(const NavNode* point) const;
    bool AddPoint(NavNode* point);
    void RemovePoint(const NavNode* point);
    void RemovePointAt(int index);
    void ClearPoints() { points.clear(); }
    [[nodiscard]] const std::vector<engine::Ref<NavNode>>& get_Points() const { return points; }

    [[nodiscard]] bool get_Eased() const { return eased; }
    void set_Eased(bool value) { eased = value; }
    [[nodiscard]] float get_GroundOffset() const { return groundOffset; }
    void set_GroundOffset(float value) { groundOffset = value; }
    [[nodiscard]] float get_Length() const { return length; }
    void set_Length(float value) { length = value; }
    [[nodiscard]] const std::vector<CameraShotKey>& get_Keys() const { return keys; }
    [[nodiscard]] const std::vector<engine::AnimationCurve>& get_Curves() const { return curves; }

private:
    static const bool registered;

    [[nodiscard]] engine::Vector3 SnapToGround(const engine::Vector3& position) const;
    void DrawPath(float alpha) const;

    bool eased = true;
    std::vector<engine::Ref<NavNode>> points;
    float groundOffset = 1.0f;
    std::vector<CameraShotKey> keys;
    std::vector<engine::AnimationCurve> curves;
    float length = 0.0f;
};

}  // namespace game
