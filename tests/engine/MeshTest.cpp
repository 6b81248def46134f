/*
 * Checks how a mesh keeps its vertices, other channels, triangles, submeshes and bounds
 * consistent, and how a mesh filter hands out a private copy of a shared mesh. Several tests start
 * from the four-vertex quad built by Quad() and then change one thing at a time. A bad index or
 * channel is expected to log an error and leave the mesh as it was, while a submesh number out of
 * range throws. The filter tests run on the engine fixture because they create game objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Ref.h"

namespace {

using engine::Bounds;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using testing_math::Near;

// A unit quad in the z = 0 plane facing -z (towards a viewer at negative z).
std::unique_ptr<Mesh> Quad() {
    auto mesh = std::make_unique<Mesh>();
    mesh->set_name("Quad");
    mesh->set_vertices({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    mesh->set_uv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    // The winding decides the facing side: for 0, 1, 2 the edge product (0,1,0) x (1,1,0) is
    // (0,0,-1), so the front looks towards negative z. The vertices must already be set, since
    // indices are checked against their count.
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(Mesh, SettingTrianglesRecalculatesTheBounds) {
    auto mesh = Quad();
    EXPECT_EQ(mesh->get_bounds(), Bounds(Vector3(0.5f, 0.5f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)));
    // This moves the vertices without touching the triangles, so the bounds stay stale until
    // RecalculateBounds is called.
    mesh->set_vertices({{-2.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 4.0f}, {1.0f, 0.0f, 0.0f}});
    EXPECT_EQ(mesh->get_bounds(), Bounds(Vector3(0.5f, 0.5f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)))
        << "vertices alone leave the bounds until asked";
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->get_bounds().get_min(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh->get_bounds().get_max(), Vector3(1.0f, 3.0f, 4.0f));
}

TEST(Mesh, RecalculateNormalsFacesTheClockwiseSideAndBlendsSharedVertices) {
    // Two triangles folded along the y axis: one facing -z, one facing +x.
    Mesh mesh;
    mesh.set_vertices({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                       {5.0f, 5.0f, 5.0f}});
    // The edge products are (0,0,-1) for 0, 2, 1 and (1,0,0) for 0, 1, 3. Vertex 0 belongs to
    // both, so its normal is their sum (1,0,-1) scaled to unit length. Both triangles have area
    // 0.5, so weighting faces by area would give the same result.
    mesh.set_triangles({0, 2, 1, 0, 1, 3});
    mesh.RecalculateNormals();
    const auto& normals = mesh.get_normals();
    ASSERT_EQ(normals.size(), 5u);
    const float diagonal = 0.70710678f;
    EXPECT_TRUE(Near(normals[2], Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(Near(normals[3], Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(normals[0], Vector3(diagonal, 0.0f, -diagonal)));
    EXPECT_TRUE(Near(normals[4], Vector3::zero)) << "a vertex no triangle uses";
}

TEST(Mesh, RecalculateNormalsKeepsTinyTrianglesUnitLength) {
    Mesh mesh;
    // With sides of 1e-4 the edge product is only 1e-8 long. Normalizing that must not treat it as
    // zero, or the normal would come out as a zero vector.
    const float s = 1e-4f;
    mesh.set_vertices({{0.0f, 0.0f, 0.0f}, {0.0f, s, 0.0f}, {s, 0.0f, 0.0f}});
    mesh.set_triangles({0, 1, 2});
    mesh.RecalculateNormals();
    EXPECT_TRUE(Near(mesh.get_normals()[0], Vector3(0.0f, 0.0f, -1.0f)));
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangles) {
    auto mesh = Quad();
    mesh->set_subMeshCount(2);
    // The submeshes are filled in reverse, which shows that get_triangles joins them by submesh
    // number and not by the order of the calls.
    mesh->SetTriangles({0, 2, 3}, 1);
    mesh->SetTriangles({0, 1, 2}, 0);
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh->GetIndices(1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(mesh->get_triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_THROW((void)mesh->GetTriangles(2), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(mesh->SetTriangles({0, 1, 2}, -1), engine::ArgumentOutOfRangeException);
    // Setting the whole triangle list folds the mesh back to a single submesh.
    mesh->set_triangles({3, 2, 1});
    EXPECT_EQ(mesh->get_subMeshCount(), 1);
}

TEST(Mesh, BadChannelsAndIndicesAreLoggedAndIgnored) {
    LogCapture log;
    auto mesh = Quad();
    struct Case {
        const char* name;
        void (*change)(Mesh&);
    };
    // With four vertices the valid indices are 0 to 3, so 4 is the first one past the end.
    const Case cases[] = {
        {"normals of the wrong length", [](Mesh& m) { m.set_normals({Vector3::up}); }},
        {"uv of the wrong length", [](Mesh& m) { m.set_uv({Vector2::zero, Vector2::zero}); }},
        {"an index past the vertices", [](Mesh& m) { m.set_triangles({0, 1, 4}); }},
        {"a negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}, 0); }},
        {"indices not in threes", [](Mesh& m) { m.set_triangles({0, 1}); }},
        {"fewer vertices than the triangles use", [](Mesh& m) { m.set_vertices({Vector3::zero}); }},
    };
    // The cases share one mesh, so a rejected change that left a trace would also show up in the
    // later cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.change(*mesh);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_EQ(mesh->get_vertexCount(), 4);
        EXPECT_EQ(mesh->get_uv().size(), 4u);
        EXPECT_TRUE(mesh->get_normals().empty());
        EXPECT_EQ(mesh->get_triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    }
}

TEST(Mesh, NewVertexCountResizesTheOtherChannels) {
    auto mesh = Quad();
    // The triangles go first, because a vertex list too short for the indices in use is rejected.
    // With them gone, two vertices are accepted and uv shrinks from four entries to two.
    mesh->set_triangles({});
    mesh->set_vertices({Vector3::zero, Vector3::one});
    EXPECT_EQ(mesh->get_uv().size(), 2u);
    EXPECT_TRUE(mesh->get_colors().empty()) << "an empty channel stays empty";
}

TEST(Mesh, ClearDropsTheGeometry) {
    for (bool keepLayout : {true, false}) {
        SCOPED_TRACE(keepLayout);
        auto mesh = Quad();
        mesh->set_subMeshCount(3);
        mesh->Clear(keepLayout);
        EXPECT_EQ(mesh->get_vertexCount(), 0);
        EXPECT_TRUE(mesh->get_uv().empty());
        EXPECT_TRUE(mesh->get_triangles().empty());
        // Keeping the layout keeps the three submeshes, now empty; otherwise the count returns to
        // one.
        EXPECT_EQ(mesh->get_subMeshCount(), keepLayout ? 3 : 1);
        EXPECT_EQ(mesh->get_bounds(), Bounds());
    }
}

class MeshFilterTest : public EngineFixture {};

TEST_F(MeshFilterTest, MeshGivesTheFilterItsOwnCopy) {
    auto shared = Quad();
    auto* filter = engine::GameObject::Create("Box")->AddComponent<engine::MeshFilter>();
    filter->set_sharedMesh(shared.get());
    // The first get_mesh call copies the shared mesh and installs the copy as the filter's
    // sharedMesh, which is why later calls return the same pointer.
    Mesh* own = filter->get_mesh();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(own->get_name(), "Quad Instance");
    EXPECT_EQ(filter->get_sharedMesh(), own);
    EXPECT_EQ(filter->get_mesh(), own) << "asked again, the same copy";
    own->set_triangles({0, 1, 2});
    EXPECT_EQ(shared->get_triangles().size(), 6u);

    // The handle is taken while the copy is alive, so it can report the copy's end later. The raw
    // pointer own must not be used once the filter has dropped the copy.
    const engine::Ref<Mesh> handle(own);
    filter->set_sharedMesh(shared.get());
    EXPECT_NE(filter->get_mesh(), shared.get());
    EXPECT_TRUE(handle == nullptr) << "the old copy is gone";
}

TEST_F(MeshFilterTest, MeshWithoutASharedMeshIsANewEmptyOne) {
    auto* filter = engine::GameObject::Create("Empty")->AddComponent<engine::MeshFilter>();
    Mesh* own = filter->get_mesh();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->get_vertexCount(), 0);
}

}  // namespace
