/*
 * Turns a JSON mesh document into a Mesh, or throws at the first thing wrong with it. Small
 * helpers each check and convert one kind of value, and all of them report through one function
 * that puts the mesh's label in front of the message. Parse first reads everything into local
 * lists and builds the mesh only when all of them have passed. That order matters because most
 * Mesh setters log and ignore bad input, which would let a broken file load as a partly filled
 * mesh.
 */
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Exceptions.h"
#include "engine/FieldJson.h"
#include "engine/Mesh.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Never returns, so the callers carry on after a failed check without an else or a return.
[[noreturn]] void Fail(const std::string& label, const std::string& what) {
    throw FormatException("mesh '" + label + "': " + what);
}

float Number(const Json& value, const std::string& label, const std::string& what) {
    if (!value.is_number()) Fail(label, what + " is not a number");
    const double number = value.get<double>();
    // Tested as a double, before narrowing: 1e39 is a finite double but lies above the largest
    // float, about 3.4e38, and could not be converted.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(label, what + " " + value.dump() + " is out of range");
    return static_cast<float>(number);
}

// A list of `width`-number rows under `key`, or none when the key is absent.
std::vector<std::vector<float>> Rows(const Json& document, const char* key, std::size_t width,
                                     const std::string& label) {
    std::vector<std::vector<float>> rows;
    // An absent key and an empty list give the same result, no rows, so callers cannot tell them
    // apart.
    if (!document.contains(key)) return rows;
    const Json& list = document.at(key);
    if (!list.is_array()) Fail(label, std::string("'") + key + "' is not a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string what = std::string("'") + key + "' entry " + std::to_string(i);
        if (!list[i].is_array() || list[i].size() != width)
            Fail(label, what + " is not a list of " + std::to_string(width) + " numbers");
        std::vector<float> row;
        for (const Json& number : list[i]) row.push_back(Number(number, label, what));
        rows.push_back(std::move(row));
    }
    return rows;
}

void CheckCount(std::size_t count, std::size_t vertices, const char* key, const std::string& label) {
    // 0 passes because an optional channel that was left out has no rows.
    if (count != 0 && count != vertices)
        Fail(label, std::string("'") + key + "' has " + std::to_string(count) + " entries for " +
                        std::to_string(vertices) + " vertices");
}

std::vector<int> Indices(const Json& list, std::size_t vertices, const std::string& label, const std::string& what) {
    if (!list.is_array()) Fail(label, what + " is not a list");
    if (list.size() % 3 != 0) Fail(label, what + " holds " + std::to_string(list.size()) + " indices, not whole triangles");
    std::vector<int> indices;
    for (const Json& index : list) {
        // The integer test comes first, since reading 1.5 as an integer would quietly give 1. The
        // range is compared as long long, so a large value is refused before it is narrowed to int
        // below.
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(vertices))
            Fail(label, what + " index " + index.dump() + " is not one of the " + std::to_string(vertices) + " vertices");
        indices.push_back(index.get<int>());
    }
    return indices;
}

