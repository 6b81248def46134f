/*
 * Registers the collider's fields by name and marks the shape changed on every mesh assignment,
 * even of the same mesh, so edits show.
 */
#include "engine/MeshCollider.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool MeshCollider::registered = [] {
    TypeRegistry::Register<MeshCollider, Collider>("engine.MeshCollider")
        .Field("sharedMesh", &MeshCollider::sharedMesh)
        .Field("convex", &MeshCollider::convex);
    return true;
}();

void MeshCollider::set_sharedMesh(Mesh* value) {
    sharedMesh = value;
    MarkShapeChanged();
}

}  // namespace engine
