/*
 * Drives TextCharacterMesh through engine frames and compares three sets of vertices: the captured
 * base, the working copy that effects edit, and the mesh on show. A capture fills the base from
 * the filter's mesh; effects then edit the working copy in Step and set modified to ask for a
 * write-back. The write-back puts the working copy on show and starts it over from the base, so an
 * edit lasts on screen only until the next write-back. The two small effects exist to trigger that
 * cycle in a controlled way, one on capture and one in each frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/LogCapture.h"
#include "core/CharacterTextFixture.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::TextCharacterMesh;

// Raises quad 0 by 10 in each frame in which the text was just captured.
class RaiseOnCapture : public game::CharacterEffect {
public:
    // Moving the vertices is not enough: without modified set, the edit would stay in the working
    // copy and never show.
    void Step(TextCharacterMesh& mesh) override {
        if (!mesh.captured) return;
        mesh.OffsetCharacter(0, Vector3(0, 10, 0));
        mesh.modified = true;
    }
};

// Asks for a write-back every frame without editing anything.
class TouchEveryFrame : public game::CharacterEffect {
public:
    // With no edit of its own, the write-back shows the base again, which makes a leftover edit
    // visible as a difference.
    void Step(TextCharacterMesh& mesh) override { mesh.modified = true; }
};

class TextCharacterMeshTest : public CharacterTextFixture {};

TEST_F(TextCharacterMeshTest, OneQuadPerDrawnCharacterAndTheSpacesKnownByIndex) {
    TextCharacterMesh* characters = MakeText("ab cd");
    Step();
    EXPECT_EQ(characters->get_CharacterCount(), 4);
    // The space gets no quad, so four letters give 4 * 4 = 16 vertices, and a pair being two
    // vertices, 8 pairs.
    EXPECT_EQ(characters->get_VertexCount(), 16);
    EXPECT_EQ(characters->get_PairCount(), 8);
    struct Case {
        int index;
        bool space;
    };
    // IsSpace takes an index into the text, not a quad number: 2 is the space in "ab cd". 5 is
    // just past the five characters, and like 9 and -1 it answers false instead of failing.
    for (const Case c : {Case{0, false}, Case{2, true}, Case{4, false}, Case{5, false}, Case{9, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(characters->IsSpace(c.index), c.space);
    }
    // The quad's first edge is its top, the second its bottom.
    EXPECT_GT(characters->get_Vertices()[characters->Corner(1, 0)].y, characters->get_Vertices()[characters->Corner(1, 2)].y);
}

TEST_F(TextCharacterMeshTest, AnEditIsWrittenOnceAndTheNextWriteBackStartsFromTheBase) {
    TextCharacterMesh* characters = MakeText("ab cd", [](engine::GameObject& o) { o.AddComponent<RaiseOnCapture>(); });
    Step();
    // Taken as a copy, so the later comparisons hold against the first capture whatever the
    // component does afterwards.
    const std::vector<Vector3> base = characters->get_BaseVertices();
    ASSERT_EQ(Shown().get_vertices().size(), base.size());
    EXPECT_FLOAT_EQ(Shown().get_vertices()[0].y, base[0].y + 10.0f);
    EXPECT_EQ(Shown().get_vertices()[4], base[4]) << "other quads untouched";
    EXPECT_EQ(characters->get_Vertices(), base) << "the working copy starts over";
    // These frames capture nothing, so RaiseOnCapture returns early and leaves modified alone; the
    // raised quad stays on show because nothing overwrites it.
    Step(3);
    EXPECT_FLOAT_EQ(Shown().get_vertices()[0].y, base[0].y + 10.0f) << "no write-back without an edit";

    // The new effect asks for a write-back in a frame without a capture. The working copy then
    // holds the plain base, so quad 0 drops from base + 10 back to base.
    auto* toucher = object->AddComponent<TouchEveryFrame>();
    Step();
    EXPECT_EQ(Shown().get_vertices(), base) << "the capture-driven edit is dropped by the next write-back";
    toucher->set_enabled(false);
}

TEST_F(TextCharacterMeshTest, ATextChangeRecapturesOnceInTheFrameItIsSeen) {
    TextCharacterMesh* characters = MakeText("ab cd");
    Step();
    // Counted relative to this point, since only the one extra capture for the new text matters,
    // not how many the setup needed.
    const int before = characters->get_CaptureCount();
    text->set_Text("abcdef");
    Step();
    EXPECT_EQ(characters->get_CaptureCount(), before + 1);
    EXPECT_EQ(characters->get_CharacterCount(), 6);
    EXPECT_EQ(characters->get_Mesh(), &Shown());
    Step(2);
    EXPECT_EQ(characters->get_CaptureCount(), before + 1);
}

// A filter that has no mesh yet is asked again until it has one; an object
// without a filter is named in one error and nothing is captured.
TEST_F(TextCharacterMeshTest, AFilterWithoutAMeshIsAskedAgainAndAMissingFilterIsNamedOnce) {
    // Declared outside the loop so that it outlives the label whose filter points to it.
    engine::Mesh shown;
    shown.set_vertices(std::vector<Vector3>(8, Vector3::zero));
    struct Case {
        const char* name;
        bool filter;
        int errors;
        int vertices;  // captured once the mesh is there
    };
    // Eight vertices are two quads; their positions do not matter, only that the count arrives.
    const Case cases[] = {{"a filter whose mesh comes later", true, 0, 8}, {"no filter", false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture in each pass keeps one case's errors out of the other's count.
        const LogCapture log;
        engine::GameObject* label = engine::GameObject::Create("Unfiltered label");
        engine::MeshFilter* filter = c.filter ? label->AddComponent<engine::MeshFilter>() : nullptr;
        auto* characters = label->AddComponent<TextCharacterMesh>();
        // The filter, if there is one, has no mesh during this time, so the first attempts find
        // nothing to capture. With a filter that is no error, only a reason to ask again.
        StepSeconds(0.05f);
        if (filter != nullptr)
            filter->set_sharedMesh(&shown);  // the retry finds it
        else
            characters->Capture();  // as a text change does
        StepSeconds(0.05f);
        EXPECT_EQ(characters->get_VertexCount(), c.vertices);
        // For the missing filter the count is read after both waits and an explicit Capture, so 1
        // means that further attempts do not repeat the message.
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << log.Dump();
        EXPECT_EQ(log.Contains(engine::LogType::Error, "'Unfiltered label' has no MeshFilter"), c.errors == 1);
        engine::Object::DestroyImmediate(label);
    }
}

TEST_F(TextCharacterMeshTest, AMeshWithoutColoursGetsTransparentBlackOnTheFirstColourEdit) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto mesh = std::make_unique<engine::Mesh>();
    // Only vertices are set. The colour list stays empty through the capture, which is the state
    // the first colour edit has to cope with.
    mesh->set_vertices(std::vector<Vector3>(8, Vector3::zero));
    bare->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh.get());
    auto* characters = bare->AddComponent<TextCharacterMesh>();
    Step();
    ASSERT_TRUE(characters->get_Colors().empty());
    // The edit first has to create a colour for each of the 8 vertices. Only quad 1, vertices 4 to
    // 7, then gets the alpha; vertex 0 keeps the transparent black it was filled with.
    characters->SetCharacterAlpha(1, 0.5f);
    ASSERT_EQ(characters->get_Colors().size(), 8u);
    EXPECT_EQ(characters->get_Colors()[0], Color(0, 0, 0, 0));
    EXPECT_EQ(characters->get_Colors()[5], Color(0, 0, 0, 0.5f));
    characters->SetCharacterAlpha(7, 1.0f);  // past the text: skipped
    // An amount above 1 counts as 1. Extrapolating from (0, 0, 0, 0.5) to white by 2 would give
    // (2, 2, 2, 1.5) instead of the white expected here.
    characters->BlendPairColor(2, Color(1, 1, 1, 1), 2.0f);  // pair 2: vertices 4 and 7, fully
    EXPECT_EQ(characters->get_Colors()[4], Color(1, 1, 1, 1));
    EXPECT_EQ(characters->get_Colors()[7], Color(1, 1, 1, 1));
    // Vertex 5 is in the same quad but in its other pair, so the blend must leave it alone.
    EXPECT_EQ(characters->get_Colors()[5], Color(0, 0, 0, 0.5f));
    bare->SetActive(false);
    // The object goes before the local unique_ptr frees the mesh that its filter points to.
    engine::Object::DestroyImmediate(bare);
}

TEST_F(TextCharacterMeshTest, TheShadowCopyFollowsALongerText) {
    // The touching effect causes a write-back in each frame, so the shadow is exercised without
    // any visible edit to the text.
    TextCharacterMesh* characters =
        MakeText("ab", [](engine::GameObject& o) { o.AddComponent<TouchEveryFrame>(); });
    characters->shadowEnabled = true;
    characters->shadowColor = Color(0.1f, 0.2f, 0.3f, 1);
    Step();
    ASSERT_NE(characters->shadowObject.get(), nullptr);
    ASSERT_NE(characters->shadowMesh.get(), nullptr);
    // Two letters make 2 * 4 = 8 vertices; after the change below, five letters make 20, so the
    // shadow mesh has to grow with the text rather than keep its first size.
    EXPECT_EQ(characters->shadowMesh->get_vertexCount(), 8);
    EXPECT_EQ(characters->shadowObject->get_transform()->get_position(), characters->shadowOffset);
    EXPECT_EQ(characters->shadowMesh->get_colors()[3], Color(0.1f, 0.2f, 0.3f, 1));
    text->set_Text("abcde");
    Step();
    EXPECT_EQ(characters->shadowMesh->get_vertexCount(), 20);
    // The shadow has the same vertices as the text on show; its displacement comes from its
    // object's position, not from moved vertices.
    EXPECT_EQ(characters->shadowMesh->get_vertices(), Shown().get_vertices());
}

}  // namespace
