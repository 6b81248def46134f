/*
 * Checks two components by stepping the engine frame by frame: an anchor that keeps a UI object on
 * screen over a moving world point, and a trail that turns an object's recent positions into a
 * fading strip mesh. The base fixture builds a scene camera and a UI camera with separate layers,
 * and a derived fixture adds the object that draws the trail. Tests set positions first, then
 * step, then read screen points or mesh data, since the components catch up during the step.
 */
#include "vromi/VromiWorldAnchor.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "vromi/VromiMeshTrail.h"

namespace {

constexpr int kUiLayer = 5;

class VromiWorldAnchorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* sceneObject = engine::GameObject::Create("SceneCamera");
        scene = sceneObject->AddComponent<engine::Camera>();
        scene->set_cullingMask(1 << 0);
        engine::GameObject* uiObject = engine::GameObject::Create("UiCamera");
        uiObject->set_layer(kUiLayer);
        // The UI camera stands 1000 units aside, so a widget left at the deer's world position
        // would land on quite different pixels. The screen comparison therefore can't pass unless
        // the anchor really converts between the two cameras.
        uiObject->get_transform()->set_position({1000.0f, 0.0f, -50.0f});
        ui = uiObject->AddComponent<engine::Camera>();
        ui->set_orthographic(true);
        // Orthographic size is half the visible height, so this makes one world unit equal one
        // pixel: a screen 720 high gives 360, and the view spans 720 units.
        ui->set_orthographicSize(static_cast<float>(engine::Screen::get_height()) / 2.0f);
        ui->set_cullingMask(1 << kUiLayer);
    }
    void TearDown() override {
        // Time scale is global and one test sets it to zero. Restoring it here also covers a test
        // that ends early on a failed ASSERT, which would otherwise leave later tests frozen.
        engine::Time::set_timeScale(1.0f);
        EngineFixture::TearDown();
    }

    engine::Camera* scene = nullptr;
    engine::Camera* ui = nullptr;
};

// Drops z, because the distances from the two cameras differ and just the pixel position is
// compared.
engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }

}  // namespace

TEST_F(VromiWorldAnchorTest, AWidgetStaysOverAMovingPointAndGoesWithIt) {
    engine::GameObject* deer = engine::GameObject::Create("Deer");
    deer->get_transform()->set_position({2.0f, 1.0f, 20.0f});
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->set_layer(kUiLayer);
    marker->get_transform()->SetParent(deer->get_transform(), false);
    auto* anchor = marker->AddComponent<game::VromiWorldAnchor>();
    anchor->depth = 20.0f;
    Step(1);
    EXPECT_EQ(marker->get_transform()->get_parent(), ui->get_transform());
    // The two points differ in both x and y, so a position worked out once and kept would fail on
    // the second pass.
    for (const engine::Vector3 at : {engine::Vector3(2.0f, 1.0f, 20.0f), engine::Vector3(-4.0f, 3.0f, 20.0f)}) {
        SCOPED_TRACE(at.x);
        deer->get_transform()->set_position(at);
        Step(1);
        const engine::Vector2 seen = Flat(scene->WorldToScreenPoint(at));
        const engine::Vector2 shown = Flat(ui->WorldToScreenPoint(marker->get_transform()->get_position()));
        EXPECT_NEAR(shown.x, seen.x, 1e-2f);
        EXPECT_NEAR(shown.y, seen.y, 1e-2f);
    }
    // The marker now hangs under the UI camera, so destroying the deer doesn't remove it through
    // the hierarchy; the anchor has to notice that its point is gone. A Ref reads null once its
    // object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> kept = marker;
    engine::Object::Destroy(deer);
    Step(2);
    EXPECT_EQ(kept.get(), nullptr);
}

