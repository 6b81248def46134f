#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A scene's walkable geometry as the bake reads it, with the settings the scene
// carries: world-space triangles of the enabled, non-trigger box and mesh
// colliders on the walkable layers of the active objects, each with its area.
struct NavMeshSource {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    int walkableLayers = ~0;
    std::vector<std::string> areaNames;  // areas from 3 on
    std::vector<float> vertices;         // x, y, z per vertex
    std::vector<int> triangles;          // three vertex indices per triangle
    std::vector<std::uint8_t> areas;     // one area per triangle

    // Of the settings and the geometry, bit for bit: what a navigation file is checked against.
    [[nodiscard]] std::uint64_t Hash() const;
    [[nodiscard]] int get_triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// The contents of a navigation file.
struct NavMeshFileContents {
    std::uint64_t hash = 0;
    float agentRadius = 0.0f;
    float agentHeight = 0.0f;
    std::vector<std::string> areaNames;
    std::string detourData;  // the tiled mesh: Detour tile-cache layers and their grid
};

// Baking (the content tools) and the navigation file format. A navigation file:
// "MNAV", format version (u32), hash of the source (u64), CRC-32 of everything
// after it (u32), agent radius and height (f32), the area names (u32 count, then
// u32 length and bytes each), the tiled mesh data (u32 size, then the bytes: the
// tile grid and one compressed Detour tile-cache layer per walkable level of a
// tile, from which the level load builds the tiles and which carving obstacles
// rebuild); little-endian, nothing after the data. Version 1 (one prebuilt
// Detour tile) is no longer read.
class NavMeshBuilder {
public:
    static constexpr std::uint32_t FileVersion = 2;

    // Gathers from the objects of a scene built with SceneBuilder (roots held
    // inactive): `rootActive[i]` is whether root i will be active. False when the
    // scene carries no NavMeshSettings.
    static bool Gather(const std::vector<GameObject*>& roots, const std::vector<bool>& rootActive,
                       NavMeshSource& source);
    // Gather for a scene file: its objects are built inactive (a current Engine is
    // needed) and destroyed again. A bad document throws as SceneDocument does.
    static bool GatherScene(const std::string& sceneFile, NavMeshSource& source);
    // Builds the tiled mesh data with Recast; empty, with the reason in `error`,
    // when no mesh comes out.
    [[nodiscard]] static std::string Bake(const NavMeshSource& source, std::string& error);

    // The content tools' bake: reads the scene document, gathers, bakes and writes
    // the navigation file (atomically) to `outFile` (empty: beside the scene).
    // Needs a current Engine; the scene's objects are built inactive and destroyed
    // again. False, with the reason, when the scene has no settings or no mesh
    // comes out; a bad document throws as SceneDocument does.
    static bool BakeScene(const std::string& sceneFile, const std::string& outFile, std::string& error);

    [[nodiscard]] static std::string EncodeFile(const NavMeshFileContents& contents);
    // False, with the reason, for anything that is not a whole file of this version.
    static bool DecodeFile(std::string_view bytes, NavMeshFileContents& contents, std::string& error);

    // The level load: a scene that carries NavMeshSettings gets the mesh of its
    // navigation file when the file matches the scene (else none, and one logged
    // error); any other scene has no mesh. Reads the file only, never bakes.
    static void LoadForScene(const std::string& sceneFile, const std::vector<GameObject*>& roots,
                             const std::vector<bool>& rootActive);

    // Scenes/Level.json -> Scenes/Level.navmesh
    [[nodiscard]] static std::string FileForScene(const std::string& scenePath);

    NavMeshBuilder() = delete;
};

}  // namespace engine
