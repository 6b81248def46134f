#pragma once

// Engine-internal: the loaded Detour mesh behind NavMesh and NavMeshAgent.
// Includes Detour, so only engine sources include it.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vector3.h"

namespace engine::detail {

class NavMeshWorld {
public:
    [[nodiscard]] static NavMeshWorld& Instance();
    ~NavMeshWorld();

    [[nodiscard]] bool get_isLoaded() const { return query != nullptr; }
    [[nodiscard]] dtNavMesh* get_mesh() const { return mesh; }
    [[nodiscard]] dtNavMeshQuery* get_query() const { return query; }
    [[nodiscard]] float get_agentRadius() const { return agentRadius; }
    [[nodiscard]] float get_agentHeight() const { return agentHeight; }
    [[nodiscard]] std::uint64_t get_generation() const { return generation; }
    [[nodiscard]] const std::vector<std::string>& get_areaNames() const { return areaNames; }

    bool Load(const std::string& detourData, const std::vector<std::string>& areas, float radius, float height,
              std::string& error);
    void Unload();

    // The filter that admits the areas of a mask (bit i: area i).
    [[nodiscard]] static dtQueryFilter Filter(int areaMask);
    // How far off the mesh a point may lie and still count as on it (paths, agents).
    void OnMeshExtents(float extents[3]) const;
    // The polygon nearest `point` within the box of half-size `extents`: 0 when none.
    dtPolyRef FindNearest(const Vector3& point, const float extents[3], const dtQueryFilter& filter,
                          Vector3& nearest) const;
    [[nodiscard]] int AreaOf(dtPolyRef ref) const;

private:
    NavMeshWorld() = default;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    std::vector<std::string> areaNames;
    std::uint64_t generation = 0;
};

inline Vector3 FromDetour(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}

inline void ToDetour(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace engine::detail
