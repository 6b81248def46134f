#pragma once

// Engine-internal: the loaded Detour mesh behind NavMesh, NavMeshAgent and
// NavMeshObstacle: a tiled mesh built from tile-cache layers, whose tiles are
// rebuilt when carving obstacles come, go or move. Includes Detour, so only
// engine sources include it.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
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
    // Changes whenever carving has rebuilt tiles: polygons found before may be gone.
    [[nodiscard]] std::uint64_t get_carveGeneration() const { return carveGeneration; }

    // Takes the tiled mesh data of a navigation file and builds every tile.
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

    // Carving: the shapes are widened by the agent radius the mesh was built
    // for, so that agents keep clear of them, and reach down by its climb, so
    // that a shape standing on the ground cuts the ground. 0 when there is no mesh or no room
    // for another obstacle. A change takes effect at the next Settle.
    [[nodiscard]] std::uint32_t AddCylinder(const Vector3& bottomCenter, float radius, float height);
    [[nodiscard]] std::uint32_t AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians);
    void Remove(std::uint32_t obstacle);
    // Rebuilds the tiles that added and removed obstacles touch.
    void Settle();

private:
    NavMeshWorld() = default;

    struct Carver;
    std::unique_ptr<Carver> carver;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    std::vector<std::string> areaNames;
    std::uint64_t generation = 0;
    std::uint64_t carveGeneration = 0;
    bool unsettled = false;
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
