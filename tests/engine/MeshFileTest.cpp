/*
 * Checks the JSON mesh format from text to a skinned pose. The first two tests parse documents
 * directly, one reading back the channels and the other matching the error messages for bad input.
 * The last writes the same quad to temporary assets, loads a prefab that refers to it, and bakes
 * the mesh before and after a bone moves. There, bone weights, bind poses and the order of the
 * prefab's bone list have to agree for the vertices to land where expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Resources.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;

class MeshFileTest : public EngineFixture {
protected:
    // Exists before the test body runs, so messages logged while assets load are captured as well.
    LogCapture log;
};

// Two triangles over four vertices, the two far vertices following bone 1, the
// near ones bone 0, with bind poses that put bone 1 one unit up.
constexpr const char* kTwoBoneQuad = R"({
  "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1], [1, 0, 1]],
  "normals": [[0, 1, 0], [0, 1, 0], [0, 1, 0], [0, 1, 0]],
  "uv": [[0, 0], [1, 0], [0, 1], [1, 1]],
  "triangles": [0, 2, 1, 1, 2, 3],
  "boneWeights": [[[0, 1]], [[0, 1]], [[1, 0.75], [0, 0.25]], [[1, 1]]],
  "bindposes": [[1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1],
                [1, 0, 0, 0,  0, 1, 0, -1,  0, 0, 1, 0,  0, 0, 0, 1]]
})";

// Three documents are parsed in turn: the full quad, a mesh split into sub-meshes, and one with
// vertex colours. Between them they show that vertices are required and the other entries may be
// left out.
TEST_F(MeshFileTest, AMeshFileGivesItsChannelsTrianglesWeightsBindPosesAndBounds) {
    const auto mesh = engine::Mesh::Parse(kTwoBoneQuad, "Quad");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->get_name(), "Quad");
    ASSERT_EQ(mesh->get_vertexCount(), 4);
    EXPECT_EQ(mesh->get_vertices()[3], Vector3(1, 0, 1));
    EXPECT_EQ(mesh->get_normals()[0], Vector3(0, 1, 0));
    EXPECT_EQ(mesh->get_uv()[2], engine::Vector2(0, 1));
    EXPECT_EQ(mesh->get_triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3}));
    ASSERT_EQ(mesh->get_boneWeights().size(), 4u);
    // Influences keep the order of the file, [bone, weight] pairs with bone 1 first. This vertex
    // names two bones, so the remaining weights have to be zero.
    const engine::BoneWeight& mixed = mesh->get_boneWeights()[2];
    EXPECT_EQ(mixed.boneIndex0, 1);
    EXPECT_FLOAT_EQ(mixed.weight0, 0.75f);
    EXPECT_EQ(mixed.boneIndex1, 0);
    EXPECT_FLOAT_EQ(mixed.weight1, 0.25f);
    EXPECT_FLOAT_EQ(mixed.weight2, 0.0f);
    ASSERT_EQ(mesh->get_bindposes().size(), 2u);
    // Rows are written in order: the translation is the last column.
    EXPECT_FLOAT_EQ(mesh->get_bindposes()[1](1, 3), -1.0f);
    // The document gives no bounds; they are worked out from the vertices, and a flat mesh gets a
    // box with no height.
    EXPECT_EQ(mesh->get_bounds().get_min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->get_bounds().get_max(), Vector3(1, 0, 1));

    // Sub-meshes are lists of their own; a mesh needs only its vertices.
    const auto split = engine::Mesh::Parse(
        R"({"vertices": [[0,0,0],[1,0,0],[0,1,0],[1,1,0]], "subMeshes": [[0, 2, 1], [1, 2, 3]]})", "Split");
    ASSERT_EQ(split->get_subMeshCount(), 2);
    EXPECT_EQ(split->GetTriangles(1), (std::vector<int>{1, 2, 3}));
    // The vertices entry must be present but may be empty, which gives a valid mesh with no
    // vertices.
    EXPECT_EQ(engine::Mesh::Parse(R"({"vertices": []})", "Empty")->get_vertexCount(), 0);
    // Missing colours stay an empty list and are not filled in with a default for each vertex.
    EXPECT_TRUE(split->get_colors().empty());

    // Vertex colours, one [r, g, b, a] per vertex.
    const auto painted = engine::Mesh::Parse(
        R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "colors": [[1,0,0,1],[0,0.5,0,1],[0,0,1,0.25]], "triangles": [0, 2, 1]})",
        "Painted");
    ASSERT_EQ(painted->get_colors().size(), 3u);
    EXPECT_EQ(painted->get_colors()[1], engine::Color(0, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(painted->get_colors()[2].a, 0.25f);
}

// Each document breaks one rule, and the message must name both the file and the problem so that
// an asset can be mended from the log. Counts are checked against the vertices: with one vertex
// the valid index is 0, so index 1 is refused. Triangles and subMeshes exclude each other, and a
// bone index needs a bind pose to match. Misspelt entries are refused, not ignored.
TEST_F(MeshFileTest, AMalformedMeshIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* document;
        const char* says;
    };
    const Case cases[] = {
        {"[1, 2]", "not an object"},
        {R"({"normals": []})", "no 'vertices'"},
        {R"({"vertices": [[0, 0]]})", "'vertices' entry 0 is not a list of 3 numbers"},
        {R"({"vertices": [[0, 0, "x"]]})", "is not a number"},
        {R"({"vertices": [[0, 0, 0]], "uv": [[0, 0], [1, 1]]})", "'uv' has 2 entries for 1 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "not whole triangles"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "index 1 is not one of the 1 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 0], "subMeshes": [[0, 0, 0]]})", "both"},
        {R"({"vertices": [[0, 0, 0]], "boneWeights": [[[0, 1]]]})", "names bone 0 of 0 bind poses"},
        {R"({"vertices": [[0, 0, 0]], "bindposes": [[1, 0, 0]]})", "not a list of 16 numbers"},
        {R"({"vertices": [[0, 0, 0]], "colour": []})", "unknown entry 'colour'"},
        {R"({"vertices": [[0, 0, 0]], "colors": [[1, 1, 1]]})", "'colors' entry 0 is not a list of 4 numbers"},
        {R"({"vertices": [[0, 0, 0]], "colors": [[1, 1, 1, 1], [0, 0, 0, 1]]})", "'colors' has 2 entries for 1 vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Caught by hand instead of with EXPECT_THROW because the message text is inspected. An
        // exception of another type is not caught here and fails the test.
        try {
            (void)engine::Mesh::Parse(c.document, "Body", "Resources/Animals/Body.mesh.json");
            // Records a failure without leaving the loop, so the remaining documents are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const engine::FormatException& error) {
            const std::string message = error.what();
            // The path comes from the third argument of Parse and is expected in single quotes.
            EXPECT_NE(message.find("'Resources/Animals/Body.mesh.json'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST_F(MeshFileTest, APrefabsSkinnedRendererTakesItsMeshFileAndBonesAndBakesThePose) {
    TempAssets assets;
    assets.Write("Resources/Bodies/Quad.mesh.json", kTwoBoneQuad);
    // The bones are given by the ids of Transform components, 11 and 21, and not by those of their
    // objects. Their order is what the bone indices in the mesh file count through. The neck
    // stands at y = 1, which cancels the -1 in its bind pose.
    assets.Write("Resources/Bodies/Animal.prefab.json", R"({"objects": [{"id": 1, "name": "Animal",
      "components": [{"id": 2, "type": "engine.Transform"}],
      "children": [
        {"id": 10, "name": "Hips", "components": [{"id": 11, "type": "engine.Transform"}]},
        {"id": 20, "name": "Neck", "components": [{"id": 21, "type": "engine.Transform", "fields": {"localPosition": [0, 1, 0]}}]},
        {"id": 30, "name": "BodyMesh", "components": [{"id": 31, "type": "engine.Transform"},
          {"id": 32, "type": "engine.SkinnedMeshRenderer", "fields": {"sharedMesh": {"asset": "Bodies/Quad"},
            "bones": [{"ref": 11}, {"ref": 21}], "rootBone": {"ref": 11}}}]}]}]})");
    auto* prefab = engine::Resources::Load<engine::GameObject>("Bodies/Animal");
    ASSERT_NE(prefab, nullptr) << log.Dump();
    engine::GameObject* animal = engine::Object::Instantiate(prefab);
    const auto* body = animal->get_transform()->Find("BodyMesh")->get_gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->get_sharedMesh(), nullptr);
    // The renderer and a direct Load must share one Mesh object, not hold two equal ones.
    EXPECT_EQ(body->get_sharedMesh(), engine::Resources::Load<engine::Mesh>("Bodies/Quad"));
    ASSERT_EQ(body->get_bones().size(), 2u);
    EXPECT_EQ(body->get_bones()[1]->get_name(), "Neck");
    // At rest each vertex is where the file puts it; raising the neck lifts the far edge.
    engine::Mesh baked;
    body->BakeMesh(baked);
    // At rest the bone's position and its bind pose cancel, 1 - 1 = 0, so the baked vertex equals
    // the one in the file.
    EXPECT_EQ(baked.get_vertices()[3], Vector3(1, 0, 1));
    body->get_bones()[1]->set_localPosition(Vector3(0, 2, 0));
    // The baked mesh is a snapshot, so it has to be baked again after the bone moves; the same
    // mesh object is refilled.
    body->BakeMesh(baked);
    EXPECT_EQ(baked.get_vertices()[0], Vector3(0, 0, 0));
    EXPECT_EQ(baked.get_vertices()[3], Vector3(1, 1, 1));
    // Vertex 2 follows the neck with weight 0.75 and the hips with 0.25. The neck rose by 1 and
    // the hips stayed, so y = 0.75 * 1 + 0.25 * 0 = 0.75.
    EXPECT_FLOAT_EQ(baked.get_vertices()[2].y, 0.75f);
    // Destroyed before the log is read, so an error raised during removal would be counted too.
    engine::Object::DestroyImmediate(animal);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
