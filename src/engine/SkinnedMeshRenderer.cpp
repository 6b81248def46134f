/*
 * Poses a mesh on the CPU. BakeMesh first combines each bone's world matrix with its bind pose,
 * then blends the results per vertex through Affine and writes vertices and normals into the
 * caller's mesh. Bounds take a separate path: the set value or the shared mesh's bounds, moved to
 * the world by the root bone, so the pose of the other bones does not change them.
 */
#include "engine/SkinnedMeshRenderer.h"

#include <array>
#include <memory>

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// The affine part of a matrix, for blending bone matrices cheaply.
struct Affine {
    std::array<float, 12> m{};  // rows 0-2, columns 0-3

    // Drops the bottom row, taken to be 0, 0, 0, 1.
    static Affine Of(const Matrix4x4& matrix) {
        return {{matrix.m00, matrix.m01, matrix.m02, matrix.m03, matrix.m10, matrix.m11, matrix.m12, matrix.m13,
                 matrix.m20, matrix.m21, matrix.m22, matrix.m23}};
    }
    void AddScaled(const Affine& other, float weight) {
        for (std::size_t i = 0; i < m.size(); ++i) m[i] += other.m[i] * weight;
    }
    void Scale(float factor) {
        for (float& value : m) value *= factor;
    }
    [[nodiscard]] Vector3 Point(const Vector3& p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
    }
    // Leaves out the translation column, so a normal turns with its bone but is not shifted by it.
    [[nodiscard]] Vector3 Direction(const Vector3& d) const {
        return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z,
                m[8] * d.x + m[9] * d.y + m[10] * d.z};
    }
};

// A zero vector stays zero, where dividing by its length would give NaN.
Vector3 UnitOrZero(const Vector3& v) {
    const float length = v.get_magnitude();
    return length > 0.0f ? v / length : Vector3::zero;
}

}  // namespace

const bool SkinnedMeshRenderer::registered = [] {
    TypeRegistry::Register<SkinnedMeshRenderer, Renderer>("engine.SkinnedMeshRenderer")
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
    return true;
}();

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

// --- bounds ------------------------------------------------------------------

Bounds SkinnedMeshRenderer::get_localBounds() const {
    // The flag decides, not the value, so bounds set to an empty box still replace the mesh's.
    if (localBoundsSet) return localBounds;
    const Mesh* mesh = sharedMesh.get();
    return mesh != nullptr ? mesh->get_bounds() : Bounds();
}

void SkinnedMeshRenderer::set_localBounds(const Bounds& value) {
    localBounds = value;
    localBoundsSet = true;
}

Bounds SkinnedMeshRenderer::get_bounds() const {
    const Transform* frame = rootBone.get() != nullptr ? rootBone.get() : get_transform();
    return TransformBounds(get_localBounds(), frame->get_localToWorldMatrix());
}

// --- baking ------------------------------------------------------------------

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
    const Mesh* shared = sharedMesh.get();
    if (shared == nullptr) {
        mesh.Clear(false);
        return;
    }
    // Baking a mesh into itself would read what it is overwriting.
    std::unique_ptr<Mesh> snapshot;
    if (shared == &mesh) {
        snapshot = Mesh::Copy(*shared, shared->get_name());
        shared = snapshot.get();
    }

    const Transform& own = *get_transform();
    // Unit scale here leaves the renderer's scale in the baked vertices: with no parent and a
    // scale of 2, `unskinned` doubles, and vertex (1, 0, 0) bakes to (2, 0, 0).
    const Matrix4x4 toLocal = Matrix4x4::TRS(own.get_position(), own.get_rotation(), Vector3::one).get_inverse();
    const Affine unskinned = Affine::Of(toLocal * own.get_localToWorldMatrix());

    const auto& bindposes = shared->bindposes;
    std::vector<Affine> skin(bones.size());
    // A skipped bone keeps an all-zero matrix, which would drag vertices to the origin; this flag
    // keeps it out of the blend.
    std::vector<bool> present(bones.size(), false);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Transform* bone = bones[i].get();
        if (bone == nullptr || i >= bindposes.size()) continue;
        // Read right to left: mesh space to the bone's space, out to the world by the bone's
        // current pose, then into the renderer's unscaled frame.
        skin[i] = Affine::Of(toLocal * bone->get_localToWorldMatrix() * bindposes[i]);
        present[i] = true;
    }

    const auto& source = shared->vertices;
    const auto& sourceNormals = shared->normals;
    const auto& weights = shared->boneWeights;
    const bool skinned = !weights.empty();
    mesh.vertices.resize(source.size());
    mesh.normals.resize(sourceNormals.size());
    for (std::size_t v = 0; v < source.size(); ++v) {
        Affine blend;
        float total = 0.0f;
        if (skinned) {
            const BoneWeight& w = weights[v];
            const std::array<std::pair<int, float>, 4> influences{
                {{w.boneIndex0, w.weight0}, {w.boneIndex1, w.weight1}, {w.boneIndex2, w.weight2},
                 {w.boneIndex3, w.weight3}}};
            for (const auto& [index, weight] : influences) {
                // The range tests must come before the lookup in `present`.
                if (weight == 0.0f || index < 0 || static_cast<std::size_t>(index) >= skin.size() ||
                    !present[static_cast<std::size_t>(index)])
                    continue;
                blend.AddScaled(skin[static_cast<std::size_t>(index)], weight);
                total += weight;
            }
        }
        // Weights 0.5, 0.3 and 0.2 with the last bone missing total 0.8; scaling by 1.25 makes
        // them 0.625 and 0.375.
        if (total > 0.0f)
            blend.Scale(1.0f / total);
        else
            blend = unskinned;
        mesh.vertices[v] = blend.Point(source[v]);
        // Blending and scale change a normal's length, hence the renormalising; a mesh without
        // normals skips this.
        if (v < sourceNormals.size()) mesh.normals[v] = UnitOrZero(blend.Direction(sourceNormals[v]));
    }

    mesh.tangents = shared->tangents;
    mesh.uv = shared->uv;
    mesh.uv2 = shared->uv2;
    mesh.colors = shared->colors;
    // The vertices are already posed, so the result carries no skinning data.
    mesh.boneWeights.clear();
    mesh.bindposes.clear();
    mesh.subMeshes = shared->subMeshes;
    mesh.RecalculateBounds();
}

}  // namespace engine
