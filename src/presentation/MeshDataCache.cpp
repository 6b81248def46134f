/*
 * Takes its copies once, on construction; edits reach the mesh only through WriteBack, which
 * overwrites changes made to it in between.
 */
#include "presentation/MeshDataCache.h"

#include "engine/Exceptions.h"

namespace game {

MeshDataCache::MeshDataCache(engine::Mesh* mesh_) : mesh(mesh_) {
    if (mesh_ == nullptr) throw engine::ArgumentNullException("mesh");
    vertices = mesh_->get_vertices();
    normals = mesh_->get_normals();
}

void MeshDataCache::WriteBack() {
    engine::Mesh* target = mesh.get();
    if (target == nullptr) return;
    target->set_vertices(vertices);
    target->set_normals(normals);
}

}  // namespace game
