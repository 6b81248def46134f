#pragma once

#include <vector>

#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// Copies of a mesh's vertices and normals, to edit and write back.
class MeshDataCache {
public:
    // The mesh must exist (ArgumentNullException otherwise).
    explicit MeshDataCache(engine::Mesh* mesh);

    [[nodiscard]] std::vector<engine::Vector3>& get_Vertices() { return vertices; }
    [[nodiscard]] std::vector<engine::Vector3>& get_Normals() { return normals; }
    // The vertices, then the normals, go back to the mesh (nothing once it is destroyed).
    void WriteBack();

private:
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
};

}  // namespace game
