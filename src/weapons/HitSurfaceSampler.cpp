/*
 * Resolves a hit in two stages that the caller chains together. FindMaterialIndex blends the
 * struck triangle's vertex colours and picks an entry, then GetSurfaceName takes that index with
 * the texture coordinate and reads the entry's map. The functions here only read materialEntries,
 * and they report failure through -1, an empty name or black.
 */
#include "weapons/HitSurfaceSampler.h"

#include <algorithm>

#include "engine/Mesh.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::Color;

// The initialiser runs once during static initialisation; the bool only gives the lambda a place
// to run.
const bool HitSurfaceSampler::registered = [] {
    engine::TypeRegistry::Register<SurfaceColour>("HitSurfaceSampler.SurfaceColour")
        .Field("name", &SurfaceColour::name)
        .Field("colour", &SurfaceColour::colour);
    engine::TypeRegistry::Register<SurfaceMaterial, SurfaceColour>("HitSurfaceSampler.SurfaceMaterial")
        .Field("map", &SurfaceMaterial::map)
        .Field("children", &SurfaceMaterial::children);
    engine::TypeRegistry::Register<HitSurfaceSampler, engine::MonoBehaviour>("HitSurfaceSampler")
        .Field("materialEntries", &HitSurfaceSampler::materialEntries);
    return true;
}();

std::string HitSurfaceSampler::GetSurfaceName(int materialIndex, float u, float v) const {
    // A -1 from FindMaterialIndex ends here as an empty name.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materialEntries.size())) return {};
    const SurfaceMaterial& material = materialEntries[static_cast<std::size_t>(materialIndex)];
    if (material.map == nullptr) return material.name;
    const int child = FindChildIndex(&material, u, v);
    return child < 0 ? std::string() : material.children[static_cast<std::size_t>(child)].name;
}

int HitSurfaceSampler::FindChildIndex(const SurfaceMaterial* material, float u, float v) {
    if (material == nullptr || material->map == nullptr || material->children.empty()) return -1;
    const engine::Texture2D& map = *material->map.get();
    const int width = map.get_width();
    const int height = map.get_height();
    // The texture's own read: a coordinate past the map wraps or clamps by its wrap mode.
    const int column = static_cast<int>(static_cast<float>(width) * u);
    // Truncation picks the pixel: with height 256, v = 0.5 gives row 128, and v = 1 gives 256, one
    // past the last row.
    const int row = static_cast<int>(static_cast<float>(height) * v);
    // The match is exact, so a pixel blended between two regions finds nothing and falls through
    // to the block search.
    if (const int found = FindColourIndex(material->children, map.GetPixel(column, row)); found >= 0) return found;

    // The 2 x 2 block around the point, kept inside the map (a 1-pixel-wide map gives a narrower block).
    const engine::Vector2 texel = map.get_texelSize();
    // Limiting the size keeps the upper clamp bounds below from going negative, which std::clamp
    // does not allow above a lower bound of 0.
    const int blockWidth = std::min(2, width);
    const int blockHeight = std::min(2, height);
    // Half a texel back makes the block straddle the point: with width 4 and u = 0.5, 1.5
    // truncates to 1, so columns 1 and 2 are read. At u = 1, 3 is clamped to 2.
    const int firstColumn =
        std::clamp(static_cast<int>((u - texel.x * 0.5f) * static_cast<float>(width)), 0, width - blockWidth);
    const int firstRow =
        std::clamp(static_cast<int>((v - texel.y * 0.5f) * static_cast<float>(height)), 0, height - blockHeight);
    // Pixel order decides when the block touches several regions, not the order of the children.
    for (const Color& pixel : map.GetPixels(firstColumn, firstRow, blockWidth, blockHeight))
        if (const int found = FindColourIndex(material->children, pixel); found >= 0) return found;
    return -1;
}

Color HitSurfaceSampler::GetVertexColour(const engine::Mesh* mesh, int triangleIndex, const engine::Vector3& point) {
    const Color black(0.0f, 0.0f, 0.0f, 1.0f);
    if (mesh == nullptr) return black;
    const std::vector<Color>& colours = mesh->get_colors();
    if (colours.empty()) return black;
    const std::vector<int> triangles = mesh->get_triangles();
    // Tests the triangle's last index: with 6 indices, triangle 1 ends at 5 and passes, while
    // triangle 2 would end at 8.
    if (triangleIndex < 0 || static_cast<std::size_t>(triangleIndex) * 3 + 2 >= triangles.size()) return black;
    const std::vector<engine::Vector3>& vertices = mesh->get_vertices();
    int indices[3];
    float distances[3];
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        indices[k] = triangles[static_cast<std::size_t>(triangleIndex) * 3 + static_cast<std::size_t>(k)];
        if (indices[k] < 0 || static_cast<std::size_t>(indices[k]) >= vertices.size() ||
            static_cast<std::size_t>(indices[k]) >= colours.size())
            return black;
        const engine::Vector3 offset = vertices[static_cast<std::size_t>(indices[k])] - point;
        distances[k] = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        sum += distances[k];
    }
    // Avoids dividing by zero below.
    if (sum == 0.0f) return black;
    Color result(0.0f, 0.0f, 0.0f, 0.0f);
    for (int k = 0; k < 3; ++k) {
        // The shares of the sum add up to 1, so the three weights add up to (3 - 1) * 0.5 = 1.
        // Squared distances 0, 1, 1 give weights 0.5, 0.25, 0.25, so even at a vertex its colour
        // counts for half.
        const float weight = (1.0f - distances[k] / sum) * 0.5f;
        const Color& colour = colours[static_cast<std::size_t>(indices[k])];
        result.r += colour.r * weight;
        result.g += colour.g * weight;
        result.b += colour.b * weight;
        result.a += colour.a * weight;
    }
    return result;
}

int HitSurfaceSampler::FindMaterialIndex(const engine::Mesh* mesh, int triangleIndex,
                                         const engine::Vector3& point) const {
    // There is no distance limit, so the black returned for a missing mesh still selects the entry
    // nearest to black.
    return FindNearestColourIndex(materialEntries, GetVertexColour(mesh, triangleIndex, point));
}

bool HitSurfaceSampler::HasSurfaceName(const std::string& name) const {
    // Only child names are searched, not a material's own name.
    return std::any_of(materialEntries.begin(), materialEntries.end(), [&name](const SurfaceMaterial& material) {
        return std::any_of(material.children.begin(), material.children.end(),
                           [&name](const SurfaceColour& child) { return child.name == name; });
    });
}

// Without a map, GetSurfaceName answers with the material's name; the child of the same name lets
// HasSurfaceName find it.
std::vector<HitSurfaceSampler::SurfaceMaterial> HitSurfaceSampler::MakeSingleSurface(const std::string& name) {
    SurfaceColour child;
    child.name = name;
    child.colour = Color(1.0f, 0.0f, 0.0f, 1.0f);
    SurfaceMaterial material;
    material.name = name;
    material.colour = child.colour;
    material.children.push_back(child);
    return {material};
}

}  // namespace game
