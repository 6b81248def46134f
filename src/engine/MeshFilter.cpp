/*
 * Makes the filter's own copy of the shared mesh when first asked, then hands out that same copy.
 */
#include "engine/MeshFilter.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool MeshFilter::registered = [] {
    TypeRegistry::Register<MeshFilter, Component>("engine.MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    return true;
}();

MeshFilter::MeshFilter() = default;

MeshFilter::~MeshFilter() = default;

Mesh* MeshFilter::get_mesh() {
    // Once another mesh has been assigned, the instance no longer matches, and a fresh copy
    // replaces it.
    if (instance != nullptr && sharedMesh.get() == instance.get()) return instance.get();
    if (const Mesh* shared = sharedMesh.get()) {
        instance = Mesh::Copy(*shared, shared->get_name() + " Instance");
    } else {
        instance = std::make_unique<Mesh>();
    }
    sharedMesh = instance.get();
    return instance.get();
}

}  // namespace engine
