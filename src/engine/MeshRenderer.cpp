/*
 * Computes world bounds for the renderer, looking up the filter and its mesh on each call, so a
 * newly assigned mesh counts at once.
 */
#include "engine/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool MeshRenderer::registered = [] {
    TypeRegistry::Register<MeshRenderer, Renderer>("engine.MeshRenderer");
    return true;
}();

MeshRenderer::MeshRenderer() = default;

MeshRenderer::~MeshRenderer() = default;

Bounds MeshRenderer::get_bounds() const {
    const Transform& transform = *get_transform();
    const auto* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->get_sharedMesh() : nullptr;
    // A missing filter and a filter without a mesh both end here.
    if (mesh == nullptr) return Bounds(transform.get_position(), Vector3::zero);
    return TransformBounds(mesh->get_bounds(), transform.get_localToWorldMatrix());
}

}  // namespace engine
