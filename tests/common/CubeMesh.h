/*
 * Builds the cube face by face, two opposite faces for each axis. Corners are not shared between
 * faces, since each face needs its own uv square, so the mesh has 24 vertices and 36 triangle
 * indices.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/Mesh.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

// A cube of side `side` around the origin: four corners, a unit square of uv
// and two triangles a face.
inline std::unique_ptr<engine::Mesh> MakeCubeMesh(float side = 1.0f) {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    const engine::Vector3 axes[3] = {engine::Vector3::right, engine::Vector3::up, engine::Vector3::forward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const engine::Vector3 centre = axes[axis] * (0.5f * side * sign);
            // The two other axes, taken cyclically, span the face as half edges. For side 2, axis
            // 0 and sign -1, the centre is (-1, 0, 0) and the first corner (-1, -1, -1).
            const engine::Vector3 u = axes[(axis + 1) % 3] * (0.5f * side), v = axes[(axis + 2) % 3] * (0.5f * side);
            // Read before the insert, so it is the index of this face's first corner: 0, 4, 8 and
            // so on.
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {centre - u - v, centre + u - v, centre + u + v, centre - u + v});
            uv.insert(uv.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->set_triangles(triangles);
    return mesh;
}
