/*
 * Keeps a local colour list for the mesh's vertices, edits it one quad at a time and uploads it on
 * request. SetQuadAlpha touches only the local list, so its result reaches the mesh when
 * set_Changed(true) is called. Several quads can therefore be edited before one upload.
 */
#include "vromi/MeshQuadColors.h"

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool MeshQuadColors::registered = [] {
    engine::TypeRegistry::Register<MeshQuadColors, engine::MonoBehaviour>("MeshQuadColors");
    return true;
}();

engine::Mesh* MeshQuadColors::GetMesh() const {
    const auto* filter = GetComponent<engine::MeshFilter>();
    return filter != nullptr ? filter->get_sharedMesh() : nullptr;
}

int MeshQuadColors::get_VertexCount() const {
    const engine::Mesh* mesh = GetMesh();
    return mesh != nullptr ? static_cast<int>(mesh->get_vertices().size()) : 0;
}

void MeshQuadColors::SetQuadAlpha(int quad, float alpha) {
    if (quad < 0) return;
    const std::size_t count = static_cast<std::size_t>(get_VertexCount());
    // True only when the mesh has vertices, so the mesh fetched below is not null. Colours already
    // held are kept and the new ones start from the mesh's own.
    if (colors.size() < count) {
        const engine::Mesh* mesh = GetMesh();
        const std::vector<engine::Color>& existing = mesh->get_colors();
        for (std::size_t i = colors.size(); i < count; ++i)
            colors.push_back(i < existing.size() ? existing[i] : engine::Color::white);
    }
    // Quad 2 covers vertices 8 to 11; a quad past the end changes nothing.
    for (std::size_t i = static_cast<std::size_t>(quad) * 4; i < static_cast<std::size_t>(quad) * 4 + 4 && i < colors.size();
         ++i)
        colors[i].a = alpha;
}

engine::Vector3 MeshQuadColors::QuadCenter(int quad) const {
    const engine::Mesh* mesh = GetMesh();
    if (mesh == nullptr || quad < 0) return engine::Vector3::zero;
    const std::vector<engine::Vector3>& vertices = mesh->get_vertices();
    engine::Vector3 sum = engine::Vector3::zero;
    int used = 0;
    for (std::size_t i = static_cast<std::size_t>(quad) * 4; i < static_cast<std::size_t>(quad) * 4 + 4 && i < vertices.size();
         ++i, ++used)
        sum = sum + vertices[i];
    // Divides by the vertices found, so a quad cut short by the end still averages correctly.
    return used > 0 ? sum / static_cast<float>(used) : engine::Vector3::zero;
}

void MeshQuadColors::set_Changed(bool value) {
    changed = value;
    if (!value) return;
    engine::Mesh* mesh = GetMesh();
    // A list whose length differs from the vertex count is not written, yet the flag is cleared
    // all the same.
    if (mesh != nullptr && colors.size() == mesh->get_vertices().size()) mesh->set_colors(colors);
    changed = false;
}

}  // namespace game
