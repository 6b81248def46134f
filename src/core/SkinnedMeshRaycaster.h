#pragma once

#include <memory>
#include <vector>

#include "core/MeshHit.h"
#include "engine/BoneWeight.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ray.h"
#include "engine/Ref.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Vector3.h"

namespace game {

// Answers questions about the animated surface of the SkinnedMeshRenderer on
// the same object, which its coarse colliders cannot: where a ray meets it, the
// baked vertex nearest a point, and which bone dominates a hit triangle.
//
// The renderer's pose is baked at most once per engine frame, whatever the number
// of queries. Queries work in the baked mesh's space: m = TRS(object world
// position, world rotation, (1, 1, 1)) maps it to the world (the object's scale is
// not applied). A ray query visits every triangle. Main thread only.
//
// Registered "SkinnedMeshRaycaster", field: cullBackFaces.
class SkinnedMeshRaycaster : public engine::MonoBehaviour {
public:
    // set-up
    // Takes the SkinnedMeshRenderer of the same object (runs from Awake).
    void Initialise();
    void Awake() override { Initialise(); }
    [[nodiscard]] bool get_cullBackFaces() const { return cullBackFaces; }
    void set_cullBackFaces(bool value) { cullBackFaces = value; }
    [[nodiscard]] engine::SkinnedMeshRenderer* get_renderer() const { return renderer.get(); }

    // baking
    // Bakes the renderer's pose unless this frame's bake exists. The first bake
    // creates the mesh and caches its sub-mesh triangle lists for good.
    void Bake();
    // The target of the bakes; nullptr before the first.
    [[nodiscard]] const engine::Mesh* get_bakedMesh() const { return bakedMesh.get(); }

    // queries
    // The baked vertex nearest `worldPoint`, in world space; the object's own
    // position without a renderer, the far-away sentinel (every coordinate the
    // largest float, carried to world space) when the baked mesh has no vertices.
    [[nodiscard]] engine::Vector3 GetClosestVertex(const engine::Vector3& worldPoint);
    // Appends to `hits` (not cleared) every triangle the ray meets, in sub-mesh and
    // triangle order, or with `nearestOnly` just the nearest one. True when this
    // call appended a hit. Without a renderer: false, the list untouched; with one,
    // a null list throws NullReferenceException.
    bool Raycast(const engine::Ray& ray, std::vector<MeshHit>* hits, bool nearestOnly);
    // The nearest hit; `hit` is written only when there is one.
    bool RaycastNearest(const engine::Ray& ray, MeshHit& hit);
    // Sets hit.bone, hit.boneIndex and hit.boneWeight from the bone weights of the
    // triangle's three vertices (`weights`: one per vertex of the mesh, usually the
    // shared mesh's). Negative indices or a null `weights` change nothing; indices
    // past the cached triangle lists or the weights throw IndexOutOfRangeException.
    void FillBoneWeights(int subMesh, int triangle, const std::vector<engine::BoneWeight>* weights,
                         MeshHit& hit) const;

    // One influence of a triangle's bone table.
    struct WeightEntry {
        int boneIndex = -1;
        float weight = 0.0f;
    };
    // Orders heavier entries first; equal weights compare equal.
    [[nodiscard]] static int CompareWeights(const WeightEntry& a, const WeightEntry& b);

private:
    static const bool registered;

    // Mesh space to world space.
    [[nodiscard]] engine::Matrix4x4 MeshToWorld() const;

    bool cullBackFaces = true;
    engine::Ref<engine::SkinnedMeshRenderer> renderer;
    std::unique_ptr<engine::Mesh> bakedMesh;
    std::vector<std::vector<int>> triangleLists;
    int subMeshCount = 0;
    int lastBakeFrame = -1;
};

}  // namespace game
