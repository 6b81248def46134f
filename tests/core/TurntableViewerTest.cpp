/*
 * Checks how the viewer spins and turns the model, zooms the camera and yields to a pinch, in
 * frames of a fixed length. SetUp builds the input manager, the camera and the model, and
 * AddViewer adds the viewer last, so a test can change the scene first. Drags reach the viewer
 * directly or through the manager; both ways put the movement in touch record 0.
 */
#include "core/TurntableViewer.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "core/InputEvent.h"
#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "core/TouchRecord.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

using game::TurntableViewer;

namespace {

// Frames of 1/50 s: the idle spin turns the model by 1 degree a frame.
class TurntableViewerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().set_frameStep(1.0f / 50.0f);
        manager = engine::GameObject::Create("Input")->AddComponent<game::InputManager>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->get_transform()->set_localPosition({0.0f, 1.0f, -10.0f});
        model = engine::GameObject::Create(TurntableViewer::kTargetName);
    }
    [[nodiscard]] float Yaw() const { return model->get_transform()->get_eulerAngles().y; }
    // The movement must be in the touch record before the event goes out, since the event's own
    // arguments are the same for each drag. This calls the viewer directly, so AddViewer has to
    // run first.
    void Drag(float dx, float dy) {
        manager->get_TouchRecords().Get(0).delta = {dx, dy};
        viewer->OnInputEvent(game::InputEvent(2, 0, 100.0f, 100.0f));
    }
    // Steps one frame, so on return the idle spin has already turned the model by 1 degree.
    TurntableViewer* AddViewer() {
        viewer = engine::GameObject::Create("Viewer")->AddComponent<TurntableViewer>();
        Step();
        return viewer;
    }

    game::InputManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* model = nullptr;
    TurntableViewer* viewer = nullptr;
};

}  // namespace

TEST_F(TurntableViewerTest, SpinsAtFiftyDegreesASecondFromTheFirstFrame) {
    AddViewer();
    EXPECT_NEAR(Yaw(), 1.0f, 1e-3f);
    Step(9);
    EXPECT_NEAR(Yaw(), 10.0f, 1e-3f);
}

TEST_F(TurntableViewerTest, ADragStopsTheIdleSpinUntilItIsRestarted) {
    AddViewer();
    Drag(-0.5f, 0.0f);  // -20 x -0.5 = 10 degrees a second: 0.2 this frame
    // 1 degree from AddViewer's frame plus 0.2 from the drag.
    const float turned = Yaw();
    EXPECT_NEAR(turned, 1.2f, 1e-3f);
    // Two seconds, more than the 1.5 s idle wait: a drag does not merely start that wait again.
    Step(100);
    EXPECT_NEAR(Yaw(), turned, 1e-3f);
    viewer->RestartIdle();
    Step(74);  // 1.5 s of idle time pass before it spins
    EXPECT_NEAR(Yaw(), turned, 1e-3f);
    // 77 frames make 1.54 s, just past the wait, so a full degree of spin must show.
    Step(3);
    EXPECT_GT(Yaw(), turned + 0.5f);
}

TEST_F(TurntableViewerTest, AVerticalDragZoomsWithinTheLimits) {
    AddViewer();
    const engine::Vector3 start{0.0f, 1.0f, -10.0f};
    // Zoom 0: two units behind the start position.
    EXPECT_NEAR(camera->get_transform()->get_localPosition().z, start.z - 2.0f, 1e-4f);
    // Zoom 0 to 1 carries the camera 4 units, from z = -12 to z = -8, so 0.1 of zoom adds 0.4.
    Drag(0.0f, 100.0f);
    EXPECT_NEAR(viewer->get_Zoom(), 0.1f, 1e-5f);
    EXPECT_NEAR(camera->get_transform()->get_localPosition().z, start.z - 2.0f + 0.4f, 1e-4f);
    // Without the upper limit these would bring the zoom to 2.1, and the -5000 below would take
    // 1.0 down to -4.0.
    for (int i = 0; i < 20; ++i) Drag(0.0f, 100.0f);
    EXPECT_FLOAT_EQ(viewer->get_Zoom(), 1.0f);
    EXPECT_NEAR(camera->get_transform()->get_localPosition().z, start.z + 2.0f, 1e-4f);
    Drag(0.0f, -5000.0f);
    EXPECT_FLOAT_EQ(viewer->get_Zoom(), 0.0f);
}

TEST_F(TurntableViewerTest, ADragDuringAPinchIsIgnored) {
    auto* pinch = manager->get_gameObject()->AddComponent<game::InputGesturePinch>();
    AddViewer();
    pinch->pinchActive = true;
    const float before = Yaw();
    // Without the pinch this would turn the model by 4 degrees (-20 x -10 / 50) and zoom by 0.1.
    Drag(-10.0f, 100.0f);
    EXPECT_FLOAT_EQ(Yaw(), before);
    EXPECT_FLOAT_EQ(viewer->get_Zoom(), 0.0f);
    EXPECT_GE(viewer->get_IdleTimer(), 0.0f);  // a pinch leaves the idle spin alone
}

TEST_F(TurntableViewerTest, AllZeroSetUpUsesTheNarrowLimits) {
    AddViewer();
    viewer->Setup(model, camera, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(viewer->get_MinZoom(), 0.3f);
    EXPECT_FLOAT_EQ(viewer->get_MaxZoom(), 0.5f);
    EXPECT_FLOAT_EQ(viewer->get_Zoom(), 0.3f);
}

TEST_F(TurntableViewerTest, WithoutATargetNothingMoves) {
    // Gone before the viewer is added, so no object bears the target's name. Yaw() reads through
    // model and must not be called in this test.
    engine::Object::DestroyImmediate(model);
    AddViewer();
    const engine::Vector3 before = camera->get_transform()->get_localPosition();
    Drag(-5.0f, 300.0f);
    Step(5);
    EXPECT_EQ(camera->get_transform()->get_localPosition(), before);
    EXPECT_FLOAT_EQ(viewer->get_Zoom(), 0.0f);
    EXPECT_EQ(viewer->get_Target(), nullptr);
}

// Events reach the viewer through the input manager's unhandled input, also
// after the component was disabled and enabled again, and never while disabled.
TEST_F(TurntableViewerTest, UnhandledInputTurnsTheModelWhileTheViewerIsEnabled) {
    AddViewer();
    auto dragThroughManager = [this](float dx) {
        manager->get_TouchRecords().Get(0).delta = {dx, 0.0f};
        manager->RaiseUnhandled(game::InputEvent(8, 0, 100.0f, 100.0f));
    };
    struct Case {
        const char* name;
        bool enabled;
        bool turns;
    };
    const Case cases[] = {
        {"enabled at start", true, true},
        {"disabled", false, false},
        {"enabled again", true, true},
    };
    // The idle spin would blur the 0.2 degrees measured below. The cases share one viewer and step
    // no frames, so only the drag can turn the model.
    viewer->StopAutoSpin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewer->set_enabled(c.enabled);
        const float before = Yaw();
        dragThroughManager(-0.5f);  // 10 degrees a second: 0.2 this frame
        if (c.turns)
            EXPECT_NEAR(Yaw(), before + 0.2f, 1e-3f);
        else
            EXPECT_FLOAT_EQ(Yaw(), before);
    }
}
