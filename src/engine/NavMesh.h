#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vector3.h"

namespace engine {

// Where a navigation-mesh query ended: the point on the mesh, its distance from
// the query's source, and the area of the polygon there (as a one-bit mask).
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus {
    PathComplete = 0,  // reaches the target
    PathPartial = 1,   // ends at the mesh point nearest the target that it can reach
    PathInvalid = 2,   // no path
};

// The corners of a path across the navigation mesh, start and end included.
class NavMeshPath {
public:
    [[nodiscard]] const std::vector<Vector3>& get_corners() const { return corners; }
    [[nodiscard]] NavMeshPathStatus get_status() const { return status; }
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// The level's navigation mesh (Detour underneath): at most one is loaded, read
// from the navigation file that the bake tool wrote beside the scene; carving
// obstacles (NavMeshObstacle) rebuild its tiles at run time. Without a
// mesh every query fails. Areas are numbered 0 ("Default"), 1 ("Not Walkable"),
// 2 ("Jump") and then the scene's own names; an area mask has bit `area` set for
// each area it admits.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The mesh point nearest `sourcePosition` within `maxDistance` on the
    // admitted areas.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path from `sourcePosition` to `targetPosition` over the admitted areas:
    // true with a complete or partial path; false (status invalid, no corners)
    // when either end is off the mesh or nothing connects them.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    // Walks the mesh surface from source towards target: true when the walk is
    // stopped by a mesh edge (hit.position is the stop point, hit.normal the
    // edge's), false when it reaches the target. A source off the mesh stops at once.
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                        int areaMask);

    // areas by name: -1 for a name that is not an area
    [[nodiscard]] static int GetAreaFromName(const std::string& areaName);
    [[nodiscard]] static int GetNavMeshLayerFromName(const std::string& layerName) {
        return GetAreaFromName(layerName);
    }

    // the loaded mesh
    [[nodiscard]] static bool get_isLoaded();
    // Reads a navigation file. A missing, truncated, damaged, other-version or
    // stale (hash other than `expectedHash`) file leaves no mesh and logs one error.
    static bool LoadFile(const std::string& path, std::uint64_t expectedHash);
    // Takes the tiled mesh data as the bake wrote it (checked layer by layer
    // before any tile is built), with the area names beyond the built-in three
    // and the agent size the mesh was built for.
    static bool LoadData(const std::string& detourData, const std::vector<std::string>& areaNames,
                         float agentRadius, float agentHeight, std::string& error);
    static void Unload();
    // Changes whenever a mesh is loaded or unloaded (agents re-place themselves).
    [[nodiscard]] static std::uint64_t get_generation();

    NavMesh() = delete;
};

}  // namespace engine
