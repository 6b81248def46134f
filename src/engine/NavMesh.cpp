#include "engine/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/NavMeshBuilder.h"
#include "engine/NavMeshWorld.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
constexpr const char* kBuiltInAreas[] = {"Default", "Not Walkable", "Jump"};

}  // namespace

namespace detail {

namespace {

std::uint64_t Align4(std::uint64_t size) {
    return (size + 3u) & ~std::uint64_t{3};
}

// Detour trusts its tile data; check that every array it will index lies inside
// the bytes and that the indices stay within their arrays.
bool CheckTile(const std::string& data, std::string& error) {
    dtMeshHeader header{};
    if (data.size() < sizeof header) {
        error = "mesh data shorter than its header";
        return false;
    }
    std::memcpy(&header, data.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
        error = "mesh data of another Detour format";
        return false;
    }
    constexpr int kLimit = 1 << 24;
    for (int count : {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
                      header.detailVertCount, header.detailTriCount, header.bvNodeCount})
        if (count < 0 || count > kLimit) {
            error = "mesh data with impossible counts";
            return false;
        }
    if (header.offMeshConCount != 0 || header.detailMeshCount != header.polyCount) {
        error = "mesh data of an unsupported layout";
        return false;
    }
    const std::uint64_t expected =
        Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * std::uint64_t(header.vertCount)) +
        Align4(sizeof(dtPoly) * std::uint64_t(header.polyCount)) +
        Align4(sizeof(dtLink) * std::uint64_t(header.maxLinkCount)) +
        Align4(sizeof(dtPolyDetail) * std::uint64_t(header.detailMeshCount)) +
        Align4(sizeof(float) * 3 * std::uint64_t(header.detailVertCount)) +
        Align4(4 * std::uint64_t(header.detailTriCount)) + Align4(sizeof(dtBVNode) * std::uint64_t(header.bvNodeCount));
    if (expected != data.size()) {
        error = "mesh data of " + std::to_string(data.size()) + " bytes, its header describes " +
                std::to_string(expected);
        return false;
    }
    std::size_t at = Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * std::uint64_t(header.vertCount));
    std::vector<dtPoly> polys(static_cast<std::size_t>(header.polyCount));
    if (!polys.empty()) std::memcpy(polys.data(), data.data() + at, sizeof(dtPoly) * polys.size());
    at += Align4(sizeof(dtPoly) * polys.size()) + Align4(sizeof(dtLink) * std::uint64_t(header.maxLinkCount));
    std::vector<dtPolyDetail> details(static_cast<std::size_t>(header.detailMeshCount));
    if (!details.empty()) std::memcpy(details.data(), data.data() + at, sizeof(dtPolyDetail) * details.size());
    at += Align4(sizeof(dtPolyDetail) * details.size()) + Align4(sizeof(float) * 3 * std::uint64_t(header.detailVertCount));
    const auto* tris = reinterpret_cast<const unsigned char*>(data.data() + at);
    at += Align4(4 * std::uint64_t(header.detailTriCount));
    std::vector<dtBVNode> nodes(static_cast<std::size_t>(header.bvNodeCount));
    if (!nodes.empty()) std::memcpy(nodes.data(), data.data() + at, sizeof(dtBVNode) * nodes.size());

    for (std::size_t i = 0; i < polys.size(); ++i) {
        const dtPoly& poly = polys[i];
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return error = "bad polygon", false;
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= header.vertCount) return error = "polygon vertex out of range", false;
            const unsigned short neighbour = poly.neis[j];
            if ((neighbour & DT_EXT_LINK) == 0 && neighbour != 0 && neighbour > header.polyCount)
                return error = "polygon neighbour out of range", false;
        }
        const dtPolyDetail& detail = details[i];
        if (std::uint64_t(detail.vertBase) + detail.vertCount > std::uint64_t(header.detailVertCount) ||
            std::uint64_t(detail.triBase) + detail.triCount > std::uint64_t(header.detailTriCount))
            return error = "detail mesh out of range", false;
        for (unsigned t = 0; t < detail.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[4 * (detail.triBase + t) + k] >= poly.vertCount + detail.vertCount)
                    return error = "detail triangle out of range", false;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int index = nodes[i].i;
        if (index >= 0 ? index >= header.polyCount : i + static_cast<std::size_t>(-static_cast<long>(index)) > nodes.size())
            return error = "bounding tree out of range", false;
    }
    return true;
}

}  // namespace

NavMeshWorld& NavMeshWorld::Instance() {
    static NavMeshWorld world;
    return world;
}

NavMeshWorld::~NavMeshWorld() {
    Unload();
}

bool NavMeshWorld::Load(const std::string& detourData, const std::vector<std::string>& areas, float radius,
                        float height, std::string& error) {
    Unload();
    if (!CheckTile(detourData, error)) return false;
    auto* data = static_cast<unsigned char*>(dtAlloc(detourData.size(), DT_ALLOC_PERM));
    if (data == nullptr) return error = "out of memory", false;
    std::memcpy(data, detourData.data(), detourData.size());
    dtNavMesh* newMesh = dtAllocNavMesh();
    if (newMesh == nullptr || dtStatusFailed(newMesh->init(data, static_cast<int>(detourData.size()), DT_TILE_FREE_DATA))) {
        if (newMesh != nullptr)
            dtFreeNavMesh(newMesh);  // owns the data once init has taken it
        else
            dtFree(data);
        return error = "Detour refused the mesh data", false;
    }
    dtNavMeshQuery* newQuery = dtAllocNavMeshQuery();
    if (newQuery == nullptr || dtStatusFailed(newQuery->init(newMesh, kQueryNodes))) {
        dtFreeNavMeshQuery(newQuery);
        dtFreeNavMesh(newMesh);
        return error = "the mesh query could not be set up", false;
    }
    mesh = newMesh;
    query = newQuery;
    areaNames = areas;
    agentRadius = radius;
    agentHeight = height;
    ++generation;
    return true;
}

void NavMeshWorld::Unload() {
    if (mesh == nullptr && query == nullptr) return;
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    areaNames.clear();
    ++generation;
}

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
    if (mesh == nullptr || dtStatusFailed(mesh->getPolyArea(ref, &area))) return 0;
    return area;
}

}  // namespace detail

using detail::FromDetour;
using detail::NavMeshWorld;
using detail::ToDetour;

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit();
    hit.position = sourcePosition;
    hit.distance = Mathf::Infinity;
    const NavMeshWorld& world = NavMeshWorld::Instance();
    if (!world.get_isLoaded() || !(maxDistance >= 0.0f)) return false;
    const float reach = std::min(maxDistance, 1e6f);
    const float extents[3] = {reach, reach, reach};
    Vector3 nearest;
    const dtPolyRef ref = world.FindNearest(sourcePosition, extents, NavMeshWorld::Filter(areaMask), nearest);
    if (ref == 0) return false;
    const float distance = (nearest - sourcePosition).get_magnitude();
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = Vector3::up;
    hit.distance = distance;
    hit.mask = 1 << world.AreaOf(ref);
    hit.hit = true;
    return true;
}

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
    if (t == FLT_MAX) {
        hit.hit = false;
        hit.position = targetPosition;
        hit.distance = (targetPosition - start).get_magnitude();
        return false;
    }
    Vector3 stop = start + (targetPosition - start) * t;
    float height = stop.y, at[3];
    ToDetour(stop, at);
    if (visitedCount > 0 && dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], at, &height))) stop.y = height;
    hit.position = stop;
    hit.normal = FromDetour(normal);
    hit.distance = (stop - start).get_magnitude();
    return true;
}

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
