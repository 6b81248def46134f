/*
 * Turns a scene's colliders into a Detour tile-cache navigation mesh and stores it in a
 * checksummed file beside the scene. Gathering walks the object tree and flattens box and mesh
 * colliders into one world-space triangle list with an area per triangle. Baking cuts that list
 * into square tiles, runs Recast on each and packs the compressed layers into a string. The same
 * source is also hashed: the baking path writes the hash into the file, and the loading path
 * gathers the live objects again and passes their hash along with the file name. Anything that
 * changes what is gathered or hashed therefore affects both paths.
 */
#include "engine/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/AssetBundleFormat.h"
#include "engine/AtomicFile.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshSettings.h"
#include "engine/NavMeshTiles.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'M', 'N', 'A', 'V'};
// Detour keeps the admitted areas in 16 polygon flag bits.
constexpr int kMaxAreas = 16;
// Must stay equal to the position of "Not Walkable" in AreaIndex's built-in list, since Bake
// compares triangle areas with it.
constexpr int kNotWalkable = 1;
// Cells along a tile's side: what a carving obstacle rebuilds at least.
constexpr int kTileCells = 48;
constexpr float kMaxSimplificationError = 1.3f;

// --- hashing -------------------------------------------------------------------

struct Fnv64 {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // Xor before multiply is the FNV-1a order; swapping the two steps would change every
            // hash already stored in a file.
            value ^= bytes[i];
            value *= 0x100000001b3ull;
        }
    }
    // Hashes the value's bytes as they lie in memory, so T has to be a plain type without padding
    // or pointers.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// --- gathering -----------------------------------------------------------------

int AreaIndex(const NavMeshSource& source, const std::string& name) {
    // The built-in names take indices 0 to 2 and the scene's own names follow from 3, so the
    // second entry of areaNames is area 4. A built-in name wins over an equal one in areaNames,
    // and an unknown name falls back to area 0.
    static const char* const builtIn[] = {"Default", "Not Walkable", "Jump"};
    for (int i = 0; i < 3; ++i)
        if (name == builtIn[i]) return i;
    for (std::size_t i = 0; i < source.areaNames.size(); ++i)
        if (source.areaNames[i] == name) return static_cast<int>(i) + 3;
    return 0;
}

// Appends three fresh vertices per triangle and shares none, so areas gets exactly one entry for
// every three indices. Bake relies on that pairing when it looks up the area of triangle t.
void AddTriangle(NavMeshSource& source, const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    const int base = static_cast<int>(source.vertices.size() / 3);
    for (const Vector3* v : {&a, &b, &c}) source.vertices.insert(source.vertices.end(), {v->x, v->y, v->z});
    source.triangles.insert(source.triangles.end(), {base, base + 1, base + 2});
    source.areas.push_back(static_cast<std::uint8_t>(area));
}

void AddBox(NavMeshSource& source, const BoxCollider& box, int area) {
    const Matrix4x4& matrix = box.get_transform()->get_localToWorldMatrix();
    const Vector3 half = box.get_size() * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 (binary 101) is
        // +x, -y, +z. The face table below depends on this numbering.
        const Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corner[i] = matrix.MultiplyPoint3x4(box.get_center() + local);
    }
    const Vector3 center = matrix.MultiplyPoint3x4(box.get_center());
    // Two triangles per face, each wound so that its normal points out of the box.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : faces) {
        for (const auto& tri : {std::array<int, 3>{face[0], face[1], face[2]}, std::array<int, 3>{face[0], face[2], face[3]}}) {
            Vector3 a = corner[tri[0]], b = corner[tri[1]], c = corner[tri[2]];
            // The face table already winds outward for an unmirrored box. A mirroring transform
            // flips it, which shows as a normal pointing back towards the centre, and swapping two
            // corners restores it. Bake reads the winding to tell floors from ceilings, so a
            // flipped top face would not count as walkable.
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f - center) < 0.0f) std::swap(b, c);
            AddTriangle(source, a, b, c, area);
        }
    }
}

