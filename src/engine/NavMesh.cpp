/*
 * Builds a Detour mesh from baked tile layers, carves obstacles into it and answers point, path
 * and ray queries against it. NavMeshWorld is the single holder of the mesh, its query object and
 * the Carver, whose tile cache rebuilds mesh tiles; the static NavMesh functions go through it.
 * Load puts a new mesh in place only when all its steps have worked. Obstacle changes are queued
 * until Settle applies them. A swapped mesh shows in generation and a carve in carveGeneration,
 * because polygon references found before either may no longer hold.
 */
#include "engine/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/NavMeshBuilder.h"
#include "engine/NavMeshTiles.h"
#include "engine/NavMeshWorld.h"

namespace engine {

namespace {

// The node pool of a path search; a search that uses it up gives the best path found so far.
constexpr int kQueryNodes = 2048;
// A route over more polygons than this is cut short, and CalculatePath then reports it as partial.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
constexpr const char* kBuiltInAreas[] = {"Default", "Not Walkable", "Jump"};

}  // namespace

namespace detail {

namespace {

// Sizes the cache's obstacle pool and also tells the add methods whether a retry can succeed.
constexpr int kMaxObstacles = 256;

// The smallest power of two not below the value: 24 gives 32, and anything up to 1 gives 1.
int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) power <<= 1;
    return power;
}

// The number of bits needed to index that many slots: 32 gives 5.
int Log2(int powerOfTwo) {
    int bits = 0;
    while ((1 << bits) < powerOfTwo) ++bits;
    return bits;
}

}  // namespace

// The tile cache and the helpers it works through. The cache keeps raw pointers to the compressor,
// the area process and the allocator, so a Carver must stay at one address while its cache lives;
// hence it is held by unique_ptr.
struct NavMeshWorld::Carver {
    NavLayerCompressor compressor;
    NavAreaProcess process;
    dtTileCacheAlloc alloc;
    dtTileCache* cache = nullptr;
    int obstacles = 0;
    float climb = 0.0f;  // how far below its shape an obstacle still reaches the ground

    // The body runs before the members are destroyed, so the cache goes while its helpers still
    // exist.
    ~Carver() { dtFreeTileCache(cache); }
};

NavMeshWorld& NavMeshWorld::Instance() {
    static NavMeshWorld world;
    return world;
}

NavMeshWorld::~NavMeshWorld() {
    Unload();
}

