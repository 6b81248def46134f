/*
 * Checks which objects lie under a screen point, and in what order, when InputTrace::Route casts
 * through the scene's cameras. Most tests build cameras and boxes on one axis, trace the screen
 * centre and compare the result as object/camera names. The last two send a scripted touch through
 * the input manager instead, to show how traced targets receive, lose or are denied events.
 * Cameras stay at the origin and boxes differ in depth, layer or order of creation, so the
 * expected order can be read from those values.
 */
#include "core/InputTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/InputFixture.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Rect.h"
#include "engine/Rigidbody.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

using game::InputEvent;
using game::InputResponse;
namespace Kind = game::InputEventKind;

namespace {

// The two layers keep the cameras apart: with one layer in each culling mask, a box can be hit
// through one camera alone.
constexpr int kLowerLayer = 8;
constexpr int kUpperLayer = 9;

class InputTraceTest : public InputFixture {
protected:
    engine::Vector2 Centre() const {
        // The boxes sit on the z axis, so a full-screen camera at the origin has them all under
        // this point.
        return {engine::Screen::get_width() / 2.0f, engine::Screen::get_height() / 2.0f};
    }
    // The camera keeps its default place at the origin; the boxes' depths are chosen relative to
    // that.
    engine::Camera* MakeCamera(const std::string& name, float depth, engine::CameraClearFlags flags, int mask) {
        auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->set_depth(depth);
        camera->set_clearFlags(flags);
        camera->set_cullingMask(mask);
        return camera;
    }
    // A unit box straight ahead of the cameras at the origin.
    engine::GameObject* MakeBox(const std::string& name, float z, int layer, engine::GameObject* parent = nullptr) {
        engine::GameObject* box = MakeTarget(name, InputResponse::Handled, parent);
        box->set_layer(layer);
        box->get_transform()->set_position({0, 0, z});
        // With the default size of 1 the front face lies at z - 0.5, which the distance checks
        // rely on.
        box->AddComponent<engine::BoxCollider>();
        return box;
    }
    // Names the camera along with the object, so an expectation also shows through which camera
    // the object was found.
    static std::vector<std::string> Describe(const std::vector<game::InputTarget>& targets) {
        std::vector<std::string> names;
        for (const game::InputTarget& target : targets)
            names.push_back(target.gameObject->get_name() + "/" + target.camera->get_name());
        return names;
    }
    // Two full-screen cameras: Lower (depth 0) sees layer 8, Upper (depth 1) layer 9.
    void MakeScene(engine::CameraClearFlags upperFlags) {
        lower = MakeCamera("Lower", 0, engine::CameraClearFlags::Skybox, 1 << kLowerLayer);
        upper = MakeCamera("Upper", 1, upperFlags, 1 << kUpperLayer);
        MakeBox("Near", 5, kLowerLayer);
        MakeBox("Far", 20, kUpperLayer);
    }
    engine::Camera* lower = nullptr;
    engine::Camera* upper = nullptr;
};

}  // namespace

