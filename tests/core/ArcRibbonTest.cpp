/*
 * Builds a ribbon mesh along a curve, scrolls its texture to reveal or hide it, and turns it
 * towards a target. The fixture supplies the mesh filter, renderer and material the ribbon works
 * with, and records the names of the actions it sends. Tests set the public fields first and then
 * run a frame, which builds the mesh. At one unit of scroll a frame, the scroll offset can be
 * counted in frames.
 */
#include "core/ArcRibbon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/FieldJson.h"
#include "engine/TypeRegistry.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "vromi/VromiActionDispatch.h"

using game::ArcRibbon;

namespace {

// Frames of 1/16 s: a scroll speed of 16 moves the offset by one unit a frame.
class ArcRibbonTest : public EngineFixture {
protected:
    // The filter and renderer are added before the ribbon, whose Start throws on an object without
    // them. The handler captures this fixture, so it must not outlive the test.
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().set_frameStep(1.0f / 16.0f);
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                sent.push_back(action);
                return true;
            });
        object = engine::GameObject::Create("Arc");
        object->AddComponent<engine::MeshFilter>();
        renderer = object->AddComponent<engine::MeshRenderer>();
        material = std::make_unique<engine::Material>(nullptr);
        renderer->set_sharedMaterial(material.get());
        ribbon = object->AddComponent<ArcRibbon>();
    }
    // The handler is cleared before the engine is torn down, so an action sent during the teardown
    // cannot write to the fixture's list.
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }
    // Reads through the renderer's get_material, as suits play mode; the edit mode test reads the
    // shared material directly instead. The value is the negative of scrollOffset.
    [[nodiscard]] float OffsetU() { return renderer->get_material()->GetTextureOffset(ribbon->textureProperty).x; }

    engine::GameObject* object = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::unique_ptr<engine::Material> material;
    ArcRibbon* ribbon = nullptr;
    std::vector<std::string> sent;
};

}  // namespace

// 20 points with an upper and a lower vertex make 40 vertices. The 19 quads between them need 19 *
// 6 = 114 indices, but the array has 20 * 6 = 120. The last six stay 0 and form triangles without
// area, which draw nothing.
TEST_F(ArcRibbonTest, DefaultProfileGivesFortyVerticesAndTrianglesWithTheLastSixZero) {
    Step();
    const engine::Mesh* mesh = ribbon->get_Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->get_sharedMesh(), mesh);
    EXPECT_EQ(mesh->get_vertexCount(), 40);
    const std::vector<int>& triangles = mesh->get_triangles();
    ASSERT_EQ(triangles.size(), 120u);
    EXPECT_EQ((std::vector<int>(triangles.begin(), triangles.begin() + 6)), (std::vector<int>{0, 2, 1, 1, 2, 3}));
    // Quad 18 is the last one: its indices start at 18 * 6 = 108 and its vertices at 18 * 2 = 36.
    EXPECT_EQ((std::vector<int>(triangles.begin() + 108, triangles.begin() + 114)),
              (std::vector<int>{36, 38, 37, 37, 38, 39}));
    for (std::size_t i = 114; i < 120; ++i) EXPECT_EQ(triangles[i], 0) << i;
    const auto& points = ribbon->get_Points();
    ASSERT_EQ(points.size(), 20u);
    EXPECT_FLOAT_EQ(points.front().x, 0.0f);
    // Positions divide by the point count less one, so the last point reaches the full length of
    // 100. The profile divides by the count itself, so the last point samples it at 19 / 20 and
    // not at 1.
    EXPECT_FLOAT_EQ(points.back().x, 100.0f);
    // The profile is sampled at i / 20, so the peak of 30 sits at point 10.
    EXPECT_NEAR(points[10].y, 30.0f, 1e-4f);
    EXPECT_FALSE(renderer->get_castShadows());
    EXPECT_FALSE(renderer->get_receiveShadows());
    for (const engine::Color& c : mesh->get_colors()) EXPECT_EQ(c, engine::Color(1, 1, 1, 1));
}