void AddMesh(NavMeshSource& source, const MeshCollider& collider, int area) {
    const Mesh* mesh = collider.get_sharedMesh();
    if (mesh == nullptr) return;
    const Matrix4x4& matrix = collider.get_transform()->get_localToWorldMatrix();
    // A negative determinant means the transform mirrors, which reverses every triangle's winding.
    // Swapping b and c below turns it back, so that floors keep their upward normals.
    const bool mirrored = matrix.get_determinant() < 0.0f;
    const auto& vertices = mesh->get_vertices();
    const std::vector<int> triangles = mesh->get_triangles();
    // The bound i + 2 leaves out an incomplete triple at the end of the index list.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int i0 = triangles[i], i1 = triangles[i + 1], i2 = triangles[i + 2];
        const auto count = static_cast<int>(vertices.size());
        // A triangle with an index outside the vertex list is skipped alone; the rest of the mesh
        // is still gathered.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        const Vector3 a = matrix.MultiplyPoint3x4(vertices[i0]);
        const Vector3 b = matrix.MultiplyPoint3x4(vertices[i1]);
        const Vector3 c = matrix.MultiplyPoint3x4(vertices[i2]);
        if (mirrored)
            AddTriangle(source, a, c, b, area);
        else
            AddTriangle(source, a, b, c, area);
    }
}

// Walks the subtree depth first. An area mark replaces the inherited area for this object and its
// descendants; as area is passed by value, siblings are unaffected. The layer mask filters only
// this object's own colliders, so children on a walkable layer still count below a parent that is
// not on one. An inactive child drops out with its whole subtree.
void GatherObject(const GameObject& object, int area, NavMeshSource& source) {
    if (const auto* mark = object.GetComponent<NavMeshArea>()) area = AreaIndex(source, mark->area);
    if ((source.walkableLayers & (1 << object.get_layer())) != 0) {
        for (const Collider* collider : object.GetComponents<Collider>()) {
            if (!collider->get_enabled() || collider->get_isTrigger()) continue;
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
                AddBox(source, *box, area);
            else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider))
                AddMesh(source, *mesh, area);
        }
    }
    const Transform* transform = object.get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) {
        const GameObject& child = *transform->GetChild(i)->get_gameObject();
        if (child.get_activeSelf()) GatherObject(child, area, source);
    }
}

// Depth-first search that tests an object before its children and returns the first settings
// found. Active state is not considered, so settings on an inactive object count as well.
const NavMeshSettings* FindSettings(const GameObject& object) {
    if (const auto* settings = object.GetComponent<NavMeshSettings>()) return settings;
    const Transform* transform = object.get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i)
        if (const auto* settings = FindSettings(*transform->GetChild(i)->get_gameObject())) return settings;
    return nullptr;
}

}  // namespace

// Feeds every field that Gather fills, in a fixed order; reordering the fields changes the result
// for unchanged scenes.
std::uint64_t NavMeshSource::Hash() const {
    Fnv64 hash;
    for (float value : {agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight}) hash.Value(value);
    hash.Value(walkableLayers);
    hash.Value(areaNames.size());
    for (const std::string& name : areaNames) {
        // The length goes in before the characters so that the names "ab", "c" and "a", "bc" hash
        // differently.
        hash.Value(name.size());
        hash.Bytes(name.data(), name.size());
    }
    hash.Value(vertices.size());
    hash.Bytes(vertices.data(), vertices.size() * sizeof(float));
    hash.Value(triangles.size());
    hash.Bytes(triangles.data(), triangles.size() * sizeof(int));
    hash.Bytes(areas.data(), areas.size());
    return hash.value;
}

// Returns false, with source back at its defaults, when no root or descendant carries settings.
// rootActive runs parallel to roots: a root without an entry there counts as inactive and adds no
// geometry, though its settings can still be used.
bool NavMeshBuilder::Gather(const std::vector<GameObject*>& roots, const std::vector<bool>& rootActive,
                            NavMeshSource& source) {
    source = NavMeshSource();
    const NavMeshSettings* settings = nullptr;
    for (std::size_t i = 0; i < roots.size() && settings == nullptr; ++i) settings = FindSettings(*roots[i]);
    if (settings == nullptr) return false;
    source.agentRadius = settings->agentRadius;
    source.agentHeight = settings->agentHeight;
    source.agentClimb = settings->agentClimb;
    source.agentSlope = settings->agentSlope;
    source.cellSize = settings->cellSize;
    source.cellHeight = settings->cellHeight;
    source.walkableLayers = settings->walkableLayers;
    source.areaNames = settings->areaNames;
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (i < rootActive.size() && rootActive[i]) GatherObject(*roots[i], 0, source);
    return true;
}

