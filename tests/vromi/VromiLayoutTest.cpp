/*
 * Checks components that place, size or outline themselves from the screen or from another
 * renderer's bounds. The fixture supplies a camera with one unit per pixel and boxes with known
 * bounds, so the expected positions can be worked out by hand. Anchors move when Reposition is
 * called directly; followers and sizers do their work during Step, so a test changes a field or
 * the target, steps, and then reads the result. Screen settings, the anchor's cached camera and
 * the gizmo recording are static state, which the tests and TearDown put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "vromi/VromiBoundsFollower.h"
#include "vromi/VromiLayer.h"
#include "vromi/VromiScreenAnchor.h"
#include "vromi/VromiWidget.h"

using game::VromiScreenAnchor;

namespace {

class VromiLayoutTest : public EngineFixture {
protected:
    // The cached camera and the screen size are static and outlive a test. Without the two resets,
    // a later anchor could pick up a camera from this test, or a later test could start with its
    // screen size.
    void TearDown() override {
        VromiScreenAnchor::ResetCache();
        meshes.clear();
        EngineFixture::TearDown();
        engine::Screen::Reset();
    }

    // A full-screen orthographic camera of one unit per pixel centred on the origin.
    engine::Camera* MakeCamera() {
        engine::GameObject* object = engine::GameObject::Create("UiCamera");
        object->get_transform()->set_position({0.0f, 0.0f, -100.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        // The orthographic size is half the visible height: 640 pixels give 320, so y runs from
        // -320 to 320. The height is read here, so Screen::Configure has to come before this call.
        camera->set_orthographicSize(static_cast<float>(engine::Screen::get_height()) / 2.0f);
        return camera;
    }

    // An object whose renderer has bounds of the size around its position.
    engine::MeshRenderer* Box(const char* name, const engine::Vector3& position, const engine::Vector3& size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->get_transform()->set_position(position);
        auto mesh = std::make_unique<engine::Mesh>();
        // The local bounds are centred on zero, so the world bounds centre on the object. A 20 x
        // 10 box at (30, -200) spans x 20 to 40 and y -205 to -195.
        mesh->set_bounds(engine::Bounds(engine::Vector3::zero, size));
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh.get());
        // The filter already holds the raw pointer. Moving the unique_ptr leaves the mesh at the
        // same address, so that pointer stays good.
        meshes.push_back(std::move(mesh));
        return object->AddComponent<engine::MeshRenderer>();
    }

    // Owns the meshes, which the filters only point to; they have to stay here for as long as a
    // test reads bounds.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
};

}  // namespace

TEST_F(VromiLayoutTest, AnchorsPinToEachEdgeOnPhoneAndTabletScreens) {
    struct Screen {
        int width, height;
    };
    // The modes and rx, ry are the input; screenX and screenY are the expected point, counted from
    // the left and the bottom edge.
    struct Case {
        int horizontal, vertical;
        float rx, ry;
        float screenX, screenY;  // as fractions of width and height
    };
    // An offset counts inwards from its edge: 0.2 from the top is 1 - 0.2 = 0.8 of the height.
    // From the centre it is added to one half, so 0.1 gives 0.6 and -0.25 gives 0.25.
    const Case cases[] = {
        {VromiScreenAnchor::FromLeft, VromiScreenAnchor::FromTop, 0.1f, 0.2f, 0.1f, 0.8f},
        {VromiScreenAnchor::FromRight, VromiScreenAnchor::FromBottom, 0.1f, 0.2f, 0.9f, 0.2f},
        {VromiScreenAnchor::FromHorizontalCentre, VromiScreenAnchor::FromVerticalCentre, 0.1f, -0.25f, 0.6f, 0.25f},
    };
    // The two sizes differ in aspect ratio as well as in pixels, so an anchor that mixed up width
    // and height would miss.
    for (const Screen screen : {Screen{1136, 640}, Screen{2048, 1536}}) {
        engine::Screen::Configure(screen.width, screen.height, 264.0f);
        engine::Camera* camera = MakeCamera();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << screen.width << " mode " << c.horizontal << "/" << c.vertical);
            auto* anchor = engine::GameObject::Create("Anchored")->AddComponent<VromiScreenAnchor>();
            // The x and y values are to be overwritten, while z has to survive the move.
            anchor->get_transform()->set_position({5.0f, 5.0f, 7.0f});
            anchor->anchorCamera = camera;
            anchor->horizontalMode = c.horizontal;
            anchor->verticalMode = c.vertical;
            anchor->relativePosition = {c.rx, c.ry};
            anchor->Reposition();
            const engine::Vector3 p = anchor->get_transform()->get_position();
            // Subtracting one half shifts the origin from the screen corner to its centre. For the
            // right edge at 1136 pixels this is (0.9 - 0.5) * 1136 = 454.4 units.
            EXPECT_NEAR(p.x, (c.screenX - 0.5f) * static_cast<float>(screen.width), 1e-2f);
            EXPECT_NEAR(p.y, (c.screenY - 0.5f) * static_cast<float>(screen.height), 1e-2f);
            EXPECT_FLOAT_EQ(p.z, 7.0f);
        }
        // Removed at once, because its size fits only this screen height and the next pass makes
        // its own camera.
        engine::Object::DestroyImmediate(camera->get_gameObject());
    }
}

TEST_F(VromiLayoutTest, TheRightEdgeAnchorLandsAtItsPixelAndUnsetModesLeaveTheObject) {
    engine::Screen::Configure(1136, 640, 326.0f);
    engine::Camera* camera = MakeCamera();
    auto* anchor = engine::GameObject::Create("A")->AddComponent<VromiScreenAnchor>();
    anchor->horizontalMode = VromiScreenAnchor::FromRight;
    anchor->relativePosition = {0.1f, 0.0f};
    // A tenth in from the right edge: 1136 * 0.9 = 1022.4 pixels.
    EXPECT_NEAR(anchor->GetScreenPoint(*camera).x, 1022.4f, 1e-3f);
    // Without its own camera it finds one and caches it for the next anchor.
    anchor->Reposition();
    EXPECT_EQ(VromiScreenAnchor::get_CachedCamera(), camera);
    // Only the horizontal mode is set, so y keeps its starting value of 0.
    EXPECT_FLOAT_EQ(anchor->get_transform()->get_position().y, 0.0f);

    auto* still = engine::GameObject::Create("B")->AddComponent<VromiScreenAnchor>();
    still->get_transform()->set_position({3.0f, 4.0f, 5.0f});
    still->Reposition();
    EXPECT_EQ(still->get_transform()->get_position(), engine::Vector3(3.0f, 4.0f, 5.0f));
}

TEST_F(VromiLayoutTest, AutoPositionSitsAGapAboveTheTargetAndFollowsItsBoundsChanges) {
    engine::MeshRenderer* target = Box("Target", {0, 0, 0}, {100, 40, 0});
    // Starts well away from the target, so the y asserted below can come only from the follower.
    engine::MeshRenderer* own = Box("Label", {30, -200, 0}, {20, 10, 0});
    auto* follower = own->get_gameObject()->AddComponent<game::VromiAutoPosition>();
    follower->target = target;
    // On the vertical axis Before means above the target, and After, used in a later test, means
    // below it.
    follower->verticalAttach = game::VromiAutoPosition::Before;
    follower->verticalGap = 5.0f;
    Step(1);
    EXPECT_FLOAT_EQ(own->get_bounds().get_min().y, 25.0f);  // the target's top 20 plus the gap
    // The horizontal mode is still unset, so x keeps the value it was given.
    EXPECT_FLOAT_EQ(own->get_transform()->get_position().x, 30.0f);

    // Nobody tells the follower about the move; the next step has to notice it. The target's top
    // is now 120, and 5 more gives 125.
    target->get_transform()->set_position({0, 100, 0});
    Step(1);
    EXPECT_FLOAT_EQ(own->get_bounds().get_min().y, 125.0f);

    // Right of the target with its left edge a gap away.
    follower->verticalAttach = game::VromiAutoPosition::Leave;
    follower->horizontalAttach = game::VromiAutoPosition::After;
    follower->horizontalGap = 4.0f;
    target->get_transform()->set_position({0, 0, 0});
    Step(1);
    // The target's right edge is at 50 and the gap adds 4. The label is 20 wide, so its centre
    // ends at x 64.
    EXPECT_FLOAT_EQ(own->get_bounds().get_min().x, 54.0f);
}

TEST_F(VromiLayoutTest, AFollowerWaitsForAnInactiveTarget) {
    engine::MeshRenderer* target = Box("Target", {0, 0, 0}, {100, 40, 0});
    engine::MeshRenderer* own = Box("Label", {0, -200, 0}, {20, 10, 0});
    // Switched off before the follower's first step, so there is no earlier placement to fall back
    // on.
    target->get_gameObject()->SetActive(false);
    auto* follower = own->get_gameObject()->AddComponent<game::VromiAutoPosition>();
    follower->target = target;
    follower->verticalAttach = game::VromiAutoPosition::After;
    Step(2);
    EXPECT_FLOAT_EQ(own->get_transform()->get_position().y, -200.0f);
    target->get_gameObject()->SetActive(true);
    Step(1);
    // With the target's bottom at -20 and no gap set, the label's centre ends at -25, half its
    // height lower.
    EXPECT_FLOAT_EQ(own->get_bounds().get_max().y, -20.0f);  // its top edge on the target's bottom
}

TEST_F(VromiLayoutTest, AutoSizeFitsTheWidgetToTheTargetOnTheChosenAxes) {
    engine::MeshRenderer* target = Box("Target", {0, 0, 0}, {120, 30, 0});
    engine::GameObject* object = engine::GameObject::Create("Back");
    // The widget's size is in local units while the target's bounds are in world units, so a scale
    // of 2 halves the fitted width.
    object->get_transform()->set_localScale({2.0f, 1.0f, 1.0f});
    auto* widget = object->AddComponent<game::VromiWidget>();
    widget->set_Size({10.0f, 50.0f});
    widget->set_ColliderKind(game::VromiWidget::ColliderBox);
    auto* sizer = object->AddComponent<game::VromiAutoSizer>();
    sizer->target = target;
    sizer->margin = {10.0f, 0.0f};
    sizer->fitWidth = true;
    Step(1);
    EXPECT_FLOAT_EQ(widget->get_Size().x, 65.0f);  // (120 + 10) / 2
    // Only fitWidth is set, so the height keeps its 50 although the target is 30 high.
    EXPECT_FLOAT_EQ(widget->get_Size().y, 50.0f);
}

TEST_F(VromiLayoutTest, TheLayerOutlinesItsSizeInGrey) {
    auto* layer = engine::GameObject::Create("Layer")->AddComponent<game::VromiLayer>();
    layer->set_Size({300.0f, 200.0f});
    engine::Gizmos::SetRecording(true);
    layer->OnDrawGizmos();
    // Plain auto makes a copy, so the calls stay readable whatever happens to the recorder
    // afterwards.
    const auto calls = engine::Gizmos::GetRecorded();
    engine::Gizmos::SetRecording(false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].shape, engine::Gizmos::Shape::WireCube);
    EXPECT_EQ(calls[0].color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(calls[0].b, engine::Vector3(300.0f, 200.0f, 0.0f));
}

TEST_F(VromiLayoutTest, AutoPositionOutlinesTheTargetInWhiteAndItselfInRedOnceAnAttachModeIsSet) {
    engine::MeshRenderer* target = Box("Target", {0, 0, 0}, {100, 40, 0});
    engine::MeshRenderer* own = Box("Label", {30, -200, 0}, {20, 10, 0});
    auto* follower = own->get_gameObject()->AddComponent<game::VromiAutoPosition>();
    follower->target = target;
    Step(1);
    // The record is shared static state; emptying it first keeps earlier outlines out of the
    // count.
    engine::Gizmos::Reset();
    engine::Gizmos::SetRecording(true);
    follower->OnDrawGizmos();
    EXPECT_TRUE(engine::Gizmos::GetRecorded().empty()) << "no attach mode, no outline";
    follower->horizontalAttach = game::VromiAutoPosition::After;
    // The record was still empty before this call, so both outlines counted below come from it.
    follower->OnDrawGizmos();
    const auto calls = engine::Gizmos::GetRecorded();
    engine::Gizmos::SetRecording(false);
    engine::Gizmos::Reset();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].color, engine::Color::white);
    EXPECT_EQ(calls[0].a, target->get_bounds().get_center());
    EXPECT_EQ(calls[0].b, engine::Vector3(100.0f, 40.0f, 0.0f));
    EXPECT_EQ(calls[1].color, engine::Color::red);
    // Compared with the bounds as they are now, so the check does not depend on where the label
    // stands.
    EXPECT_EQ(calls[1].a, own->get_bounds().get_center());
    EXPECT_EQ(calls[1].b, engine::Vector3(20.0f, 10.0f, 0.0f));
    // This is asked of the type, not of an object, so no sizer or layer has to be created here.
    EXPECT_TRUE(engine::ExecutesInEditMode<game::VromiAutoPosition>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::VromiAutoSizer>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::VromiLayer>);
}