// Drops the old mesh first, so a failure at any step leaves none loaded. The new mesh and query
// are raw pointers until the end, and each failing return has to free them by hand; the Carver
// frees itself. On failure `error` holds the reason.
bool NavMeshWorld::Load(const std::string& detourData, const std::vector<std::string>& areas, float radius,
                        float height, std::string& error) {
    Unload();
    NavTileData tiles;
    if (!DecodeTiles(detourData, tiles, error)) return false;
    const NavTileLayout& layout = tiles.layout;
    // Stacked floors give one grid cell several layers. The mesh must have a slot for each, so the
    // fullest cell sets the number reserved for all cells.
    int layersPerTile = 1;
    {
        std::vector<int> perTile(static_cast<std::size_t>(layout.tilesX) * static_cast<std::size_t>(layout.tilesZ), 0);
        for (const std::string& layer : tiles.layers) {
            dtTileCacheLayerHeader header{};
            // Copied out because the bytes of a string need not be aligned for the header type.
            std::memcpy(&header, layer.data(), sizeof header);
            const int count = ++perTile[static_cast<std::size_t>(header.ty) * static_cast<std::size_t>(layout.tilesX) +
                                        static_cast<std::size_t>(header.tx)];
            layersPerTile = std::max(layersPerTile, count);
        }
    }
    // Tile and polygon indices share 22 bits of a polygon reference. A grid of 4 by 3 with at most
    // 2 layers needs 24 slots, rounded to 32, which takes 5 bits and leaves 17 for polygons, or
    // 131072 per tile. The limit of 14 tile bits keeps at least 8 bits, or 256 polygons.
    const int tileSlots = NextPowerOfTwo(layout.tilesX * layout.tilesZ * layersPerTile);
    const int tileBits = Log2(tileSlots);
    if (tileBits > 14) return error = "more tiles than a mesh can hold", false;

    auto carving = std::make_unique<Carver>();
    carving->climb = layout.walkableClimb;
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, layout.origin);
    cacheParams.cs = layout.cellSize;
    cacheParams.ch = layout.cellHeight;
    cacheParams.width = layout.tileCells;
    cacheParams.height = layout.tileCells;
    cacheParams.walkableHeight = layout.walkableHeight;
    cacheParams.walkableRadius = layout.walkableRadius;
    cacheParams.walkableClimb = layout.walkableClimb;
    cacheParams.maxSimplificationError = layout.maxSimplificationError;
    cacheParams.maxTiles = tileSlots;
    cacheParams.maxObstacles = kMaxObstacles;
    carving->cache = dtAllocTileCache();
    if (carving->cache == nullptr ||
        dtStatusFailed(carving->cache->init(&cacheParams, &carving->alloc, &carving->compressor, &carving->process)))
        return error = "the tile cache could not be set up", false;

    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, layout.origin);
    meshParams.tileWidth = layout.TileWorldSize();
    meshParams.tileHeight = layout.TileWorldSize();
    meshParams.maxTiles = tileSlots;
    meshParams.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* newMesh = dtAllocNavMesh();
    if (newMesh == nullptr || dtStatusFailed(newMesh->init(&meshParams))) {
        dtFreeNavMesh(newMesh);
        return error = "Detour refused the mesh layout", false;
    }
    for (const std::string& layer : tiles.layers) {
        // The cache frees tile data with Detour's own allocator, so the copy must come from
        // dtAlloc.
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (data == nullptr) {
            dtFreeNavMesh(newMesh);
            return error = "out of memory", false;
        }
        std::memcpy(data, layer.data(), layer.size());
        if (dtStatusFailed(carving->cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA,
                                                    nullptr))) {
            // The cache takes ownership only when it accepts the tile, so a refused copy is still
            // ours to free.
            dtFree(data);
            dtFreeNavMesh(newMesh);
            return error = "the tile cache refused a layer", false;
        }
    }
    // The cache so far holds only compressed layers; this pass turns them into mesh tiles, which
    // queries need.
    for (int tz = 0; tz < layout.tilesZ; ++tz)
        for (int tx = 0; tx < layout.tilesX; ++tx)
            if (dtStatusFailed(carving->cache->buildNavMeshTilesAt(tx, tz, newMesh))) {
                dtFreeNavMesh(newMesh);
                return error = "a tile could not be built from its layers", false;
            }
    dtNavMeshQuery* newQuery = dtAllocNavMeshQuery();
    if (newQuery == nullptr || dtStatusFailed(newQuery->init(newMesh, kQueryNodes))) {
        dtFreeNavMeshQuery(newQuery);
        dtFreeNavMesh(newMesh);
        return error = "the mesh query could not be set up", false;
    }
    // Nothing below can fail, so the members change together.
    carver = std::move(carving);
    mesh = newMesh;
    query = newQuery;
    areaNames = areas;
    agentRadius = radius;
    agentHeight = height;
    unsettled = false;
    ++generation;
    return true;
}

void NavMeshWorld::Unload() {
    // With nothing loaded the generation stays as it is, so agents are not made to place
    // themselves again.
    if (mesh == nullptr && query == nullptr) return;
    // The query refers to the mesh and therefore goes first.
    dtFreeNavMeshQuery(query);
    carver.reset();
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    areaNames.clear();
    unsettled = false;
    ++generation;
}

// Returns 0 when nothing was added. The shape is widened by the agent radius, because the mesh
// describes where an agent's centre may stand. The negated comparisons also refuse NaN.
std::uint32_t NavMeshWorld::AddCylinder(const Vector3& bottomCenter, float radius, float height) {
    if (carver == nullptr || !(radius >= 0.0f) || !(height > 0.0f)) return 0;
    float at[3];
    // The base is lowered and the height raised by the same climb, so the top stays put: a base at
    // 1 with height 2 and climb 0.4 becomes 0.6 with height 2.4, still ending at 3.
    ToDetour(bottomCenter - Vector3(0.0f, carver->climb, 0.0f), at);
    dtObstacleRef ref = 0;
    dtStatus status = carver->cache->addObstacle(at, radius + agentRadius, height + carver->climb, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL) && ref == 0 && carver->obstacles < kMaxObstacles) {
        Settle();  // the request queue was full
        status = carver->cache->addObstacle(at, radius + agentRadius, height + carver->climb, &ref);
    }
    if (dtStatusFailed(status) || ref == 0) return 0;
    ++carver->obstacles;
    unsettled = true;
    return ref;
}

// Works like AddCylinder, for a box turned about the vertical axis.
std::uint32_t NavMeshWorld::AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians) {
    if (carver == nullptr || !(halfExtents.x >= 0.0f) || !(halfExtents.y > 0.0f) || !(halfExtents.z >= 0.0f) ||
        !std::isfinite(yawRadians))
        return 0;
    float at[3], half[3];
    // A box is given by its centre, so half the climb goes to the centre and half to the half
    // height. Centre 1, half height 1 and climb 0.4 become 0.8 and 1.2: the top stays at 2 and the
    // bottom drops from 0 to -0.4.
    ToDetour(center - Vector3(0.0f, carver->climb * 0.5f, 0.0f), at);
    ToDetour(Vector3(halfExtents.x + agentRadius, halfExtents.y + carver->climb * 0.5f, halfExtents.z + agentRadius),
             half);
    dtObstacleRef ref = 0;
    dtStatus status = carver->cache->addBoxObstacle(at, half, yawRadians, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL) && ref == 0 && carver->obstacles < kMaxObstacles) {
        Settle();
        status = carver->cache->addBoxObstacle(at, half, yawRadians, &ref);
    }
    if (dtStatusFailed(status) || ref == 0) return 0;
    ++carver->obstacles;
    unsettled = true;
    return ref;
}

