#pragma once

#include <vector>

#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace engine {

// Draws a mesh deformed by bones: each vertex follows the bones of its bone
// weight, blended linearly (v' = sum of w_i * bone_i.localToWorld * bindpose_i * v).
// Registered "engine.SkinnedMeshRenderer", fields: sharedMesh, bones, rootBone,
// updateWhenOffscreen.
class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    // what is skinned
    [[nodiscard]] Mesh* get_sharedMesh() const { return sharedMesh.get(); }
    void set_sharedMesh(Mesh* value) { sharedMesh = value; }
    // Index i is the bone that bone weights and the mesh's bind pose i refer to.
    [[nodiscard]] const std::vector<Ref<Transform>>& get_bones() const { return bones; }
    void set_bones(std::vector<Ref<Transform>> value) { bones = std::move(value); }
    // The bone the bounds follow; the renderer's own transform when null.
    [[nodiscard]] Transform* get_rootBone() const { return rootBone.get(); }
    void set_rootBone(Transform* value) { rootBone = value; }

    // Whether the pose is kept up to date while the renderer is off-screen.
    [[nodiscard]] bool get_updateWhenOffscreen() const { return updateWhenOffscreen; }
    void set_updateWhenOffscreen(bool value) { updateWhenOffscreen = value; }

    // bounds
    // In the root bone's space; the shared mesh's bounds until set.
    [[nodiscard]] Bounds get_localBounds() const;
    void set_localBounds(const Bounds& value);
    [[nodiscard]] Bounds get_bounds() const override;

    // Writes the current pose into `mesh`: vertices and normals skinned, the other
    // channels and every sub-mesh's triangles copied, bounds recalculated. The
    // result is in the renderer's local frame without its scale: a baked vertex v
    // is at TRS(position, rotation, (1, 1, 1)) * v in the world. Influences of a
    // missing bone (destroyed, null, or past the bones or bind poses) are left out
    // and the others reweighted; a vertex with none left, and every vertex of a
    // mesh without bone weights, takes the renderer's own transform instead.
    // Without a shared mesh the mesh is cleared.
    void BakeMesh(Mesh& mesh) const;

private:
    static const bool registered;

    Ref<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    Bounds localBounds;
    bool localBoundsSet = false;
    bool updateWhenOffscreen = false;
};

}  // namespace engine
