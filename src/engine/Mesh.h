#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BoneWeight.h"
#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace engine {

// Triangle geometry with per-vertex channels, split into sub-meshes (one index
// list each, three indices per triangle, clockwise seen from the front). A mesh
// is an asset: whoever creates it owns it; Refs to it read null once it is gone.
//
// Setting a channel whose length is neither 0 nor the vertex count, or indices
// that reach past the vertices, is logged and ignored, as the engine does.
class Mesh : public Object {
public:
    Mesh();
    ~Mesh() override;

    // A new mesh with every channel, sub-mesh and the bounds of `source`, named as given.
    [[nodiscard]] static std::unique_ptr<Mesh> Copy(const Mesh& source, std::string name);
    // A mesh from a mesh file (docs/content-formats.md, "Meshes"), its bounds recalculated.
    // Throws FormatException for a malformed document, a channel whose length is not the
    // vertex count, an index past the vertices, a triangle list that is not whole triangles,
    // a bone weight naming a missing bind pose or a number that is no finite float; the
    // message names `source` (the file) when given, else the mesh.
    [[nodiscard]] static std::shared_ptr<Mesh> Parse(std::string_view text, std::string name,
                                                     std::string_view source = {});

    // vertices; a new count resizes the other non-empty channels to match (new
    // entries zero). A count below what the triangles reference is refused.
    [[nodiscard]] const std::vector<Vector3>& get_vertices() const { return vertices; }
    void set_vertices(std::vector<Vector3> value);
    [[nodiscard]] int get_vertexCount() const { return static_cast<int>(vertices.size()); }

    // per-vertex channels
    [[nodiscard]] const std::vector<Vector3>& get_normals() const { return normals; }
    void set_normals(std::vector<Vector3> value);
    [[nodiscard]] const std::vector<Vector4>& get_tangents() const { return tangents; }
    void set_tangents(std::vector<Vector4> value);
    [[nodiscard]] const std::vector<Vector2>& get_uv() const { return uv; }
    void set_uv(std::vector<Vector2> value);
    [[nodiscard]] const std::vector<Vector2>& get_uv2() const { return uv2; }
    void set_uv2(std::vector<Vector2> value);
    [[nodiscard]] const std::vector<Color>& get_colors() const { return colors; }
    void set_colors(std::vector<Color> value);

    // sub-meshes
    [[nodiscard]] int get_subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones. Below 0 is an
    // ArgumentOutOfRangeException.
    void set_subMeshCount(int value);
    // Every sub-mesh's triangles, one after the other.
    [[nodiscard]] std::vector<int> get_triangles() const;
    // Makes the mesh one sub-mesh with these triangles and recalculates the bounds.
    void set_triangles(std::vector<int> value);
    // ArgumentOutOfRangeException for a sub-mesh that does not exist.
    [[nodiscard]] const std::vector<int>& GetTriangles(int submesh) const;
    [[nodiscard]] const std::vector<int>& GetIndices(int submesh) const { return GetTriangles(submesh); }
    // Replaces one sub-mesh's triangles (ArgumentOutOfRangeException for a sub-mesh
    // that does not exist) and recalculates the bounds.
    void SetTriangles(std::vector<int> value, int submesh);

    // skinning: one weight per vertex, one bind pose (mesh to bone space at bind
    // time) per bone
    [[nodiscard]] const std::vector<BoneWeight>& get_boneWeights() const { return boneWeights; }
    void set_boneWeights(std::vector<BoneWeight> value);
    [[nodiscard]] const std::vector<Matrix4x4>& get_bindposes() const { return bindposes; }
    void set_bindposes(std::vector<Matrix4x4> value) { bindposes = std::move(value); }

    // derived data
    // The box around every vertex (zero for an empty mesh), in mesh space.
    [[nodiscard]] const Bounds& get_bounds() const { return bounds; }
    void set_bounds(const Bounds& value) { bounds = value; }
    void RecalculateBounds();
    // Each vertex gets the normalized sum of the face normals of the triangles
    // that use it, weighted by their area; an unused vertex gets (0, 0, 0).
    void RecalculateNormals();

    // Drops every vertex, channel and triangle. Keeps the sub-mesh count when
    // `keepVertexLayout` (its lists emptied), else leaves one empty sub-mesh.
    void Clear(bool keepVertexLayout = true);

    // Whether scripts may still read the mesh's data; false once uploaded with
    // markNoLongerReadable. The engine keeps the data for bounds and physics.
    [[nodiscard]] bool get_isReadable() const { return isReadable; }
    void UploadMeshData(bool markNoLongerReadable) {
        if (markNoLongerReadable) isReadable = false;
    }

    // The object plus every channel and index list.
    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override;

private:
    // Bakes straight into the channels, reusing their storage frame after frame.
    friend class SkinnedMeshRenderer;
    static const bool registered;

    // True (after logging) when `count` entries cannot be a channel of this mesh.
    [[nodiscard]] bool RejectChannel(std::size_t count, const char* channel) const;
    [[nodiscard]] bool RejectIndices(const std::vector<int>& indices) const;
    [[nodiscard]] int HighestIndex() const;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindposes;
    std::vector<std::vector<int>> subMeshes;
    Bounds bounds;
    bool isReadable = true;
};

}  // namespace engine