// Takes a reference from AddCylinder or AddBox; the 0 they return on failure is ignored. The
// ground comes back at the next Settle.
void NavMeshWorld::Remove(std::uint32_t obstacle) {
    if (carver == nullptr || obstacle == 0) return;
    dtStatus status = carver->cache->removeObstacle(obstacle);
    // A full request queue is emptied by settling, then the request is made once more.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        Settle();
        status = carver->cache->removeObstacle(obstacle);
    }
    if (dtStatusFailed(status)) return;
    --carver->obstacles;
    unsettled = true;
}

// Runs the queued obstacle requests and rebuilds the touched tiles until the cache reports it is
// up to date. Without pending changes it costs nothing and leaves carveGeneration alone.
void NavMeshWorld::Settle() {
    if (carver == nullptr || !unsettled) return;
    unsettled = false;
    bool upToDate = false;
    // Each update rebuilds a bounded number of tiles; a level has few.
    for (int round = 0; round < 4096 && !upToDate; ++round)
        if (dtStatusFailed(carver->cache->update(0.0f, mesh, &upToDate))) break;
    // Counts up even if an update failed or the rounds ran out, since some tiles may already have
    // been replaced.
    ++carveGeneration;
}

// Detour's polygon flags are 16 bits wide, so higher mask bits are dropped. AllAreas (-1) becomes
// 0xffff, and a mask of 0 admits no polygon.
dtQueryFilter NavMeshWorld::Filter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

void NavMeshWorld::OnMeshExtents(float extents[3]) const {
    const float horizontal = agentRadius * 2.0f + 0.25f;
    extents[0] = horizontal;
    extents[1] = agentHeight;
    extents[2] = horizontal;
}

// Returns 0 when no admitted polygon lies in the box, and then leaves `nearest` untouched. Detour
// reports an empty box as success, so the reference has to be tested, not just the status.
dtPolyRef NavMeshWorld::FindNearest(const Vector3& point, const float extents[3], const dtQueryFilter& filter,
                                    Vector3& nearest) const {
    if (query == nullptr) return 0;
    float center[3], found[3] = {0, 0, 0};
    ToDetour(point, center);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, found))) return 0;
    if (ref != 0) nearest = FromDetour(found);
    return ref;
}

int NavMeshWorld::AreaOf(dtPolyRef ref) const {
    unsigned char area = 0;
    // An unknown polygon counts as area 0, the same number as "Default".
    if (mesh == nullptr || dtStatusFailed(mesh->getPolyArea(ref, &area))) return 0;
    return area;
}

}  // namespace detail

using detail::FromDetour;
using detail::NavMeshWorld;
using detail::ToDetour;

// On failure `hit` holds the source position, an infinite distance and hit = false.
bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit();
    hit.position = sourcePosition;
    hit.distance = Mathf::Infinity;
    const NavMeshWorld& world = NavMeshWorld::Instance();
    if (!world.get_isLoaded() || !(maxDistance >= 0.0f)) return false;
    // Bounds the search box, so that an infinite maxDistance also works.
    const float reach = std::min(maxDistance, 1e6f);
    const float extents[3] = {reach, reach, reach};
    Vector3 nearest;
    const dtPolyRef ref = world.FindNearest(sourcePosition, extents, NavMeshWorld::Filter(areaMask), nearest);
    if (ref == 0) return false;
    const float distance = (nearest - sourcePosition).get_magnitude();
    // The search box reaches farther at its corners than maxDistance. With a limit of 1, a point
    // 0.8 away on both x and z lies in the box but 1.13 away, and is refused.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = Vector3::up;
    hit.distance = distance;
    hit.mask = 1 << world.AreaOf(ref);
    hit.hit = true;
    return true;
}

