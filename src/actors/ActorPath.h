#pragma once

#include <optional>
#include <vector>

#include "analytics/Pose.h"
#include "engine/NavMesh.h"
#include "engine/Vector3.h"

namespace game {

// A start point, optional waypoints and an end point turned into one polyline
// over the navigation mesh, with the distance from the start at every point;
// answers where the path is at a distance and which way it runs there.
class ActorPath {
public:
    static constexpr float kMinPointGap = 0.1f;
    static constexpr float kEndSampleDistance = 5.0f;

    ActorPath() = default;

    // False when a leg has no complete path, even after moving both of its ends
    // onto the mesh (within 5 units); the fields then stay as far as filled.
    bool Compute(const engine::Vector3& start, const engine::Vector3& end,
                 const std::vector<engine::Vector3>* waypoints, int areaMask);
    // Skips a point closer than 0.1 to the last one.
    void AddPoint(const engine::Vector3& point);
    // The point at the distance (clamped to the path) facing along it; none on
    // a path of length 0.
    [[nodiscard]] std::optional<Pose> GetPoseAt(float distance) const;

    [[nodiscard]] const std::vector<engine::NavMeshPath>& get_Segments() const { return segments; }
    [[nodiscard]] const std::vector<engine::Vector3>& get_Points() const { return points; }
    [[nodiscard]] float get_Length() const { return length; }
    [[nodiscard]] const std::vector<float>& get_Distances() const { return distances; }
    [[nodiscard]] const std::optional<std::vector<float>>& get_WaypointDistances() const { return waypointDistances; }

private:
    std::vector<engine::NavMeshPath> segments;
    std::vector<engine::Vector3> points;
    float length = 0.0f;
    std::vector<float> distances;
    std::optional<std::vector<float>> waypointDistances;
};

}  // namespace game
