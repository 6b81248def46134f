#pragma once

#include <cfloat>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

// Names the surface at a bullet's hit. A mesh's vertex colours choose a coarse
// material (the nearest key colour); the material's optional colour map, read at
// the hit's texture coordinate, chooses a finer surface within it (an exact key
// colour, else the first match in the 2 x 2 block around the point). Main thread only.
class HitSurfaceSampler : public engine::MonoBehaviour {
public:
    // One key colour and the surface name it stands for; matching compares r, g, b.
    struct SurfaceColour {
        std::string name = "Default";
        engine::Color colour = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    };
    // A coarse material: its own key colour and name, an optional colour map and
    // the finer surfaces (key colours of regions of the map).
    struct SurfaceMaterial : SurfaceColour {
        engine::Ref<engine::Texture2D> map;
        std::vector<SurfaceColour> children;
    };

    HitSurfaceSampler() = default;

    // The surface at (u, v) of material `materialIndex`: its own name without a map,
    // else the child found on the map; empty for no match or an index outside the materials.
    [[nodiscard]] std::string GetSurfaceName(int materialIndex, float u, float v) const;
    [[nodiscard]] std::string GetSurfaceName(float u, float v) const { return GetSurfaceName(0, u, v); }
    // The material whose key colour is nearest to the vertex colour at `point`
    // (mesh space) of triangle `triangleIndex`; -1 without materials.
    [[nodiscard]] int FindMaterialIndex(const engine::Mesh* mesh, int triangleIndex, const engine::Vector3& point) const;
    // The triangle's vertex colours weighted by nearness to `point`; black without
    // colours, for a degenerate case (every vertex at the point) and for a triangle
    // or vertex index outside the mesh.
    [[nodiscard]] static engine::Color GetVertexColour(const engine::Mesh* mesh, int triangleIndex,
                                                       const engine::Vector3& point);
    // The child at (u, v) of the material's map, or -1. The pixel at (u, v) is read
    // as the texture reads it (u or v of 1 or more wraps or clamps by its wrap
    // mode); the 2 x 2 block near or past an edge is the one inside the map.
    [[nodiscard]] static int FindChildIndex(const SurfaceMaterial* material, float u, float v);
    [[nodiscard]] bool HasSurfaceName(const std::string& name) const;
    [[nodiscard]] std::vector<SurfaceMaterial> CloneMaterialEntries() const { return materialEntries; }
    [[nodiscard]] static std::vector<SurfaceMaterial> MakeSingleSurface(const std::string& name);

    // The first entry with exactly the colour's r, g and b, or -1.
    template <class Entry>
    [[nodiscard]] static int FindColourIndex(const std::vector<Entry>& entries, const engine::Color& colour);
    // The entry nearest in r, g, b (the first on ties), or -1 when there is none.
    template <class Entry>
    [[nodiscard]] static int FindNearestColourIndex(const std::vector<Entry>& entries, const engine::Color& colour);

    [[nodiscard]] const std::vector<SurfaceMaterial>& get_MaterialEntries() const { return materialEntries; }
    void set_MaterialEntries(std::vector<SurfaceMaterial> value) { materialEntries = std::move(value); }

private:
    static const bool registered;

    // Starts empty: a value array has no place for an unset material, and an empty
    // one answers like a single unset slot (no name, material -1). The object's
    // saved data replaces it.
    std::vector<SurfaceMaterial> materialEntries;
};

template <class Entry>
int HitSurfaceSampler::FindColourIndex(const std::vector<Entry>& entries, const engine::Color& colour) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::Color& key = entries[i].colour;
        if (key.r == colour.r && key.g == colour.g && key.b == colour.b) return static_cast<int>(i);
    }
    return -1;
}

template <class Entry>
int HitSurfaceSampler::FindNearestColourIndex(const std::vector<Entry>& entries, const engine::Color& colour) {
    int best = -1;
    float bestDistance = FLT_MAX;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::Color& key = entries[i].colour;
        const float dr = key.r - colour.r;
        const float dg = key.g - colour.g;
        const float db = key.b - colour.b;
        const float distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace game
