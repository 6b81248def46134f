#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "screens/InputRig.h"
#include "vromi/VromiSlider.h"

namespace {

// A vertical slider whose track (280 units less a margin of 12 at each end)
// stands at the middle of the screen, under an interface camera of one unit per pixel.
class VromiSliderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        (void)MakeInputRig();
        engine::GameObject* cameraObject = engine::GameObject::Create("InterfaceCamera");
        cameraObject->get_transform()->set_position({0.0f, 0.0f, -100.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(static_cast<float>(engine::Screen::get_height()) / 2.0f);
        engine::GameObject* object = engine::GameObject::Create("Slider");
        object->SetActive(false);
        slider = object->AddComponent<game::VromiSlider>();
        slider->set_ColliderKind(game::VromiWidget::ColliderBox);
        slider->set_Size({72.0f, 280.0f});
        slider->vertical = 1;
        slider->margin = 12.0f;
        object->SetActive(true);
        Step(1);
        middle = engine::Vector2(static_cast<float>(engine::Screen::get_width()) / 2.0f,
                                 static_cast<float>(engine::Screen::get_height()) / 2.0f);
    }

    // The screen point of a fraction of the track.
    [[nodiscard]] engine::Vector2 At(float fraction) const {
        return {middle.x, middle.y + (fraction - 0.5f) * 256.0f};
    }

    game::VromiSlider* slider = nullptr;
    engine::Vector2 middle;
};

TEST_F(VromiSliderTest, ATouchSetsTheValueAndTheSameFingerDragsItAnywhere) {
    ASSERT_FLOAT_EQ(slider->GetTrackLength(), 256.0f);
    engine::Input::BeginTouch(0, At(0.5f));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.5f, 1e-3f);
    EXPECT_EQ(slider->get_TouchId(), 0);
    // off the slider to the side: the value still follows the finger
    engine::Input::MoveTouch(0, engine::Vector2(At(0.75f).x + 300.0f, At(0.75f).y));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.75f, 1e-3f);
    // a second finger, even on the slider, does not move it
    engine::Input::BeginTouch(1, At(0.1f));
    Step(1);
    engine::Input::MoveTouch(1, At(0.2f));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.75f, 1e-3f);
    engine::Input::EndTouch(1);
    // past the end it stops at 1; lifting ends the drag
    engine::Input::MoveTouch(0, At(1.5f));
    Step(1);
    EXPECT_FLOAT_EQ(slider->get_Value(), 1.0f);
    engine::Input::EndTouch(0);
    Step(1);
    EXPECT_EQ(slider->get_TouchId(), -1);
    // a later touch beside the slider moves nothing
    engine::Input::BeginTouch(0, engine::Vector2(At(0.2f).x + 300.0f, At(0.2f).y));
    Step(1);
    engine::Input::MoveTouch(0, engine::Vector2(At(0.3f).x + 300.0f, At(0.3f).y));
    Step(1);
    engine::Input::EndTouch(0);
    Step(1);
    EXPECT_FLOAT_EQ(slider->get_Value(), 1.0f);
}

TEST_F(VromiSliderTest, StepsSnapThenInversionAndTheMinimumApply) {
    const struct {
        int steps;
        bool inverted;
        float minimum;
        float fraction;
        float expected;
    } cases[] = {
        {5, false, 0.0f, 0.4f, 0.5f},   // 0.4 x 4 + 0.5 = 2.1: the second of four intervals
        {5, true, 0.0f, 0.4f, 0.5f},
        {-1, true, 0.0f, 0.3f, 0.7f},
        {-1, false, 0.25f, 0.1f, 0.25f},
        {-1, false, 0.0f, -0.03f, 0.0f},  // on the margin below the track
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        slider->steps = c.steps;
        slider->inverted = c.inverted;
        slider->minimum = c.minimum;
        engine::Input::BeginTouch(0, At(c.fraction));
        Step(1);
        engine::Input::EndTouch(0);
        Step(1);
        EXPECT_NEAR(slider->get_Value(), c.expected, 1e-3f);
    }
}

}  // namespace