TEST_F(ArcRibbonTest, SceneDataSetsTheProfileAndTheOtherSettings) {
    // A profile that is 2 throughout, times height 5, puts the points at y = 10 wherever the curve
    // is sampled.
    engine::FieldJson::ReadFields(engine::TypeRegistry::Get<ArcRibbon>(), ribbon,
                                  {{"profile", {{"keys", {{0, 2}, {1, 2}}}}}, {"height", 5}, {"segments", 3}},
                                  {{}, "'arc.prefab.json'"});
    Step();
    ASSERT_EQ(ribbon->get_Points().size(), 3u);
    for (const engine::Vector3& point : ribbon->get_Points()) EXPECT_NEAR(point.y, 10.0f, 1e-4f);
}

TEST_F(ArcRibbonTest, FlatProfileGivesAStraightStripFromThePerpendicular) {
    ribbon->profile = engine::AnimationCurve{{0.0f, 0.0f}, {1.0f, 0.0f}};
    ribbon->segments = 4;
    ribbon->length = 30.0f;
    ribbon->textureRepeatLength = 10.0f;
    Step();
    const auto& vertices = ribbon->get_Mesh()->get_vertices();
    ASSERT_EQ(vertices.size(), 8u);
    // Four points over a length of 30 lie 30 / 3 = 10 apart. Even vertices are the upper edge and
    // odd ones the lower, each 5 from the centre line.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vertices[2 * i].x, 10.0f * i, 1e-4f);
        EXPECT_NEAR(vertices[2 * i].y, 5.0f, 1e-4f);
        EXPECT_NEAR(vertices[2 * i + 1].y, -5.0f, 1e-4f);
    }
    const auto& uvs = ribbon->get_Mesh()->get_uv();
    EXPECT_FLOAT_EQ(uvs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(uvs[0].y, 1.0f);
    // Vertex 7 is the lower one of the last point. Its u is length / textureRepeatLength = 30 / 10
    // = 3, the same value TotalU reports.
    EXPECT_FLOAT_EQ(uvs[7].x, 3.0f);
    EXPECT_FLOAT_EQ(uvs[7].y, 0.0f);
    EXPECT_FLOAT_EQ(ribbon->get_TotalU(), 3.0f);
}

// The path turns by 90 degrees at the middle point. A mitred corner would push the edge out to 5 *
// 1.414 = 7.07 to keep the width even; here the edge stays exactly 5 away, at y = 15 and y = 5.
TEST_F(ArcRibbonTest, BendOffsetsAlongTheBisectorWithoutLengthening) {
    ribbon->segments = 3;
    ribbon->height = 10.0f;
    ribbon->length = 20.0f;
    // An empty curve replaces the default profile, so its keys do not mix with these three. The
    // keys sit at i / 3, where three segments sample the profile.
    ribbon->profile = engine::AnimationCurve{};
    ribbon->profile.AddKey(engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f));
    ribbon->profile.AddKey(engine::Keyframe(1.0f / 3.0f, 1.0f, 0.0f, 0.0f));
    ribbon->profile.AddKey(engine::Keyframe(2.0f / 3.0f, 0.0f, 0.0f, 0.0f));
    Step();
    // Points (0, 0), (10, 10), (20, 0): the middle edge lies straight above and below the peak.
    const engine::Vector3 up = ribbon->EdgePoint(1, 5.0f);
    EXPECT_NEAR(up.x, 10.0f, 1e-4f);
    EXPECT_NEAR(up.y, 15.0f, 1e-4f);
    const engine::Vector3 down = ribbon->EdgePoint(1, -5.0f);
    EXPECT_NEAR(down.y, 5.0f, 1e-4f);
}

TEST_F(ArcRibbonTest, RevealScrollsToTheEndAndSendsTheFinishedActionOnce) {
    ribbon->finishedAction = "ArcDone";
    Step();
    const float totalU = ribbon->get_TotalU();
    // The frame counts below rest on these bounds. One frame must not reach the end, and eight
    // frames, 8 units, must pass it.
    ASSERT_GT(totalU, 6.0f);
    ASSERT_LT(totalU, 8.0f);
    ribbon->Reveal();
    Step();
    EXPECT_FLOAT_EQ(OffsetU(), -1.0f);
    EXPECT_TRUE(sent.empty());
    Step(7);  // under half a second at 16 units a second
    // Eight units have been asked for, so an exact match with totalU shows that the offset stops
    // at the end instead of overshooting.
    EXPECT_FLOAT_EQ(ribbon->scrollOffset, totalU);
    EXPECT_FLOAT_EQ(OffsetU(), -totalU);
    Step(5);
    // Comparing the whole list also catches a second send in the extra frames after the end.
    EXPECT_EQ(sent, std::vector<std::string>{"ArcDone"});
}

