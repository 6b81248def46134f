#pragma once

#include "engine/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter. Registered "engine.MeshRenderer".
class MeshRenderer final : public Renderer {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    // The filter's shared mesh bounds carried into world space; without a mesh, a
    // point at the object's position.
    [[nodiscard]] Bounds get_bounds() const override;

private:
    static const bool registered;
};

}  // namespace engine
