/*
 * Keeps a mesh's channels and index lists consistent by checking input before it is stored: a
 * refused list is logged and leaves the mesh as it was. The checks work from both sides. Index
 * lists are tested against the current vertex count, and a new vertex list is tested against the
 * highest index in use, so vertices have to be set before the channels and triangles that rely on
 * them. Bounds and normals are stored results: setting triangles refreshes the bounds, while
 * normals change only on request.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

template <class T>
void FitChannel(std::vector<T>& channel, std::size_t count) {
    // An empty channel means the mesh does not have it, so it stays empty instead of being filled
    // with zeros.
    if (!channel.empty()) channel.resize(count);
}

}  // namespace

const bool Mesh::registered = [] {
    TypeRegistry::Register<Mesh, Object>("engine.Mesh");
    return true;
}();

// One empty sub-mesh exists from the start, so SetTriangles(list, 0) works without a call to
// set_subMeshCount.
Mesh::Mesh() : subMeshes(1) {}

Mesh::~Mesh() = default;

std::unique_ptr<Mesh> Mesh::Copy(const Mesh& source, std::string name) {
    // The copy keeps its own isReadable, which starts out true whatever the source holds.
    auto copy = std::make_unique<Mesh>();
    copy->set_name(std::move(name));
    copy->vertices = source.vertices;
    copy->normals = source.normals;
    copy->tangents = source.tangents;
    copy->uv = source.uv;
    copy->uv2 = source.uv2;
    copy->colors = source.colors;
    copy->boneWeights = source.boneWeights;
    copy->bindposes = source.bindposes;
    copy->subMeshes = source.subMeshes;
    copy->bounds = source.bounds;
    return copy;
}

// --- vertices and channels ---------------------------------------------------

void Mesh::set_vertices(std::vector<Vector3> value) {
    // With a highest index of 5, 5 vertices are refused and 6 accepted. The size is cast to int
    // because HighestIndex is -1 without triangles: compared as unsigned, -1 would become huge and
    // every list would be refused.
    if (static_cast<int>(value.size()) <= HighestIndex()) {
        Debug::LogError("Mesh '" + get_name() + "': the " + std::to_string(value.size()) +
                            " vertices supplied are fewer than the triangles reference; the vertices are unchanged.",
                        this);
        return;
    }
    // The bounds are not touched here, so a caller that moves vertices without setting triangles
    // afterwards has to call RecalculateBounds.
    vertices = std::move(value);
    const std::size_t count = vertices.size();
    // Going from 3 to 5 vertices with 3 normals gives 5 normals, the last two zero.
    FitChannel(normals, count);
    FitChannel(tangents, count);
    FitChannel(uv, count);
    FitChannel(uv2, count);
    FitChannel(colors, count);
    FitChannel(boneWeights, count);
}

bool Mesh::RejectChannel(std::size_t count, const char* channel) const {
    // A count of 0 passes so that a setter can remove its channel.
    if (count == 0 || count == vertices.size()) return false;
    Debug::LogError("Mesh '" + get_name() + "': " + channel + " has " + std::to_string(count) +
                        " entries but the mesh has " + std::to_string(vertices.size()) +
                        " vertices; the channel is unchanged.",
                    this);
    return true;
}

void Mesh::set_normals(std::vector<Vector3> value) {
    if (!RejectChannel(value.size(), "normals")) normals = std::move(value);
}

void Mesh::set_tangents(std::vector<Vector4> value) {
    if (!RejectChannel(value.size(), "tangents")) tangents = std::move(value);
}

void Mesh::set_uv(std::vector<Vector2> value) {
    if (!RejectChannel(value.size(), "uv")) uv = std::move(value);
}

void Mesh::set_uv2(std::vector<Vector2> value) {
    if (!RejectChannel(value.size(), "uv2")) uv2 = std::move(value);
}

void Mesh::set_colors(std::vector<Color> value) {
    if (!RejectChannel(value.size(), "colors")) colors = std::move(value);
}

void Mesh::set_boneWeights(std::vector<BoneWeight> value) {
    if (!RejectChannel(value.size(), "boneWeights")) boneWeights = std::move(value);
}

// --- sub-meshes --------------------------------------------------------------

void Mesh::set_subMeshCount(int value) {
    // Checked before the cast, which would turn -1 into an enormous size. A count of 0 is
    // accepted, and then GetTriangles and SetTriangles throw for every sub-mesh number.
    if (value < 0) throw ArgumentOutOfRangeException("Mesh sub-mesh count cannot be negative: " + std::to_string(value));
    subMeshes.resize(static_cast<std::size_t>(value));
}

std::vector<int> Mesh::get_triangles() const {
    std::vector<int> all;
    for (const auto& list : subMeshes) all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Mesh::set_triangles(std::vector<int> value) {
    // The check comes before the assignment, so a refused list leaves all sub-meshes in place, not
    // just the first.
    if (RejectIndices(value)) return;
    subMeshes.assign(1, std::move(value));
    RecalculateBounds();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= get_subMeshCount())
        throw ArgumentOutOfRangeException("Mesh '" + get_name() + "' has no sub-mesh " + std::to_string(submesh) +
                                          " (it has " + std::to_string(get_subMeshCount()) + ")");
    // The reference points into the mesh's own storage. Changing the sub-mesh count or calling
    // set_triangles can leave it dangling.
    return subMeshes[static_cast<std::size_t>(submesh)];
}

void Mesh::SetTriangles(std::vector<int> value, int submesh) {
    if (submesh < 0 || submesh >= get_subMeshCount())
        throw ArgumentOutOfRangeException("Mesh '" + get_name() + "' has no sub-mesh " + std::to_string(submesh) +
                                          " (it has " + std::to_string(get_subMeshCount()) + ")");
    if (RejectIndices(value)) return;
    subMeshes[static_cast<std::size_t>(submesh)] = std::move(value);
    RecalculateBounds();
}

bool Mesh::RejectIndices(const std::vector<int>& indices) const {
    // 7 indices leave a remainder of 1 and are refused. An empty list passes both checks, which is
    // how a sub-mesh is emptied.
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh '" + get_name() + "': " + std::to_string(indices.size()) +
                            " triangle indices are not a multiple of 3; the triangles are unchanged.",
                        this);
        return true;
    }
    const int vertexCount = get_vertexCount();
    const auto outside = std::find_if(indices.begin(), indices.end(), [vertexCount](int index) {
        return index < 0 || index >= vertexCount;
    });
    if (outside != indices.end()) {
        Debug::LogError("Mesh '" + get_name() + "': triangle index " + std::to_string(*outside) +
                            " is outside the " + std::to_string(vertices.size()) +
                            " vertices; the triangles are unchanged.",
                        this);
        return true;
    }
    return false;
}

int Mesh::HighestIndex() const {
    // Stays at -1 when no list holds an index, so set_vertices then accepts any count, even 0.
    int highest = -1;
    for (const auto& list : subMeshes)
        for (int index : list) highest = std::max(highest, index);
    return highest;
}

// --- derived data ------------------------------------------------------------

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero, which would stretch the box to the origin.
    // Vertices at x = 2 and x = 5 give 2 to 5, not 0 to 5. Vertices that no triangle uses count
    // too.
    Vector3 min = vertices.front(), max = vertices.front();
    for (const Vector3& vertex : vertices) {
        min = Vector3::Min(min, vertex);
        max = Vector3::Max(max, vertex);
    }
    bounds.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices.size(), Vector3::zero);
    for (const auto& list : subMeshes) {
        // Written as k + 2 < size because size - 2 would wrap around for an empty list, the size
        // being unsigned.
        for (std::size_t k = 0; k + 2 < list.size(); k += 3) {
            const int i0 = list[k], i1 = list[k + 1], i2 = list[k + 2];
            const Vector3& p0 = vertices[static_cast<std::size_t>(i0)];
            // The cross product's length is twice the area: the weighting comes for free.
            const Vector3 face = Vector3::Cross(vertices[static_cast<std::size_t>(i1)] - p0,
                                                vertices[static_cast<std::size_t>(i2)] - p0);
            // A right triangle with legs 3 and 4 adds a vector of length 12, one with legs 1 and 1
            // a vector of length 1, so the large face dominates. Sums are kept per index: two
            // vertices at the same position keep separate normals, and an edge between them stays
            // hard.
            for (int index : {i0, i1, i2}) sums[static_cast<std::size_t>(index)] += face;
        }
    }
    // Not get_normalized(): it zeroes lengths below 1e-5, which small triangles reach.
    for (Vector3& sum : sums) {
        const float length = sum.get_magnitude();
        // The length is 0 for unused vertices, for triangles without area and where opposite faces
        // cancel out. Dividing by it would store NaN.
        sum = length > 0.0f ? sum / length : Vector3::zero;
    }
    normals = std::move(sums);
}

void Mesh::Clear(bool keepVertexLayout) {
    // Cleared directly, since set_vertices would refuse an empty list while the sub-meshes still
    // hold indices.
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    boneWeights.clear();
    if (keepVertexLayout) {
        for (auto& list : subMeshes) list.clear();
    } else {
        subMeshes.assign(1, {});
    }
    bounds = Bounds();
}

std::int64_t Mesh::GetRuntimeMemorySize() const {
    // Counts capacity, not size, so storage reserved but unused is included. The sizeof operand is
    // never evaluated, so list[0] is fine on an empty list.
    auto bytes = [](const auto& list) { return list.capacity() * sizeof(list[0]); };
    std::size_t total = sizeof(Mesh) + get_name().capacity() + bytes(vertices) + bytes(normals) + bytes(tangents) +
                        bytes(uv) + bytes(uv2) + bytes(colors) + bytes(boneWeights) + bytes(bindposes) +
                        bytes(subMeshes);
    // bytes(subMeshes) covered only the inner vector objects; their index storage is added here.
    for (const std::vector<int>& indices : subMeshes) total += bytes(indices);
    return static_cast<std::int64_t>(total);
}

}  // namespace engine