TEST_F(ArcRibbonTest, HideDuringARevealStopsItWithoutTheAction) {
    ribbon->finishedAction = "ArcDone";
    Step();
    ribbon->Reveal();
    Step(3);
    ribbon->Hide();
    // Hide writes the material at once, with no frame in between.
    EXPECT_FLOAT_EQ(OffsetU(), 0.0f);
    // The default ribbon needs fewer than 8 frames to finish, so 20 are enough for a reveal that
    // was still running to send its action.
    Step(20);
    EXPECT_FLOAT_EQ(ribbon->scrollOffset, 0.0f);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ArcRibbonTest, ShowCompleteJumpsToTheEndWithoutTheAction) {
    ribbon->finishedAction = "ArcDone";
    Step();
    ribbon->ShowComplete();
    EXPECT_FLOAT_EQ(OffsetU(), -ribbon->get_TotalU());
    Step(3);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ArcRibbonTest, ClearingRevealingScrollsBackToZero) {
    Step();
    ribbon->ShowComplete();
    // Clearing the flag reverses the scroll at the same speed of one unit a frame.
    ribbon->revealing = false;
    Step(3);
    EXPECT_NEAR(ribbon->scrollOffset, ribbon->get_TotalU() - 3.0f, 1e-4f);
    // Fewer than 5 units are left, so ten frames would run below zero if the offset were not held
    // there.
    Step(10);
    EXPECT_FLOAT_EQ(ribbon->scrollOffset, 0.0f);
}

TEST_F(ArcRibbonTest, TurnsTowardsAMovingTargetWhileScrolling) {
    engine::GameObject* aim = engine::GameObject::Create("Aim");
    ribbon->target = aim;
    Step();
    // The reveal keeps the texture scrolling while the target moves, so both kinds of update
    // happen in the same frames.
    ribbon->Reveal();
    struct Case {
        engine::Vector3 position;
        float angle;
        float length;
    };
    const Case cases[] = {
        {{0.0f, 50.0f, 0.0f}, 90.0f, 50.0f},   // straight above
        {{-30.0f, 0.0f, 7.0f}, 180.0f, 30.0f},  // z is left out of the length
        {{40.0f, 0.0f, 0.0f}, 360.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        aim->get_transform()->set_position(c.position);
        Step();
        EXPECT_NEAR(ribbon->length, c.length, 1e-3f);
        engine::Vector3 direction = object->get_transform()->get_right();
        const float expected = c.angle * 3.14159265f / 180.0f;
        // Directions are compared instead of angles because 360 degrees and 0 degrees are the same
        // turn, and either would be a correct result.
        EXPECT_NEAR(direction.x, std::cos(expected), 1e-4f);
        EXPECT_NEAR(direction.y, std::sin(expected), 1e-4f);
    }
}

TEST_F(ArcRibbonTest, OutsidePlayModeWritesTheSharedMaterialAndKeepsTheMesh) {
    engine::Application::SetPlaying(false);
    // A value other than zero, so that a write by Start would show up as -2 in the material.
    ribbon->scrollOffset = 2.0f;
    // Start is called by hand, since this test runs no frames.
    ribbon->Start();
    // Start leaves the offset alone in edit mode.
    EXPECT_FLOAT_EQ(material->GetTextureOffset(ribbon->textureProperty).x, 0.0f);
    ribbon->ShowComplete();
    // The renderer still holds the very same material, so the offset went into the shared one and
    // no copy took its place.
    EXPECT_EQ(renderer->get_sharedMaterial(), material.get());
    EXPECT_FLOAT_EQ(material->GetTextureOffset(ribbon->textureProperty).x, -ribbon->get_TotalU());
    ribbon->OnDestroy();
    EXPECT_NE(ribbon->get_Mesh(), nullptr);
    // The playing flag is not part of the ribbon, so it is put back for the teardown and for later
    // tests.
    engine::Application::SetPlaying(true);
}

TEST_F(ArcRibbonTest, MissingMeshFilterIsANullReference) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* lone = bare->AddComponent<ArcRibbon>();
    // Adding the component does not fail; the error comes when Start looks for what it needs.
    EXPECT_THROW(lone->Start(), engine::NullReferenceException);
}
