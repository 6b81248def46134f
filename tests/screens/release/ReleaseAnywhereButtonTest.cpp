/*
 * Drives a button that counts as clicked when its press is lifted, wherever on the screen the lift
 * happens. The fixture aims simulated touches at the button's collider through the camera, and a
 * Clicked callback adds to a counter that the tests read. Each touch call is followed by a frame
 * step, because the button reacts to input as frames run. The second case destroys the button in
 * the middle of a press and checks that the input rig holds no handler for it.
 */
#include "screens/ReleaseAnywhereButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/CameraClearFlags.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "screens/InputRig.h"

namespace {

using game::ReleaseAnywhereButton;

// A UI camera (one unit a pixel), the input rig and a 100 x 100 button at the centre.
class ReleaseAnywhereButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* cameraObject = engine::GameObject::Create("UiCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        // The orthographic size is half the height of the view, so 375 shows 750 units from top to
        // bottom.
        camera->set_orthographicSize(375.0f);
        camera->set_depth(10.0f);
        camera->set_clearFlags(engine::CameraClearFlags::Depth);
        cameraObject->get_transform()->set_position(engine::Vector3(0.0f, 0.0f, -100.0f));
        input = MakeInputRig();
        button = engine::GameObject::Create("Button")->AddComponent<ReleaseAnywhereButton>();
        button->set_ColliderKind(3);
        button->set_Size({100.0f, 100.0f});
        button->Clicked = [this] { ++clicks; };
        // Lets the new components start before a test sends its first touch.
        Step();
    }

    // The point comes from the collider's real bounds, so the touches still hit if the button's
    // size or place is changed in SetUp.
    [[nodiscard]] engine::Vector2 OnButton() const {
        const auto* collider = button->get_gameObject()->GetComponent<engine::Collider>();
        const engine::Vector3 point = camera->WorldToScreenPoint(collider->get_bounds().get_center());
        return {point.x, point.y};
    }

    engine::Camera* camera = nullptr;
    game::InputManager* input = nullptr;
    ReleaseAnywhereButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ReleaseAnywhereButtonTest, ALiftFarAwayClicksOnceAndASecondFingerDoesNotTakeOver) {
    engine::Input::BeginTouch(0, OnButton());
    Step();
    ASSERT_EQ(button->get_TouchId(), 0);
    EXPECT_TRUE(button->get_Listening());
    // The second finger lands on the same spot while the first is held, so only the tracked touch
    // id can tell the two apart.
    engine::Input::BeginTouch(1, OnButton());
    Step();
    EXPECT_EQ(button->get_TouchId(), 0);
    engine::Input::EndTouch(1);
    Step();
    EXPECT_EQ(clicks, 0) << "the second finger's lift is not the press's";

    // The press leaves the button before it ends, so the click that follows cannot depend on where
    // the finger is.
    engine::Input::MoveTouch(0, engine::Vector2(5.0f, 5.0f));
    Step();
    engine::Input::EndTouch(0);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->get_TouchId(), -1);
    EXPECT_FALSE(button->get_Listening());
    Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ReleaseAnywhereButtonTest, DestroyedMidTouchLeavesNoHandler) {
    engine::Input::BeginTouch(0, OnButton());
    Step();
    ASSERT_TRUE(button->get_Listening());
    // The id is copied while the button exists, since the button can't be asked for it after the
    // destroy.
    const auto id = *button->get_HandlerId();
    engine::Object::Destroy(button->get_gameObject());
    Step();
    EXPECT_FALSE(input->remove_InputHandler(id)) << "the handler was removed with the button";
    engine::Input::EndTouch(0);
    Step(2);  // a handler left behind would reach the destroyed button
    EXPECT_EQ(clicks, 0);
}

}  // namespace