TEST_F(InputTraceTest, TheTopmostCameraComesFirstAndCamerasThatPaintOverHideThoseBelow) {
    // One setup of the upper camera and the targets expected from top to bottom.
    struct Case {
        const char* name;
        engine::CameraClearFlags upperFlags;
        engine::Rect upperRect;
        float upperFar;
        std::vector<std::string> targets;
    };
    const engine::Rect full(0, 0, 1, 1);
    const engine::Rect corner(0, 0, 0.25f, 0.25f);
    // What the upper camera paints decides whether Lower is reached. Depth and Nothing leave the
    // lower picture visible, so both boxes are found; SolidColor and Skybox cover it. The corner
    // viewport ends at 0.25 and misses the centre at 0.5, so Upper neither hits nor hides. With a
    // far plane of 0 Upper finds nothing, yet still hides Lower, which leaves the list empty.
    const Case cases[] = {
        {"upper clears only depth", engine::CameraClearFlags::Depth, full, 1000, {"Far/Upper", "Near/Lower"}},
        {"upper clears nothing", engine::CameraClearFlags::Nothing, full, 1000, {"Far/Upper", "Near/Lower"}},
        {"upper clears to a solid colour", engine::CameraClearFlags::SolidColor, full, 1000, {"Far/Upper"}},
        {"upper draws a skybox", engine::CameraClearFlags::Skybox, full, 1000, {"Far/Upper"}},
        {"upper viewport misses the point", engine::CameraClearFlags::SolidColor, corner, 1000, {"Near/Lower"}},
        {"upper has no far plane", engine::CameraClearFlags::SolidColor, full, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the scene of the previous case at once, not at the end of the frame; leftover
        // cameras and boxes would show up in the next trace. The root named Input is spared.
        for (engine::GameObject* root : GetEngine().GetRootGameObjects())
            if (root->get_name() != "Input") engine::Object::DestroyImmediate(root);
        MakeScene(c.upperFlags);
        upper->set_rect(c.upperRect);
        upper->set_farClipPlane(c.upperFar);
        EXPECT_EQ(Describe(game::InputTrace::Route(Centre())), c.targets);
    }
}

TEST_F(InputTraceTest, HitsOfOneCameraComeNearestFirstWithTheirRaycastHit) {
    // A culling mask of -1 has all bits set, so the camera sees every layer.
    MakeCamera("Camera", 0, engine::CameraClearFlags::Skybox, -1);
    // The farther box is made first, so a list in order of creation would fail the test.
    MakeBox("Far", 12, 0);
    MakeBox("Near", 4, 0);
    const std::vector<game::InputTarget> targets = game::InputTrace::Route(Centre());
    ASSERT_EQ(Describe(targets), (std::vector<std::string>{"Near/Camera", "Far/Camera"}));
    // Rays start on the near plane (0.3): the box's face at 3.5 is 3.2 away.
    EXPECT_NEAR(targets[0].hit.get_distance(), 3.2f, 1e-3f);
    // The far box's front face is at 12 - 0.5 = 11.5.
    EXPECT_NEAR(targets[1].hit.get_point().z, 11.5f, 1e-3f);
    EXPECT_EQ(targets[0].hit.get_collider()->get_gameObject()->get_name(), "Near");
}

TEST_F(InputTraceTest, OfCollidersAtOneDistanceTheOneMadeLaterComesFirst) {
    // Two screens' widgets on one plane: the screen opened later lies on top.
    MakeCamera("Camera", 0, engine::CameraClearFlags::Skybox, -1);
    engine::GameObject* behind = MakeBox("Behind", 8, 0);
    MakeBox("Over", 8, 0);
    MakeBox("Near", 4, 0);
    const std::vector<std::string> expected{"Near/Camera", "Over/Camera", "Behind/Camera"};
    // Near comes first by distance although it was made last; creation order counts just between
    // the two boxes at depth 8.
    EXPECT_EQ(Describe(game::InputTrace::Route(Centre())), expected);
    // However the physics world has sorted them since: the earlier one moved away and back.
    for (const float z : {40.0f, 8.0f, 60.0f, 8.0f}) {
        // The box ends at 8 again, so the layout equals the first one. The trace at each stop lets
        // the physics world take in the move, and the result must not depend on it.
        behind->get_transform()->set_position({0, 0, z});
        (void)game::InputTrace::Route(Centre());
    }
    EXPECT_EQ(Describe(game::InputTrace::Route(Centre())), expected);
}

TEST_F(InputTraceTest, AColliderUnderARigidbodyYieldsTheRigidbodysObject) {
    MakeCamera("Camera", 0, engine::CameraClearFlags::Skybox, -1);
    engine::GameObject* body = engine::GameObject::Create("Body");
    // Kinematic, so that gravity does not move the body.
    body->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    MakeBox("Limb", 6, 0, body);
    const std::vector<game::InputTarget> targets = game::InputTrace::Route(Centre());
    ASSERT_EQ(targets.size(), 1u);
    // The target is the object that holds the rigidbody, while the hit still names the collider of
    // the child.
    EXPECT_EQ(targets[0].gameObject, body);
    EXPECT_EQ(targets[0].hit.get_collider()->get_gameObject()->get_name(), "Limb");
}

TEST_F(InputTraceTest, AScriptedTouchReachesTheObjectUnderItAndIsReleasedWhenItLeaves) {
    MakeCamera("Camera", 0, engine::CameraClearFlags::Skybox, -1);
    engine::GameObject* button = MakeBox("Button", 5, 0);
    ProbeOf(button)->answers = {{Kind::Release, InputResponse::Handled}};
    engine::Input::BeginTouch(0, Centre());
    Step();
    engine::Input::MoveTouch(0, Centre() + engine::Vector2(600, 0));  // off the box
    Step();
    engine::Input::EndTouch(0);
    Step();
    std::vector<int> kinds;
    for (const InputEvent& event : InputProbeLog::EventsOf("Button")) kinds.push_back(event.get_Kind());
    // The down and the move both come from the first frame. When the finger leaves the box, the
    // button gets a release in place of that frame's move, and nothing when the finger lifts.
    EXPECT_EQ(kinds, (std::vector<int>{Kind::Down, Kind::Moved, Kind::Release}));
    // What the button no longer took went to the unhandled listeners: the move off it and the up.
    ASSERT_EQ(unhandled.size(), 2u);
    EXPECT_EQ(unhandled[0].get_Kind(), Kind::Moved);
    EXPECT_EQ(unhandled[1].get_Kind(), Kind::Up);
}

TEST_F(InputTraceTest, ExclusiveRootsLimitTheTracedTargetsToTheirSubtrees) {
    MakeCamera("Camera", 0, engine::CameraClearFlags::Skybox, -1);
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    MakeBox("Behind", 10, 0);
    // OnPopup leaves its events unhandled, so they would be free to pass on to the box behind it.
    // That Behind stays empty is therefore due to the exclusive root and not to a handled answer.
    ProbeOf(MakeBox("OnPopup", 3, 0, popup))->answer = InputResponse::Unhandled;
    Manager().SetInputRoot(popup, 1, game::InputRootRegistry::ExclusiveMode);
    engine::Input::BeginTouch(0, Centre());
    Step();
    EXPECT_TRUE(InputProbeLog::EventsOf("Behind").empty());
    // The two events are the down and the move of the single frame.
    EXPECT_EQ(InputProbeLog::EventsOf("OnPopup").size(), 2u);
}
