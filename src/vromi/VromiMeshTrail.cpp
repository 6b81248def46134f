/*
 * Builds a ribbon mesh behind a moving object. Each LateUpdate drops old points from the back of a
 * queue, may add the current position at the front, and rebuilds the whole mesh from what is left.
 * Points are kept in world space and become two vertices each, coloured from the start to the end
 * colour by age.
 */
#include "vromi/VromiMeshTrail.h"

#include <algorithm>
#include <vector>

#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiMeshTrail::registered = [] {
    engine::TypeRegistry::Register<VromiMeshTrail, engine::MonoBehaviour>("VromiMeshTrail")
        .RequireComponent<engine::MeshFilter>()
        .RequireComponent<engine::MeshRenderer>()
        .Field("edges", &VromiMeshTrail::edges)
        .Field("startColor", &VromiMeshTrail::startColor)
        .Field("endColor", &VromiMeshTrail::endColor)
        .Field("lifetime", &VromiMeshTrail::lifetime)
        .Field("maxPoints", &VromiMeshTrail::maxPoints)
        .Field("minDistance", &VromiMeshTrail::minDistance)
        .Field("emitting", &VromiMeshTrail::emitting);
    return true;
}();

void VromiMeshTrail::Start() {
    // Without a filter the mesh stays null; LateUpdate then still keeps its points but draws
    // nothing.
    if (auto* filter = GetComponent<engine::MeshFilter>()) mesh = filter->get_mesh();
}

void VromiMeshTrail::LateUpdate() {
    const float now = engine::Time::get_time();
    while (!points.empty()) {
        const VromiTrailPoint& oldest = points.back();
        // The test is >=, not >, to leave room for the point that may be pushed below: with a
        // limit of 10, ten points shrink to nine first.
        if (now > oldest.time + lifetime || static_cast<int>(points.size()) >= maxPoints)
            points.pop_back();
        else
            break;
    }
    const engine::Vector3 position = get_transform()->get_position();
    // Squared lengths are compared, which saves a square root. Only the object's own position
    // counts, so turning on the spot adds no point.
    if (emitting && (points.empty() || (position - points.front().position).get_sqrMagnitude() >
                                           minDistance * minDistance)) {
        const engine::Transform* a = edges.size() > 0 ? edges[0].get() : nullptr;
        const engine::Transform* b = edges.size() > 1 ? edges[1].get() : nullptr;
        points.push_front({position, a != nullptr ? a->get_position() : position,
                           b != nullptr ? b->get_position() : position, now});
    }
    engine::Mesh* target = mesh.get();
    if (target == nullptr) return;
    // Cleared before the count is checked, so a trail that has run out vanishes instead of leaving
    // its last shape.
    target->Clear();
    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    const engine::Transform* self = get_transform();
    std::vector<engine::Vector3> vertices(2 * n);
    std::vector<engine::Vector2> uvs(2 * n);
    std::vector<engine::Color> colors(2 * n);
    for (int i = 0; i < n; ++i) {
        const VromiTrailPoint& point = points[static_cast<std::size_t>(i)];
        // The newest point is fixed at 0, and a lifetime of zero or less avoids the division. With
        // a lifetime of 2, a point 0.5 old gets 0.25.
        const float t = i == 0 || lifetime <= 0.0f ? 0.0f : std::clamp((now - point.time) / lifetime, 0.0f, 1.0f);
        // Converted again in each frame, since the object has moved while the stored points must
        // stay in place in the world.
        vertices[2 * i] = self->InverseTransformPoint(point.edgeA);
        vertices[2 * i + 1] = self->InverseTransformPoint(point.edgeB);
        uvs[2 * i] = {t, 0.0f};
        uvs[2 * i + 1] = {t, 1.0f};
        colors[2 * i] = colors[2 * i + 1] = startColor + (endColor - startColor) * t;
    }
    // The oldest pair is forced to the end values, so the ribbon finishes in `endColor` even when
    // the point limit cut it short.
    uvs[2 * n - 2] = {1.0f, 0.0f};
    uvs[2 * n - 1] = {1.0f, 1.0f};
    colors[2 * n - 2] = colors[2 * n - 1] = endColor;
    std::vector<int> triangles;
    triangles.reserve(6 * (n - 1));
    // Two triangles per gap between points: for i = 0 they are 0, 1, 2 and 2, 1, 3, sharing the
    // edge from 1 to 2.
    for (int i = 0; i < n - 1; ++i) triangles.insert(triangles.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 2, 2 * i + 1, 2 * i + 3});
    target->set_vertices(std::move(vertices));
    target->set_uv(std::move(uvs));
    target->set_colors(std::move(colors));
    target->set_triangles(std::move(triangles));
}

}  // namespace game
