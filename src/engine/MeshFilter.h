#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"

namespace engine {

// Holds the mesh that the object's MeshRenderer draws.
// Registered "engine.MeshFilter", field: sharedMesh.
class MeshFilter final : public Component {
public:
    MeshFilter();
    ~MeshFilter() override;

    // The mesh as assigned, shared with whoever else uses it.
    [[nodiscard]] Mesh* get_sharedMesh() const { return sharedMesh.get(); }
    void set_sharedMesh(Mesh* value) { sharedMesh = value; }
    // This filter's own mesh, to change without touching the shared one: on first
    // use a copy of the shared mesh named "<name> Instance" (an empty mesh when
    // there is none) that the filter owns and also makes its shared mesh.
    [[nodiscard]] Mesh* get_mesh();
    void set_mesh(Mesh* value) { sharedMesh = value; }

private:
    static const bool registered;

    Ref<Mesh> sharedMesh;
    std::unique_ptr<Mesh> instance;
};

}  // namespace engine
