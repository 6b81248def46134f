#pragma once

#include "engine/Collider.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"

namespace engine {

// The triangles of a mesh, placed by the transform (full TRS). The mesh is read
// when assigned (and when the collider enters the world): edits to the mesh
// afterwards show once it is assigned again. Rays hit front faces only (see
// Physics::queriesHitBackfaces). `convex` is kept but the triangles are used as
// they are. Registered fields: sharedMesh, convex.
class MeshCollider final : public Collider {
public:
    [[nodiscard]] Mesh* get_sharedMesh() const { return sharedMesh.get(); }
    void set_sharedMesh(Mesh* value);
    [[nodiscard]] bool get_convex() const { return convex; }
    void set_convex(bool value) { convex = value; }

private:
    static const bool registered;

    Ref<Mesh> sharedMesh;
    bool convex = false;
};

}  // namespace engine