// Moves both ends onto the mesh, finds the chain of polygons between them, then pulls a straight
// line through that chain to get the corners. The path is cleared first, so an early return leaves
// it invalid and empty.
bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    path.ClearCorners();
    const NavMeshWorld& world = NavMeshWorld::Instance();
    if (!world.get_isLoaded()) return false;
    const dtQueryFilter filter = NavMeshWorld::Filter(areaMask);
    float extents[3];
    world.OnMeshExtents(extents);
    Vector3 start, end;
    const dtPolyRef startRef = world.FindNearest(sourcePosition, extents, filter, start);
    const dtPolyRef endRef = world.FindNearest(targetPosition, extents, filter, end);
    if (startRef == 0 || endRef == 0) return false;

    dtNavMeshQuery& query = *world.get_query();
    float from[3], to[3];
    ToDetour(start, from);
    ToDetour(end, to);
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, from, to, &filter, polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return false;
    const bool complete = polys[polyCount - 1] == endRef;
    // The chain ends short of the target, so the end moves to the point of its last polygon
    // nearest the target; otherwise the corners would aim outside the chain.
    if (!complete) {
        float closest[3];
        if (dtStatusFailed(query.closestPointOnPoly(polys[polyCount - 1], to, closest, nullptr))) return false;
        dtVcopy(to, closest);
    }
    float corners[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(from, to, polys, polyCount, corners, flags, refs, &cornerCount,
                                              kMaxCorners)) ||
        cornerCount == 0)
        return false;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromDetour(&corners[3 * i]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit();
    // Set up as a ray stopped at its source, which is what the early returns report.
    hit.position = sourcePosition;
    hit.hit = true;
    const NavMeshWorld& world = NavMeshWorld::Instance();
    if (!world.get_isLoaded()) return true;
    const dtQueryFilter filter = NavMeshWorld::Filter(areaMask);
    float extents[3];
    world.OnMeshExtents(extents);
    Vector3 start;
    const dtPolyRef startRef = world.FindNearest(sourcePosition, extents, filter, start);
    if (startRef == 0) return true;
    dtNavMeshQuery& query = *world.get_query();
    float from[3], to[3], normal[3] = {0, 0, 0};
    ToDetour(start, from);
    ToDetour(targetPosition, to);
    float t = 0.0f;
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(query.raycast(startRef, from, to, &filter, &t, normal, visited, &visitedCount, kMaxPathPolys)))
        return true;
    hit.mask = 1 << world.AreaOf(visitedCount > 0 ? visited[visitedCount - 1] : startRef);
    // Detour gives FLT_MAX when no edge was hit. Otherwise t is the fraction travelled: from x = 0
    // towards x = 10, t = 0.3 stops at x = 3.
    if (t == FLT_MAX) {
        hit.hit = false;
        hit.position = targetPosition;
        hit.distance = (targetPosition - start).get_magnitude();
        return false;
    }
    Vector3 stop = start + (targetPosition - start) * t;
    // The straight line between the ends ignores slopes, so the height is taken from the polygon
    // where the ray stopped. If that lookup fails, the interpolated height stays.
    float height = stop.y, at[3];
    ToDetour(stop, at);
    if (visitedCount > 0 && dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], at, &height))) stop.y = height;
    hit.position = stop;
    hit.normal = FromDetour(normal);
    hit.distance = (stop - start).get_magnitude();
    return true;
}

// Built-in names win over scene names, and the first of two equal names is found. Scene names are
// numbered from 3, so the second one is area 4.
int NavMesh::GetAreaFromName(const std::string& areaName) {
    for (int i = 0; i < 3; ++i)
        if (areaName == kBuiltInAreas[i]) return i;
    const auto& names = NavMeshWorld::Instance().get_areaNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == areaName) return static_cast<int>(i) + 3;
    return -1;
}

bool NavMesh::get_isLoaded() {
    return NavMeshWorld::Instance().get_isLoaded();
}

bool NavMesh::LoadFile(const std::string& path, std::uint64_t expectedHash) {
    Unload();
    std::string problem;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "missing";
    } else {
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        NavMeshFileContents contents;
        // The branch is empty because DecodeFile has already put the reason in `problem`; all
        // failures meet at the one log call below.
        if (!NavMeshBuilder::DecodeFile(bytes, contents, problem)) {
        } else if (contents.hash != expectedHash) {
            problem = "stale: baked from other geometry or settings than the scene now has";
        } else if (LoadData(contents.detourData, contents.areaNames, contents.agentRadius, contents.agentHeight,
                            problem)) {
            return true;
        }
    }
    Debug::LogError("Navigation file '" + path + "' " + (problem == "missing" ? problem : "refused: " + problem) +
                    "; the level has no navigation mesh.");
    return false;
}

bool NavMesh::LoadData(const std::string& detourData, const std::vector<std::string>& areaNames, float agentRadius,
                       float agentHeight, std::string& error) {
    return NavMeshWorld::Instance().Load(detourData, areaNames, agentRadius, agentHeight, error);
}

void NavMesh::Unload() {
    NavMeshWorld::Instance().Unload();
}

std::uint64_t NavMesh::get_generation() {
    return NavMeshWorld::Instance().get_generation();
}

}  // namespace engine
