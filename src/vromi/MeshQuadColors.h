#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

// One colour per vertex of the mesh on its object, four vertices a character
// quad. Changes are written to the mesh when the changed flag is set.
class MeshQuadColors : public engine::MonoBehaviour {
public:
    // The alpha of the quad's four vertex colours; the colours grow to the mesh's
    // vertex count first (new ones white).
    void SetQuadAlpha(int quad, float alpha);
    // The quad's centre in the object's space; zero when it has no vertices.
    [[nodiscard]] engine::Vector3 QuadCenter(int quad) const;
    // The mesh's vertex count (0 without a mesh).
    [[nodiscard]] int get_VertexCount() const;
    [[nodiscard]] bool get_Changed() const { return changed; }
    // Setting it writes the colours to the mesh at once.
    void set_Changed(bool value);
    [[nodiscard]] const std::vector<engine::Color>& get_Colors() const { return colors; }

private:
    static const bool registered;
    [[nodiscard]] engine::Mesh* GetMesh() const;
    std::vector<engine::Color> colors;
    bool changed = false;
};

}  // namespace game