namespace {

// A trail whose object moves along x, with edges one unit above and below it.
class VromiMeshTrailTest : public VromiWorldAnchorTest {
protected:
    void SetUp() override {
        VromiWorldAnchorTest::SetUp();
        object = engine::GameObject::Create("Arrow");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* edge = engine::GameObject::Create(i == 0 ? "Top" : "Bottom");
            edge->get_transform()->SetParent(object->get_transform(), false);
            edge->get_transform()->set_localPosition({0.0f, i == 0 ? 1.0f : -1.0f, 0.0f});
            edges[i] = edge->get_transform();
        }
        trail = object->AddComponent<game::VromiMeshTrail>();
        // Order matters: the first edge gives the even vertices (y = +1) and the second the odd
        // ones (y = -1), which the index checks below rely on.
        trail->edges = {edges[0], edges[1]};
        // Long enough for a ten-frame run to keep each of its samples, short enough for sixty
        // running frames to outlast it.
        trail->lifetime = 0.5f;
        trail->emitting = true;
        trail->startColor = {1, 1, 1, 1};
        trail->endColor = {1, 1, 1, 0};
    }
    // Moves before each step, so that each step sees a new position. With stepX of 0 the object
    // stays put and the frames just pass.
    void MoveFrames(int frames, float stepX) {
        for (int i = 0; i < frames; ++i) {
            const engine::Vector3 p = object->get_transform()->get_position();
            object->get_transform()->set_position({p.x + stepX, p.y, p.z});
            Step(1);
        }
    }
    [[nodiscard]] const engine::Mesh& Mesh() const {
        return *object->GetComponent<engine::MeshFilter>()->get_mesh();
    }

    engine::GameObject* object = nullptr;
    engine::Transform* edges[2] = {nullptr, nullptr};
    game::VromiMeshTrail* trail = nullptr;
};

TEST_F(VromiMeshTrailTest, ATrailAddedToABareObjectBringsItsMeshFilterAndRendererAndDraws) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* drawn = bare->AddComponent<game::VromiMeshTrail>();
    ASSERT_EQ(bare->GetComponents<engine::MeshFilter>().size(), 1u);
    ASSERT_EQ(bare->GetComponents<engine::MeshRenderer>().size(), 1u);
    drawn->emitting = true;
    for (int i = 0; i < 3; ++i) {
        bare->get_transform()->set_position({static_cast<float>(i), 0.0f, 0.0f});
        Step(1);
    }
    // Two points are the fewest that enclose a strip segment, and each point adds two vertices.
    ASSERT_GE(drawn->get_Points().size(), 2u);
    EXPECT_EQ(bare->GetComponent<engine::MeshFilter>()->get_sharedMesh()->get_vertices().size(),
              2u * drawn->get_Points().size());
}

}  // namespace