// Returns the encoded tiles, or an empty string with error set; BakeScene tells failure by the
// empty string.
std::string NavMeshBuilder::Bake(const NavMeshSource& source, std::string& error) {
    error.clear();
    if (source.triangles.empty()) {
        error = "no walkable geometry";
        return {};
    }
    // Three areas are built in, so 13 names of the scene's own still fit (13 + 3 = 16) and a 14th
    // is refused.
    if (source.areaNames.size() + 3 > kMaxAreas) {
        error = "more than " + std::to_string(kMaxAreas) + " areas";
        return {};
    }
    // The negated form !(x > 0) also rejects NaN, which a plain x <= 0 would let through.
    if (!(source.cellSize > 0.0f) || !(source.cellHeight > 0.0f) || !(source.agentHeight > 0.0f) ||
        source.agentRadius < 0.0f || source.agentClimb < 0.0f) {
        error = "cell sizes and agent height must be positive, agent radius and climb not negative";
        return {};
    }

    const int vertexCount = static_cast<int>(source.vertices.size() / 3);
    const int triangleCount = source.get_triangleCount();
    float bmin[3], bmax[3];
    rcCalcBounds(source.vertices.data(), vertexCount, bmin, bmax);
    int gridWidth = 0, gridDepth = 0;
    rcCalcGridSize(bmin, bmax, source.cellSize, &gridWidth, &gridDepth);

    detail::NavTileData tiles;
    detail::NavTileLayout& layout = tiles.layout;
    rcVcopy(layout.origin, bmin);
    layout.cellSize = source.cellSize;
    layout.cellHeight = source.cellHeight;
    layout.tileCells = kTileCells;
    // Rounds up to whole tiles: 100 cells give (100 + 47) / 48 = 3. The minimum of 1 keeps a level
    // with no extent along an axis from having zero tiles.
    layout.tilesX = std::max(1, (gridWidth + kTileCells - 1) / kTileCells);
    layout.tilesZ = std::max(1, (gridDepth + kTileCells - 1) / kTileCells);
    layout.walkableHeight = source.agentHeight;
    layout.walkableRadius = source.agentRadius;
    layout.walkableClimb = source.agentClimb;
    layout.maxSimplificationError = kMaxSimplificationError;
    // The product is taken in long long because two large tile counts could overflow an int before
    // the comparison.
    if (static_cast<long long>(layout.tilesX) * layout.tilesZ > detail::kMaxTiles) {
        error = "the level is too large for its cell size";
        return {};
    }

    rcConfig config{};
    config.cs = source.cellSize;
    config.ch = source.cellHeight;
    config.walkableSlopeAngle = source.agentSlope;
    // Both roundings err towards the stricter side. With cells 0.3 high, an agent 2.0 tall needs
    // ceil(6.67) = 7 free cells, and a climb of 0.4 allows floor(1.33) = 1 cell.
    config.walkableHeight = static_cast<int>(std::ceil(source.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(source.agentClimb / config.ch));
    // To the nearest cell: the layers' contours lie up to a cell further in on their far sides.
    config.walkableRadius = static_cast<int>(std::lround(source.agentRadius / config.cs));
    config.tileSize = kTileCells;
    config.borderSize = config.walkableRadius + 3;
    // The grid covers the tile and its border on both sides: a radius of 2 cells gives a border of
    // 5 and a width of 48 + 10 = 58.
    config.width = config.tileSize + 2 * config.borderSize;
    config.height = config.tileSize + 2 * config.borderSize;

    // Areas: Recast's 0 is "not walkable"; area a is kept as a + 1. Too steep a
    // face is not walkable, whatever its area.
    const float walkableY = std::cos(source.agentSlope / 180.0f * 3.14159265f);
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    for (int t = 0; t < triangleCount; ++t) {
        const int area = source.areas[static_cast<std::size_t>(t)];
        // The triangle keeps RC_NULL_AREA but is still rasterized below, so it goes on blocking
        // the space it fills.
        if (area == kNotWalkable) continue;
        const float* a = &source.vertices[3 * static_cast<std::size_t>(source.triangles[3 * t])];
        const float* b = &source.vertices[3 * static_cast<std::size_t>(source.triangles[3 * t + 1])];
        const float* c = &source.vertices[3 * static_cast<std::size_t>(source.triangles[3 * t + 2])];
        const Vector3 normal =
            Vector3::Cross(Vector3(b[0] - a[0], b[1] - a[1], b[2] - a[2]), Vector3(c[0] - a[0], c[1] - a[1], c[2] - a[2]))
                .get_normalized();
        // A unit normal's y is the cosine of the face's tilt, so a larger y means a flatter face.
        // With a limit of 45 degrees (about 0.707), a 30 degree face (0.866) passes; a downward
        // face has a negative y and fails.
        if (normal.y > walkableY) areas[static_cast<std::size_t>(t)] = static_cast<unsigned char>(area + 1);
    }

    // False turns off Recast's logging and timers; failures are reported through error instead.
    rcContext context(false);
    auto fail = [&error](const char* what) {
        error = what;
        return std::string();
    };
    detail::NavLayerCompressor compressor;
    const float tileWorld = layout.TileWorldSize();
    const float border = static_cast<float>(config.borderSize) * config.cs;
    for (int tz = 0; tz < layout.tilesZ; ++tz) {
        for (int tx = 0; tx < layout.tilesX; ++tx) {
            // The tile with a border wide enough for erosion and the edges to agree with its neighbours.
            rcVcopy(config.bmin, bmin);
            rcVcopy(config.bmax, bmax);
            config.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld - border;
            config.bmin[2] = bmin[2] + static_cast<float>(tz) * tileWorld - border;
            config.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
            config.bmax[2] = bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

            // Recast's objects are held with their own free functions, so that each early return
            // in the loop releases them.
            std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
            if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                               config.bmax, config.cs, config.ch))
                return fail("the height field could not be made");
            if (!rcRasterizeTriangles(&context, source.vertices.data(), vertexCount, source.triangles.data(),
                                      areas.data(), triangleCount, *solid, config.walkableClimb))
                return fail("the triangles could not be rasterized");
            // The order matters: this filter can make low obstacles walkable again, so the ledge
            // and headroom filters have to run after it to have the last word.
            rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
            rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

            std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> compact(
                rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
            if (!compact ||
                !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
                return fail("the compact height field could not be made");
            // The compact field replaces the solid one from here on; freeing it now keeps the two
            // from taking up memory through the remaining steps.
            solid.reset();
            // Pulls the walkable area back from walls and edges by the agent's radius, so that the
            // agent can later be treated as a point. It must come before the layers are built,
            // since they copy the eroded areas.
            if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return fail("erosion failed");
            std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> layers(
                rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
            if (!layers || !rcBuildHeightfieldLayers(&context, *compact, config.borderSize, config.walkableHeight,
                                                     *layers))
                return fail("the tile layers could not be made");
            // A tile without walkable ground yields no layers and adds nothing. Layers past the
            // per-tile limit are left out.
            for (int i = 0; i < std::min(layers->nlayers, detail::kMaxLayersPerTile); ++i) {
                const rcHeightfieldLayer& layer = layers->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                // The tile cache's grid is two-dimensional, so its y is the world's z; the same
                // holds for miny and maxy below.
                header.ty = tz;
                header.tlayer = i;
                rcVcopy(header.bmin, layer.bmin);
                rcVcopy(header.bmax, layer.bmax);
                // Recast strips the border from its layers, so their sides are 48 cells and fit a
                // byte. A much larger kTileCells would no longer fit.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int size = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                         &data, &size)))
                    return fail("a tile layer could not be compressed");
                // The string takes a copy, because the buffer was allocated by Detour and has to
                // go back through dtFree.
                tiles.layers.emplace_back(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
                dtFree(data);
            }
        }
    }
    if (tiles.layers.empty()) return fail("no walkable polygon");
    return detail::EncodeTiles(tiles);
}

using detail::PutF32;
using detail::PutU32;
using detail::PutU64;

// Writes magic, version, hash and checksum, then the body. DecodeFile reads the fields in exactly
// this order, so a change here needs the same change there and a new FileVersion. The checksum
// covers the body alone, not the header before it.
std::string NavMeshBuilder::EncodeFile(const NavMeshFileContents& contents) {
    std::string body;
    PutF32(body, contents.agentRadius);
    PutF32(body, contents.agentHeight);
    PutU32(body, static_cast<std::uint32_t>(contents.areaNames.size()));
    for (const std::string& name : contents.areaNames) {
        PutU32(body, static_cast<std::uint32_t>(name.size()));
        body += name;
    }
    PutU32(body, static_cast<std::uint32_t>(contents.detourData.size()));
    body += contents.detourData;

    std::string file(kMagic, sizeof kMagic);
    PutU32(file, FileVersion);
    PutU64(file, contents.hash);
    PutU32(file, AssetBundleFormat::Crc32(body));
    return file + body;
}

// Reads what EncodeFile wrote and returns false with a reason in error. Go by the return value
// rather than by contents, which can already hold the header's hash after a failure.
bool NavMeshBuilder::DecodeFile(std::string_view bytes, NavMeshFileContents& contents, std::string& error) {
    contents = NavMeshFileContents();
    detail::ByteReader reader{bytes};
    const std::string_view magic = reader.Bytes(sizeof kMagic);
    if (!reader.ok || magic != std::string_view(kMagic, sizeof kMagic)) {
        error = "not a navigation file";
        return false;
    }
    const std::uint32_t version = reader.U32();
    // With reader.ok tested first, a file that ends inside the version is reported as a truncated
    // header, not as a wrong version.
    if (reader.ok && version != FileVersion) {
        error = "format version " + std::to_string(version) + ", expected " + std::to_string(FileVersion);
        return false;
    }
    contents.hash = reader.Unsigned(8);
    const std::uint32_t crc = reader.U32();
    if (!reader.ok) {
        error = "truncated header";
        return false;
    }
    // reader.at now stands just past the header, so this covers the whole body. Checking before
    // parsing keeps damaged lengths from being read as real ones.
    if (AssetBundleFormat::Crc32(bytes.substr(reader.at)) != crc) {
        error = "damaged (checksum mismatch)";
        return false;
    }
    contents.agentRadius = reader.F32();
    contents.agentHeight = reader.F32();
    const std::uint32_t areaCount = reader.U32();
    // Clearing ok makes an impossible count end like a truncated file: the loop does not run and
    // the final check fails.
    if (reader.ok && areaCount > kMaxAreas) reader.ok = false;
    for (std::uint32_t i = 0; reader.ok && i < areaCount; ++i) {
        const std::uint32_t length = reader.U32();
        contents.areaNames.emplace_back(reader.Bytes(length));
    }
    const std::uint32_t size = reader.U32();
    contents.detourData = std::string(reader.Bytes(size));
    // The body has to end exactly with the mesh data; both missing and surplus bytes are refused,
    // and the partly filled contents are cleared.
    if (!reader.ok || reader.at != bytes.size()) {
        error = reader.ok ? "bytes after the mesh data" : "truncated";
        contents = NavMeshFileContents();
        return false;
    }
    return true;
}

// Builds the scene's objects just for gathering and destroys them before returning. That works
// because source holds copies of the geometry and settings, not pointers to the objects. The
// active flags come from the document's records and are matched to the roots by position.
bool NavMeshBuilder::GatherScene(const std::string& sceneFile, NavMeshSource& source) {
    const SceneDocument document = SceneDocument::Load(sceneFile);
    const std::vector<GameObject*> roots = SceneBuilder::Build(document, false);
    std::vector<bool> rootActive;
    for (const GameObjectRecord& record : document.objects) rootActive.push_back(record.active);
    const bool found = Gather(roots, rootActive, source);
    for (GameObject* root : roots) Object::DestroyImmediate(root);
    return found;
}

bool NavMeshBuilder::BakeScene(const std::string& sceneFile, const std::string& outFile, std::string& error) {
    NavMeshSource source;
    if (!GatherScene(sceneFile, source)) {
        error = "the scene carries no NavMeshSettings";
        return false;
    }
    NavMeshFileContents contents;
    contents.detourData = Bake(source, error);
    if (contents.detourData.empty()) return false;
    // The hash comes from the very source that was baked, so it describes the geometry inside the
    // file.
    contents.hash = source.Hash();
    contents.agentRadius = source.agentRadius;
    contents.agentHeight = source.agentHeight;
    contents.areaNames = source.areaNames;
    // An empty outFile selects the path that LoadForScene will look for; a file written elsewhere
    // is not found by it.
    AtomicFile::Write(outFile.empty() ? FileForScene(sceneFile) : outFile, EncodeFile(contents));
    return true;
}

void NavMeshBuilder::LoadForScene(const std::string& sceneFile, const std::vector<GameObject*>& roots,
                                  const std::vector<bool>& rootActive) {
    // Unloading comes first so that a scene without settings does not keep the previous scene's
    // mesh.
    NavMesh::Unload();
    NavMeshSource source;
    if (!Gather(roots, rootActive, source)) return;
    (void)NavMesh::LoadFile(FileForScene(sceneFile), source.Hash());
}

// Swaps a final ".json" for ".navmesh" and otherwise appends it: "a.json" becomes "a.navmesh",
// "a.txt" becomes "a.txt.navmesh". The match is case-sensitive, and the size test keeps the
// subtraction from wrapping on short paths.
std::string NavMeshBuilder::FileForScene(const std::string& scenePath) {
    constexpr std::string_view extension = ".json";
    if (scenePath.size() >= extension.size() &&
        scenePath.compare(scenePath.size() - extension.size(), extension.size(), extension) == 0)
        return scenePath.substr(0, scenePath.size() - extension.size()) + ".navmesh";
    return scenePath + ".navmesh";
}

}  // namespace engine