// One vertex's influences: up to four [bone, weight] pairs.
BoneWeight Influences(const Json& entry, std::size_t poses, const std::string& label, const std::string& what) {
    if (!entry.is_array() || entry.empty() || entry.size() > 4) Fail(label, what + " is not a list of one to four pairs");
    // Slots the entry does not fill stay at bone 0 with weight 0. [[2, 0.75], [5, 0.25]] gives
    // bones 2, 5, 0, 0 and weights 0.75, 0.25, 0, 0. The weights are kept as written and not
    // scaled to add up to 1.
    int bones[4] = {0, 0, 0, 0};
    float weights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const Json& pair = entry[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer())
            Fail(label, what + " holds a pair that is not [bone, weight]");
        const long long bone = pair[0].get<long long>();
        // Without bind poses every bone is out of range, so a file with influences needs
        // 'bindposes' as well.
        if (bone < 0 || bone >= static_cast<long long>(poses))
            Fail(label, what + " names bone " + std::to_string(bone) + " of " + std::to_string(poses) + " bind poses");
        bones[i] = static_cast<int>(bone);
        weights[i] = Number(pair[1], label, what + "'s weight");
        if (weights[i] < 0.0f) Fail(label, what + " has a negative weight");
    }
    BoneWeight weight;
    weight.boneIndex0 = bones[0];
    weight.boneIndex1 = bones[1];
    weight.boneIndex2 = bones[2];
    weight.boneIndex3 = bones[3];
    weight.weight0 = weights[0];
    weight.weight1 = weights[1];
    weight.weight2 = weights[2];
    weight.weight3 = weights[3];
    return weight;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Parse(std::string_view text, std::string name, std::string_view source) {
    // A copy of the name, not a reference, because the name itself is moved into the mesh further
    // down.
    const std::string label = source.empty() ? name : std::string(source);
    const Json document = ParseJsonObject(text, "mesh '" + label + "'");
    // A misspelled key is reported instead of being silently dropped. Channels this format does
    // not read, such as 'uv2' or 'tangents', are refused here too.
    for (const auto& [key, value] : document.items())
        if (key != "vertices" && key != "normals" && key != "uv" && key != "colors" && key != "triangles" &&
            key != "subMeshes" && key != "boneWeights" && key != "bindposes")
            Fail(label, "unknown entry '" + key + "'");
    // The key is required but its list may be empty. In that case any index is out of range and
    // the other channels have to be empty too.
    if (!document.contains("vertices")) Fail(label, "no 'vertices'");
    std::vector<Vector3> vertices;
    for (const std::vector<float>& row : Rows(document, "vertices", 3, label)) vertices.emplace_back(row[0], row[1], row[2]);
    std::vector<Vector3> normals;
    for (const std::vector<float>& row : Rows(document, "normals", 3, label)) normals.emplace_back(row[0], row[1], row[2]);
    CheckCount(normals.size(), vertices.size(), "normals", label);
    std::vector<Vector2> uv;
    for (const std::vector<float>& row : Rows(document, "uv", 2, label)) uv.emplace_back(row[0], row[1]);
    CheckCount(uv.size(), vertices.size(), "uv", label);
    std::vector<Color> colors;
    for (const std::vector<float>& row : Rows(document, "colors", 4, label))
        colors.emplace_back(row[0], row[1], row[2], row[3]);
    CheckCount(colors.size(), vertices.size(), "colors", label);

    // 'triangles' is the short form for a mesh with one sub-mesh, so having both keys would leave
    // two answers for the same lists.
    if (document.contains("triangles") && document.contains("subMeshes"))
        Fail(label, "both 'triangles' and 'subMeshes'");
    std::vector<std::vector<int>> subMeshes;
    if (document.contains("triangles")) {
        subMeshes.push_back(Indices(document.at("triangles"), vertices.size(), label, "'triangles'"));
    } else if (document.contains("subMeshes")) {
        const Json& list = document.at("subMeshes");
        if (!list.is_array() || list.empty()) Fail(label, "'subMeshes' is not a list of index lists");
        for (std::size_t i = 0; i < list.size(); ++i)
            subMeshes.push_back(Indices(list[i], vertices.size(), label, "sub-mesh " + std::to_string(i)));
    }

    std::vector<Matrix4x4> bindposes;
    // Read before the bone weights, whose bone numbers are checked against the number of poses.
    for (const std::vector<float>& row : Rows(document, "bindposes", 16, label)) {
        Matrix4x4 pose;
        // The 16 numbers are read row by row: number 7, counted from 0, goes to row 1, column 3,
        // as 1 * 4 + 3 = 7.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) pose(r, c) = row[static_cast<std::size_t>(r * 4 + c)];
        bindposes.push_back(pose);
    }
    std::vector<BoneWeight> weights;
    if (document.contains("boneWeights")) {
        const Json& list = document.at("boneWeights");
        if (!list.is_array()) Fail(label, "'boneWeights' is not a list");
        for (std::size_t i = 0; i < list.size(); ++i)
            weights.push_back(Influences(list[i], bindposes.size(), label, "vertex " + std::to_string(i) + "'s bone weight"));
        CheckCount(weights.size(), vertices.size(), "boneWeights", label);
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->set_name(std::move(name));
    // Vertices go in first. A new mesh has none, so the setters below would refuse any filled
    // channel or index list.
    mesh->set_vertices(std::move(vertices));
    if (!normals.empty()) mesh->set_normals(std::move(normals));
    if (!uv.empty()) mesh->set_uv(std::move(uv));
    if (!colors.empty()) mesh->set_colors(std::move(colors));
    // Has to come before SetTriangles, which throws for a sub-mesh that does not exist yet. A
    // document with neither 'triangles' nor 'subMeshes' ends up with 0 sub-meshes.
    mesh->set_subMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t i = 0; i < subMeshes.size(); ++i) mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    if (!weights.empty()) mesh->set_boneWeights(std::move(weights));
    mesh->set_bindposes(std::move(bindposes));
    // SetTriangles has already done this when there are index lists; without any, this call is
    // what sets the bounds.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
