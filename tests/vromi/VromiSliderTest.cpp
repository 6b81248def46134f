/*
 * Drives a slider with touches, direct calls and raw input events, and checks the value it ends up
 * with. The fixture builds an input rig, a camera and one slider, which the tests share through
 * `slider` and `middle`. Touch tests turn a track fraction into a screen point with At, hand it to
 * engine::Input and then call Step, so that the slider has taken the input before its value is
 * read. The later tests leave the touch path out and call the slider, or the input manager,
 * themselves.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "core/InputManager.h"
#include "core/InputTrackingRecord.h"
#include "screens/InputRig.h"
#include "vromi/VromiActionDispatch.h"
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
        // Half the screen height as orthographic size makes the view as many units high as the
        // screen has pixels, so At can add track units directly to pixel coordinates.
        camera->set_orthographicSize(static_cast<float>(engine::Screen::get_height()) / 2.0f);
        engine::GameObject* object = engine::GameObject::Create("Slider");
        // The object stays inactive while the slider is configured, so the slider is first active
        // with its collider kind, size, direction and margin already in place.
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
        // Fractions outside 0 to 1 are not clamped here, which lets tests aim past the ends: 0.75
        // lies 64 pixels above the middle, and 1.5 lies 256 above it, 128 beyond the top of the
        // track.
        return {middle.x, middle.y + (fraction - 0.5f) * 256.0f};
    }

    game::VromiSlider* slider = nullptr;
    engine::Vector2 middle;
};

TEST_F(VromiSliderTest, ATouchSetsTheValueAndTheSameFingerDragsItAnywhere) {
    // 280 - 2 x 12 = 256, the same length At has built in. If the size or margin in SetUp changes,
    // At must change with it.
    ASSERT_FLOAT_EQ(slider->GetTrackLength(), 256.0f);
    engine::Input::BeginTouch(0, At(0.5f));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.5f, 1e-3f);
    EXPECT_EQ(slider->get_TouchId(), 0);
    // off the slider to the side: the value still follows the finger
    engine::Input::MoveTouch(0, engine::Vector2(At(0.75f).x + 300.0f, At(0.75f).y));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.75f, 1e-3f);
    // past the end it stops at 1
    engine::Input::MoveTouch(0, At(1.5f));
    Step(1);
    EXPECT_FLOAT_EQ(slider->get_Value(), 1.0f);
    // a second finger's press takes the slider over: from then on only that finger moves it
    engine::Input::BeginTouch(1, At(0.1f));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.1f, 1e-3f);
    EXPECT_EQ(slider->get_TouchId(), 1);
    engine::Input::MoveTouch(0, At(0.9f));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.1f, 1e-3f) << "the first finger's moves no longer count";
    engine::Input::MoveTouch(1, At(0.2f));
    Step(1);
    EXPECT_NEAR(slider->get_Value(), 0.2f, 1e-3f);
    engine::Input::EndTouch(0);
    Step(1);
    EXPECT_EQ(slider->get_TouchId(), 1) << "lifting the first finger leaves the second's drag";
    // The value is parked at 1 before the finger lifts, so that the later touch beside the slider,
    // at heights of 0.2 and 0.3, would show up if it counted.
    engine::Input::MoveTouch(1, At(1.5f));
    Step(1);
    EXPECT_FLOAT_EQ(slider->get_Value(), 1.0f);
    // lifting the tracked finger ends the drag
    engine::Input::EndTouch(1);
    Step(1);
    // -1 stands for no tracked finger, since 0 is a valid finger id.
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
    // A step count of -1 leaves the value continuous. With 5 steps, 2.1 is cut to 2 and 2 / 4
    // gives 0.5, which inversion maps onto itself; the continuous 0.3 inverts to 0.7, and 0.1 is
    // raised to the minimum of 0.25. The fraction -0.03 is 7.68 pixels below the track, still
    // inside the 12 unit margin, so the press lands and the value stops at 0.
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
        // Each case writes all three settings, so none carries over from the case before.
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

TEST_F(VromiSliderTest, TheKnobFollowsTheValueAlongTheTrackAndTheHighlightFollowsTheKnob) {
    engine::GameObject* knob = engine::GameObject::Create("Knob");
    engine::GameObject* glow = engine::GameObject::Create("Glow");
    glow->AddComponent<engine::MeshRenderer>();
    slider->knob = knob;
    slider->highlight = glow;
    // The knob and highlight are assigned after SetUp has already stepped the engine, so Start is
    // called directly. It parents the knob to the slider and turns the glow's renderer off.
    slider->Start();
    EXPECT_EQ(knob->get_transform()->get_parent(), slider->get_transform());
    EXPECT_FALSE(glow->GetComponent<engine::MeshRenderer>()->get_enabled());
    const float y0 = slider->get_transform()->get_position().y;
    struct Case {
        bool inverted;
        float value;
        float expectedOffset;  // from the slider's origin along y
    };
    // The offset is (p - 0.5) x 256, where p is the value, or 1 - value when inverted. So 0.75
    // gives 64, and inverted it gives p = 0.25 and -64.
    for (const Case& c : {Case{false, 0.0f, -128.0f}, Case{false, 0.75f, 64.0f}, Case{true, 0.75f, -64.0f},
                          Case{true, 1.0f, -128.0f}}) {
        SCOPED_TRACE(c.value);
        slider->inverted = c.inverted;
        // Passing through 0.5 makes the next call a real change in each case. Without it the third
        // case would set the 0.75 the slider already holds, with only `inverted` different.
        slider->set_Value(0.5f);
        slider->set_Value(c.value);
        EXPECT_NEAR(knob->get_transform()->get_position().y - y0, c.expectedOffset, 1e-3f);
        EXPECT_FLOAT_EQ(glow->get_transform()->get_localPosition().x, knob->get_transform()->get_localPosition().x);
    }
    // Start left the renderer off, so it is turned on first; otherwise neither HideHighlight check
    // would tell anything.
    glow->GetComponent<engine::MeshRenderer>()->set_enabled(true);
    slider->keepHighlight = true;
    slider->HideHighlight();
    EXPECT_TRUE(glow->GetComponent<engine::MeshRenderer>()->get_enabled());
    slider->keepHighlight = false;
    slider->HideHighlight();
    EXPECT_FALSE(glow->GetComponent<engine::MeshRenderer>()->get_enabled());
}

TEST_F(VromiSliderTest, StepsTrackFractionsAndTheValueAction) {
    slider->steps = 5;
    EXPECT_NEAR(slider->ValueFromTrackFraction(0.4f), 0.5f, 1e-4f);
    // 0.9 x 4 + 0.5 = 4.1, cut to 4, and 4 / 4 = 1.
    EXPECT_NEAR(slider->ValueFromTrackFraction(0.9f), 1.0f, 1e-4f);
    slider->set_Value(0.74f);
    // GetStep rounds down: 0.74 x 4 = 2.96 gives 2, where the half added for track fractions would
    // have given 3. Five steps are numbered 0 to 4.
    EXPECT_EQ(slider->GetStep(), 2);
    slider->set_Value(1.0f);
    EXPECT_EQ(slider->GetStep(), 4);
    slider->set_Minimum(0.3f);
    slider->set_Value(0.1f);
    EXPECT_FLOAT_EQ(slider->get_Value(), 0.3f);

    std::vector<std::string> sent;
    game::VromiActionDispatch::set_GlobalHandler([&](const std::string& action, engine::GameObject* sender,
                                                     const std::any&) {
        if (sender == slider->get_gameObject()) sent.push_back(action);
        return true;
    });
    slider->sendAction = "VolumeChanged";
    slider->SendValueAction();
    // The handler is global and holds references to this test's locals, so it is cleared before
    // they go out of scope.
    game::VromiActionDispatch::set_GlobalHandler({});
    EXPECT_EQ(sent, (std::vector<std::string>{"VolumeChanged"}));
}

// Counts the change hook's runs.
class CountingSlider : public game::VromiSlider {
public:
    int changes = 0;

protected:
    void OnValueChanged() override { ++changes; }
};

TEST_F(VromiSliderTest, TheChangeHookRunsOnlyForADifferentValue) {
    auto* counting = engine::GameObject::Create("Counting")->AddComponent<CountingSlider>();
    // The first set_Value below tests an equal value only if a new slider starts at 1, hence the
    // assertion.
    ASSERT_FLOAT_EQ(counting->get_Value(), 1.0f);
    counting->set_Value(1.0f);
    EXPECT_EQ(counting->changes, 0);
    counting->set_Value(0.25f);
    counting->set_Value(0.25f);
    EXPECT_EQ(counting->changes, 1);
}

TEST_F(VromiSliderTest, AnUntouchableSliderBlocksOnlyWhileItShowsAndItsDragConsumesTheFingersMoves) {
    // Calls HandleInput directly with a press at the slider's centre. The response starts as
    // Passed, so a different result was written by the slider.
    const auto press = [&](int id) {
        game::InputTrackingRecord record(game::InputEvent(game::InputEventKind::Down, id, middle.x, middle.y), {});
        game::InputResponse response = game::InputResponse::Passed;
        slider->HandleInput(record, response);
        return response;
    };
    slider->set_Active(false);
    EXPECT_EQ(press(0), game::InputResponse::Progressed) << "no renderer: nothing shows, the touch goes on";
    slider->get_gameObject()->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(press(0), game::InputResponse::Blocked);
    // A blocked press must not start a drag.
    EXPECT_EQ(slider->get_TouchId(), -1);

    slider->set_Active(true);
    EXPECT_EQ(press(0), game::InputResponse::Handled);
    game::InputManager* manager = game::InputManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    // Folds a missing result into an empty list, so both read as no handler having answered.
    // Events go straight to the manager here, so no Step is needed.
    const auto answers = [&](int id) {
        const auto got = manager->FilterEvent(game::InputEvent(game::InputEventKind::Moved, id, middle.x, At(0.25f).y));
        return got.value_or(std::vector<game::InputResponse>{});
    };
    EXPECT_TRUE(answers(1).empty()) << "another finger's move is left alone";
    EXPECT_EQ(answers(0), std::vector<game::InputResponse>{game::InputResponse::Handled});
    EXPECT_NEAR(slider->get_Value(), 0.25f, 1e-3f);
    // The release ends the tracking: the slider's handler leaves the manager.
    (void)manager->FilterEvent(game::InputEvent(game::InputEventKind::Up, 0, middle.x, middle.y));
    EXPECT_EQ(slider->get_TouchId(), -1);
    EXPECT_FALSE(manager->FilterEvent(game::InputEvent(game::InputEventKind::Moved, 0, middle.x, middle.y)).has_value());
}

}  // namespace
