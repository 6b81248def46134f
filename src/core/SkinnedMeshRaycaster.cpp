/*
 * Bakes the current pose of a skinned mesh and answers ray, nearest-vertex and bone queries on it.
 * The ray and vertex queries bake first, move their input into mesh space, scan the whole mesh and
 * carry the resulting point back to the world. The triangle lists cached by the first bake are
 * shared by the ray query and the bone lookup, so a hit's sub-mesh and triangle indices can be
 * passed on to FillBoneWeights. That lookup does not bake, so a bake must have come before it.
 */
#include "core/SkinnedMeshRaycaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Exceptions.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::BoneWeight;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kParallel = 1e-8f;

// Bounds-checked read whose exception names the list at fault. The size is made signed before
// subtracting, so an empty list reports "0..-1" instead of a huge number.
template <class T>
const T& At(const std::vector<T>& list, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw engine::IndexOutOfRangeException(std::string("SkinnedMeshRaycaster: ") + what + " index " +
                                               std::to_string(index) + " is outside 0.." +
                                               std::to_string(static_cast<long>(list.size()) - 1));
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

const bool SkinnedMeshRaycaster::registered = [] {
    engine::TypeRegistry::Register<SkinnedMeshRaycaster, engine::MonoBehaviour>("SkinnedMeshRaycaster")
        .Field("cullBackFaces", &SkinnedMeshRaycaster::cullBackFaces);
    return true;
}();

void SkinnedMeshRaycaster::Initialise() {
    // Without such a component the reference stays null: Bake does nothing and the queries take
    // their early returns.
    renderer = GetComponent<engine::SkinnedMeshRenderer>();
}

Matrix4x4 SkinnedMeshRaycaster::MeshToWorld() const {
    const engine::Transform& transform = *get_transform();
    // With unit scale the matrix only rotates and moves. Lengths are therefore equal in mesh and
    // world space, and distances compared in mesh space give the same order as in the world.
    return Matrix4x4::TRS(transform.get_position(), transform.get_rotation(), Vector3::one);
}

// --- baking ------------------------------------------------------------------

void SkinnedMeshRaycaster::Bake() {
    engine::SkinnedMeshRenderer* source = renderer.get();
    // No mesh is created in this case, which is why the queries test the renderer before they use
    // bakedMesh.
    if (source == nullptr) return;
    const int frame = engine::Time::get_frameCount();
    if (frame == lastBakeFrame && bakedMesh != nullptr) return;
    // Later bakes refill the same mesh object but leave subMeshCount and triangleLists as the
    // first bake set them.
    if (bakedMesh != nullptr) {
        source->BakeMesh(*bakedMesh);
        lastBakeFrame = frame;
        return;
    }
    bakedMesh = std::make_unique<engine::Mesh>();
    bakedMesh->set_name(get_name() + " (baked)");
    source->BakeMesh(*bakedMesh);
    subMeshCount = bakedMesh->get_subMeshCount();
    triangleLists.clear();
    for (int s = 0; s < subMeshCount; ++s) triangleLists.push_back(bakedMesh->GetTriangles(s));
    lastBakeFrame = frame;
}

// --- queries -----------------------------------------------------------------

Vector3 SkinnedMeshRaycaster::GetClosestVertex(const Vector3& worldPoint) {
    if (renderer == nullptr) return get_transform()->get_position();
    Bake();
    const auto& vertices = bakedMesh->get_vertices();
    const Matrix4x4 toWorld = MeshToWorld();
    // Moving the one point into mesh space saves transforming every vertex.
    const Vector3 local = toWorld.get_inverse().MultiplyPoint3x4(worldPoint);
    const float far = std::numeric_limits<float>::max();
    float best = far;
    Vector3 bestVertex(far, far, far);
    for (const Vector3& vertex : vertices) {
        const float distance = Vector3::Distance(vertex, local);
        // Strictly less, so the first of several equally near vertices wins.
        if (distance < best) {
            best = distance;
            bestVertex = vertex;
        }
    }
    return toWorld.MultiplyPoint3x4(bestVertex);
}

bool SkinnedMeshRaycaster::Raycast(const engine::Ray& ray, std::vector<MeshHit>* hits, bool nearestOnly) {
    if (renderer == nullptr) return false;
    if (hits == nullptr)
        throw engine::NullReferenceException("SkinnedMeshRaycaster::Raycast on '" + get_name() + "' needs a hit list");
    Bake();
    const Matrix4x4 toWorld = MeshToWorld();
    const Matrix4x4 toMesh = toWorld.get_inverse();
    const Vector3 o = toMesh.MultiplyPoint3x4(ray.get_origin());
    const Vector3 d = toMesh.MultiplyVector(ray.get_direction());
    const auto& vertices = bakedMesh->get_vertices();
    const auto& uvs = bakedMesh->get_uv();
    // Marks where this call's hits begin; earlier entries in the list are neither counted nor
    // removed.
    const std::size_t firstNew = hits->size();
    float best = std::numeric_limits<float>::max();

    for (int s = 0; s < subMeshCount; ++s) {
        const std::vector<int>& list = triangleLists[static_cast<std::size_t>(s)];
        // Written as k + 2 < size so that an empty list cannot underflow, and one or two leftover
        // indices are ignored.
        for (std::size_t k = 0; k + 2 < list.size(); k += 3) {
            const auto i0 = static_cast<std::size_t>(list[k]);
            const auto i1 = static_cast<std::size_t>(list[k + 1]);
            const auto i2 = static_cast<std::size_t>(list[k + 2]);
            // The lists were cached at the first bake; a later mesh may be smaller.
            if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
            const Vector3& p0 = vertices[i0];
            const Vector3 e1 = vertices[i1] - p0;
            const Vector3 e2 = vertices[i2] - p0;
            const Vector3 n = Vector3::Cross(e1, e2);
            // A triangle without area has no plane, and it would also make the denominator below
            // zero.
            if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) continue;
            const float den = Vector3::Dot(d, n);
            // A positive den means the ray travels along the normal and so reaches the triangle
            // from behind.
            if (cullBackFaces && den > 0.0f) continue;
            const float num = Vector3::Dot(o - p0, n);
            // A nearly parallel ray is dropped unless its origin lies exactly in the plane. In
            // that case t is 0, or not a number when den is 0 as well, and the next test rejects
            // the latter.
            if (std::fabs(den) < kParallel && num != 0.0f) continue;
            // Solves Dot(o + d * t - p0, n) = 0. With the origin 2 above the plane, a unit normal
            // up and d pointing straight down, num is 2, den is -1 and t is 2.
            const float t = -num / den;
            if (!(t >= 0.0f)) continue;  // behind the origin, or not a number
            const Vector3 p = o + d * t;
            const float dist2 = (p - o).get_sqrMagnitude();
            // Skips the inside test for triangles no nearer than the best hit; on a tie the
            // earlier triangle stays.
            if (nearestOnly && !(dist2 < best)) continue;

            // Solves p = p0 + a * e1 + b * e2 for a and b; the point is inside when neither is
            // negative and their sum is at most 1. With perpendicular unit edges and w = 0.25 * e1
            // + 0.5 * e2, wu is 0.25, wv 0.5 and the denominator -1, giving a = 0.25 and b = 0.5.
            const float uu = Vector3::Dot(e1, e1), uv = Vector3::Dot(e1, e2), vv = Vector3::Dot(e2, e2);
            const Vector3 w = p - p0;
            const float wu = Vector3::Dot(w, e1), wv = Vector3::Dot(w, e2);
            const float denominator = uv * uv - uu * vv;
            const float a = (uv * wv - vv * wu) / denominator;
            if (!(a >= 0.0f && a <= 1.0f)) continue;
            const float b = (uv * wu - uu * wv) / denominator;
            if (!(b >= 0.0f && a + b <= 1.0f)) continue;

            // Updated only after the inside test, so a plane crossing outside its triangle cannot
            // hide a farther real hit.
            best = dist2;
            MeshHit hit;
            hit.point = toWorld.MultiplyPoint3x4(p);
            hit.distance = Vector3::Distance(hit.point, ray.get_origin());
            hit.normal = n;
            // A mesh without texture coordinates reports (0, 0).
            if (i0 < uvs.size() && i1 < uvs.size() && i2 < uvs.size())
                hit.uv = uvs[i0] + (uvs[i1] - uvs[i0]) * a + (uvs[i2] - uvs[i0]) * b;
            hit.subMeshIndex = s;
            // The index counts triangles within the sub-mesh: k = 6 gives 2. FillBoneWeights
            // multiplies by 3 to get back to the corners.
            hit.triangleIndex = static_cast<int>(k / 3);
            hits->push_back(hit);
        }
    }

    const std::size_t added = hits->size() - firstNew;
    if (added == 0) return false;
    // In nearest mode each accepted hit was nearer than the one before: the last is the nearest.
    if (nearestOnly && added > 1)
        hits->erase(hits->begin() + static_cast<std::ptrdiff_t>(firstNew), hits->end() - 1);
    return true;
}