TEST_F(VromiMeshTrailTest, AMovingTrailDrawsAStripFadingToItsOldestEnd) {
    MoveFrames(10, 1.0f);
    const int n = static_cast<int>(trail->get_Points().size());
    ASSERT_EQ(n, 10);
    const engine::Mesh& mesh = Mesh();
    ASSERT_EQ(mesh.get_vertices().size(), static_cast<std::size_t>(2 * n));
    // Each pair of neighbouring samples forms a quad of two triangles: 10 samples give 9 quads and
    // 54 indices.
    EXPECT_EQ(mesh.get_triangles().size(), static_cast<std::size_t>(6 * (n - 1)));
    // The newest sample is where the object is: local (0, +-1).
    EXPECT_NEAR(mesh.get_vertices()[0].y, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh.get_vertices()[0].x, 0.0f, 1e-5f);
    // Vertices are local to the object. It ends at x = 10 and the sample before was taken at x =
    // 9, so that sample's top vertex lies at -1.
    EXPECT_NEAR(mesh.get_vertices()[2].x, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(mesh.get_colors()[0].a, 1.0f);
    EXPECT_FLOAT_EQ(mesh.get_colors()[2 * n - 1].a, 0.0f);
    EXPECT_FLOAT_EQ(mesh.get_uv()[2 * n - 1].x, 1.0f);
    // Index 10 belongs to sample 5 of 0 to 9, which is neither end, so its alpha must lie strictly
    // between the two end colours.
    const float middle = mesh.get_colors()[n].a;
    EXPECT_GT(middle, 0.0f);
    EXPECT_LT(middle, 1.0f);
}

TEST_F(VromiMeshTrailTest, StoppingFadesThePointsOutFrozenWhilePaused) {
    MoveFrames(5, 1.0f);
    trail->emitting = false;
    // Emission is already off, so moving adds no samples, and with time stopped none of the five
    // grows older.
    engine::Time::set_timeScale(0.0f);
    MoveFrames(60, 1.0f);
    EXPECT_EQ(trail->get_Points().size(), 5u);
    engine::Time::set_timeScale(1.0f);
    MoveFrames(60, 1.0f);
    EXPECT_FALSE(trail->HasPoints());
    // Once the last point is gone the mesh has to be emptied too, or the final strip would stay on
    // screen.
    EXPECT_TRUE(Mesh().get_vertices().empty());
}

TEST_F(VromiMeshTrailTest, AStillTrailKeepsOnePointAndACapKeepsTheCount) {
    MoveFrames(10, 0.0f);
    EXPECT_EQ(trail->get_Points().size(), 1u);
    EXPECT_TRUE(Mesh().get_vertices().empty());
    trail->maxPoints = 6;
    // The long lifetime rules out ageing, so it is the cap that limits the forty new positions to
    // six.
    trail->lifetime = 100.0f;
    MoveFrames(40, 1.0f);
    EXPECT_LE(trail->get_Points().size(), 6u);
    trail->ClearPoints();
    EXPECT_FALSE(trail->HasPoints());
}

TEST_F(VromiMeshTrailTest, APrefabNamesTheTwoEdgesAndItsTrailDrawsARibbonBetweenThem) {
    const TempAssets assets;
    // The edge refs 7 and 9 are the ids of the child Transform components, not of the child
    // objects 6 and 8.
    assets.Write("Resources/UI/Trail.prefab.json", R"({"objects": [{"id": 1, "name": "Trail", "active": true,
      "components": [{"id": 2, "type": "engine.Transform"}, {"id": 3, "type": "engine.MeshFilter"},
        {"id": 4, "type": "engine.MeshRenderer"},
        {"id": 5, "type": "VromiMeshTrail", "fields": {"edges": [{"ref": 7}, {"ref": 9}], "emitting": true}}],
      "children": [
        {"id": 6, "name": "Top", "active": true,
         "components": [{"id": 7, "type": "engine.Transform", "fields": {"localPosition": [0, 2, 0]}}]},
        {"id": 8, "name": "Bottom", "active": true,
         "components": [{"id": 9, "type": "engine.Transform", "fields": {"localPosition": [0, -2, 0]}}]}]}]})");
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("UI/Trail");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* copy = engine::Object::Instantiate(prefab);
    auto* copied = copy->GetComponent<game::VromiMeshTrail>();
    ASSERT_EQ(copied->edges.size(), 2u);
    ASSERT_NE(copied->edges[0].get(), nullptr);
    EXPECT_EQ(copied->edges[0]->get_gameObject()->get_name(), "Top");
    // The copy's edges must point at its own children. Refs still aimed at the prefab would have
    // the right names but another parent, and wouldn't move with the copy.
    EXPECT_EQ(copied->edges[0]->get_parent(), copy->get_transform());
    EXPECT_EQ(copied->edges[1]->get_gameObject()->get_name(), "Bottom");

    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p = copy->get_transform()->get_position();
        copy->get_transform()->set_position({p.x + 1.0f, p.y, p.z});
        Step(1);
    }
    const auto& vertices = copy->GetComponent<engine::MeshFilter>()->get_mesh()->get_vertices();
    ASSERT_EQ(vertices.size(), 8u);
    // Each sample spans the four units between its two edges.
    for (std::size_t i = 0; i < vertices.size(); i += 2) {
        EXPECT_NEAR(vertices[i].y, 2.0f, 1e-5f);
        EXPECT_NEAR(vertices[i + 1].y, -2.0f, 1e-5f);
    }
}

TEST_F(VromiMeshTrailTest, ATrailStartsWithTwoEmptyEdgeSlotsAndDrawsAtItsOwnPositionWithout) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<game::VromiMeshTrail>();
    ASSERT_EQ(bare->edges.size(), 2u);
    EXPECT_EQ(bare->edges[0].get(), nullptr);
    EXPECT_EQ(bare->edges[1].get(), nullptr);
    // With no slots at all, reading edges by index would run past the end, so the trail has to
    // check the size and fall back to its own position.
    bare->edges.clear();  // scene data may give fewer slots
    bare->emitting = true;
    Step(1);
    ASSERT_EQ(bare->get_Points().size(), 1u);
    EXPECT_EQ(bare->get_Points().front().edgeA, bare->get_transform()->get_position());
}
