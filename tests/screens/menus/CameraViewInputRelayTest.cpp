/*
 * Checks that a touch on the menu backdrop is passed to the overview camera. The relay is made and
 * stepped once in SetUp, before a camera exists, so a test that needs one adds it with MakeCamera
 * and the relay has to find it when input arrives.
 */
#include "screens/menus/CameraViewInputRelay.h"

#include <gtest/gtest.h>

#include "common/InputFixture.h"
#include "core/InputEvent.h"
#include "core/InputManager.h"
#include "core/InputResponse.h"
#include "core/InputTrackingRecord.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "presentation/OverviewCamera.h"

namespace {

using game::CameraViewInputRelay;
using game::InputEvent;
using game::OverviewCamera;

constexpr int kPress = 2;
constexpr int kRelease = 4;

class CameraViewInputRelayTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        relay = engine::GameObject::Create("MenuBackdrop")->AddComponent<CameraViewInputRelay>();
        Step();
    }
    static OverviewCamera* MakeCamera() {
        engine::GameObject* object = engine::GameObject::Create("Overview");
        // Kept inactive until the boundary is set, a square 40 units wide around the origin.
        object->SetActive(false);
        object->AddComponent<engine::Camera>();
        auto* camera = object->AddComponent<OverviewCamera>();
        camera->boundaryPoints = {
            {-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, 20.0f}, {-20.0f, 0.0f, 20.0f}};
        object->SetActive(true);
        return camera;
    }
    CameraViewInputRelay* relay = nullptr;
};

TEST_F(CameraViewInputRelayTest, StartFindsTheInputManagerAndWithoutACameraNothingIsTaken) {
    EXPECT_EQ(relay->get_InputComponent(), &Manager());
    // Starting at -1 proves that the relay writes 0 itself when nothing takes the touch.
    int handled = -1;
    EXPECT_FALSE(relay->HandleInput(InputEvent(kPress, 0, 10.0f, 10.0f), handled));
    EXPECT_EQ(handled, 0);
}

TEST_F(CameraViewInputRelayTest, ATouchOnTheRelayTakesTheCameraFocusOnlyWhileTheCameraIsLive) {
    OverviewCamera* camera = MakeCamera();
    int handled = -1;
    EXPECT_TRUE(relay->HandleInput(InputEvent(kPress, 0, 10.0f, 10.0f), handled));
    EXPECT_EQ(handled, OverviewCamera::kHandled);
    EXPECT_TRUE(camera->get_HasFocus());

    // Through the router's entry the answer becomes the response.
    game::InputTrackingRecord record(InputEvent(kRelease, 0, 10.0f, 10.0f), {});
    auto response = game::InputResponse::Unhandled;
    relay->HandleInput(record, response);
    EXPECT_EQ(response, game::InputResponse::Handled);
    EXPECT_FALSE(camera->get_HasFocus());

    // Each pass breaks one condition: first the object is inactive with the component enabled,
    // then the object is active with the component disabled. Either one is enough to refuse the
    // touch.
    for (const bool activeObject : {false, true}) {
        SCOPED_TRACE(activeObject);
        camera->get_gameObject()->SetActive(activeObject);
        camera->set_enabled(!activeObject);
        handled = -1;
        EXPECT_FALSE(relay->HandleInput(InputEvent(kPress, 0, 10.0f, 10.0f), handled));
        EXPECT_EQ(handled, 0);
        EXPECT_FALSE(camera->get_HasFocus());
    }
}

}  // namespace