bool SkinnedMeshRaycaster::RaycastNearest(const engine::Ray& ray, MeshHit& hit) {
    std::vector<MeshHit> hits;
    // Nearest mode leaves at most one entry in the fresh list, so the front is the answer.
    Raycast(ray, &hits, true);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

// --- bone weights ------------------------------------------------------------

int SkinnedMeshRaycaster::CompareWeights(const WeightEntry& a, const WeightEntry& b) {
    if (a.weight > b.weight) return -1;
    if (a.weight < b.weight) return 1;
    return 0;
}

void SkinnedMeshRaycaster::FillBoneWeights(int subMesh, int triangle, const std::vector<BoneWeight>* weights,
                                           MeshHit& hit) const {
    if (subMesh < 0 || triangle < 0 || weights == nullptr) return;
    const std::vector<int>& list = At(triangleLists, subMesh, "sub-mesh");
    // Three corners with four influences each give at most 12 different bones, so the table cannot
    // overflow.
    std::array<WeightEntry, 12> table{};
    std::size_t used = 0;
    for (int corner = 0; corner < 3; ++corner) {
        // At throws on a bad index before anything in hit is written, so a failed call leaves hit
        // as it was.
        const int vertex = At(list, 3 * triangle + corner, "triangle list");
        const BoneWeight& record = At(*weights, vertex, "bone weight");
        const std::array<WeightEntry, 4> pairs{{{record.boneIndex0, record.weight0},
                                                {record.boneIndex1, record.weight1},
                                                {record.boneIndex2, record.weight2},
                                                {record.boneIndex3, record.weight3}}};
        // Sums the weights per bone over the corners. If bone 3 has 1, 0.5 and 0.5 and bone 7 has
        // 0, 0.5 and 0.5, the table holds 2 and 1.
        for (const WeightEntry& pair : pairs) {
            // Only filled entries match: the free ones also read -1.
            const auto match = std::find_if(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(used),
                                            [&pair](const WeightEntry& entry) { return entry.boneIndex == pair.boneIndex; });
            if (match != table.begin() + static_cast<std::ptrdiff_t>(used))
                match->weight += pair.weight;
            else
                table[used++] = pair;
        }
    }
    // Stable, so that equal weights keep their first-seen order from run to run.
    std::stable_sort(table.begin(), table.end(),
                     [](const WeightEntry& a, const WeightEntry& b) { return CompareWeights(a, b) < 0; });

    // The heaviest bone comes first after the sort. Its index is kept even when the renderer has
    // no bone for it; hit.bone is then null.
    hit.boneIndex = table[0].boneIndex;
    const engine::SkinnedMeshRenderer* source = renderer.get();
    const engine::Transform* bone = nullptr;
    if (source != nullptr && hit.boneIndex >= 0 &&
        static_cast<std::size_t>(hit.boneIndex) < source->get_bones().size())
        bone = source->get_bones()[static_cast<std::size_t>(hit.boneIndex)].get();
    hit.bone = bone != nullptr ? bone->get_gameObject() : nullptr;

    float total = 0.0f;
    // Only the four heaviest bones are kept, rescaled to sum to 1: 1, 0.5, 0.25 and 0.25 total 2
    // and become 0.5, 0.25, 0.125 and 0.125.
    for (std::size_t i = 0; i < 4; ++i)
        if (table[i].boneIndex != -1) total += table[i].weight;
    // Avoids dividing by zero. hit.boneWeight keeps its old value, while hit.boneIndex and
    // hit.bone have already been set.
    if (total == 0.0f) return;
    hit.boneWeight = BoneWeight{table[0].boneIndex,     table[1].boneIndex,     table[2].boneIndex,
                                table[3].boneIndex,     table[0].weight / total, table[1].weight / total,
                                table[2].weight / total, table[3].weight / total};
}

}  // namespace game
