/*
 * Tests GyroAim in its two roles. As an object it derives a field of view from a base value and a
 * zoom factor, keeps it within a range, and writes it to a camera after two divisors. Through
 * static calls it also moves and turns a transform by touch and gyroscope, depending on what the
 * device supports.
 */
#include "presentation/GyroAim.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"

namespace {

using game::GyroAim;

class GyroAimTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        // A value no test here writes, so finding it later proves the camera was left alone.
        camera->set_fieldOfView(77.0f);
    }
    // The view switch and the system settings are static and would carry over to the next test.
    void TearDown() override {
        GyroAim::get_GyroscopeView().SetValue(false, false);
        engine::SystemInfo::Reset();
        EngineFixture::TearDown();
    }
    engine::Camera* camera = nullptr;
};

// The kept value is the base over the zoom, clamped; the camera gets it divided by both divisors.
// A zoom of 400 gives 40 / 400 = 0.1, and a divisor of 2 then writes 0.05, below the minimum. A
// zoom of 2 with divisors 2 and 5 keeps 20 and writes 20 / 10 = 2.
TEST_F(GyroAimTest, ZoomClampsToTheRangeAndWritesThroughTheDivisors) {
    struct Case {
        float base, min, max;
        float zoom;
        float divisorA, divisorB;
        float fieldOfView;  // kept, before the divisors
        float written;      // on the camera
    };
    const Case cases[] = {
        {40.0f, 0.1f, 50.0f, 4.0f, 1.0f, 1.0f, 10.0f, 10.0f},
        {40.0f, 0.1f, 50.0f, 0.5f, 1.0f, 1.0f, 40.0f, 40.0f},  // below 1 counts as 1
        {40.0f, 0.1f, 50.0f, 1.0f, 1.0f, 1.0f, 40.0f, 40.0f},
        {40.0f, 0.1f, 50.0f, 1000.0f, 1.0f, 1.0f, 0.1f, 0.1f},
        // The divisors are not clamped: the camera goes below the minimum.
        {40.0f, 0.1f, 50.0f, 400.0f, 2.0f, 1.0f, 0.1f, 0.05f},
        {40.0f, 0.1f, 50.0f, 2.0f, 2.0f, 5.0f, 20.0f, 2.0f},
        // A base outside the range is clamped into it.
        {80.0f, 0.1f, 50.0f, 1.0f, 1.0f, 1.0f, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " divisors " << c.divisorA << "," << c.divisorB);
        GyroAim aim(camera, c.base, c.min, c.max);
        aim.SetDivisorA(c.divisorA);
        aim.SetDivisorB(c.divisorB);
        aim.SetZoomFactor(c.zoom);
        EXPECT_FLOAT_EQ(aim.get_FieldOfView(), c.fieldOfView);
        EXPECT_FLOAT_EQ(camera->get_fieldOfView(), c.written);
    }
}

// The maximum of 10 is raised to the minimum of 20, so every value ends at 20, including the base
// of 40 and the later request for 5. The constructor writes to the camera at once.
TEST_F(GyroAimTest, MaxBelowMinCollapsesTheRangeOntoMin) {
    GyroAim aim(camera, 40.0f, 20.0f, 10.0f);
    EXPECT_FLOAT_EQ(aim.get_MaxFieldOfView(), 20.0f);
    EXPECT_FLOAT_EQ(aim.get_BaseValue(), 20.0f);
    EXPECT_FLOAT_EQ(aim.get_FieldOfView(), 20.0f);
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 20.0f);
    aim.SetFieldOfView(5.0f);
    EXPECT_FLOAT_EQ(aim.get_FieldOfView(), 20.0f);
}

TEST_F(GyroAimTest, TheZoomedValueIsUnclampedAndChangesNothing) {
    GyroAim aim(camera, 40.0f, 0.1f, 50.0f);
    // 40 / 1000 = 0.04, below the minimum of 0.1 that SetZoomFactor would have stopped at.
    EXPECT_FLOAT_EQ(aim.GetZoomedFieldOfView(1000.0f), 0.04f);
    EXPECT_FLOAT_EQ(aim.get_FieldOfView(), 40.0f);
    aim.SetZoomFactor(4.0f);
    // A directly set value is not divided by the zoom of 4 still in force, so the camera returns
    // to 40.
    aim.SetFieldOfView(aim.get_BaseValue());
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 40.0f);
}

// A null camera is allowed: the zoom and the divisor are still stored, and only the write is left
// out.
TEST_F(GyroAimTest, WithoutACameraTheFieldsChangeAndNothingIsWritten) {
    GyroAim aim(nullptr, 40.0f, 0.1f, 50.0f);
    aim.SetZoomFactor(4.0f);
    aim.SetDivisorA(2.0f);
    EXPECT_FLOAT_EQ(aim.get_FieldOfView(), 10.0f);
    EXPECT_FLOAT_EQ(aim.get_DivisorA(), 2.0f);
    EXPECT_EQ(aim.get_Camera(), nullptr);
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 77.0f);
}

TEST_F(GyroAimTest, WithoutAGyroscopeTheViewOnlyClearsItsSwitch) {
    engine::SystemInfoSettings settings;
    settings.supportsGyroscope = false;
    engine::SystemInfo::Configure(settings);
    engine::Transform* transform = engine::GameObject::Create("Viewer")->get_transform();
    transform->set_position({1, 2, 3});
    // A turned gyroscope is supplied so that using it by mistake would show in the viewer's
    // rotation.
    engine::Input::SetGyroscope(engine::Quaternion::Euler(0, 90, 0), engine::Vector3::zero);
    Step(1);
    GyroAim::get_GyroscopeView().SetValue(true, false);
    GyroAim::ApplyGyroscope(transform);
    EXPECT_FALSE(GyroAim::get_GyroscopeView().get_BoolValue());
    EXPECT_FALSE(engine::Input::get_gyro().get_enabled());
    EXPECT_EQ(transform->get_position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(transform->get_rotation(), engine::Quaternion::identity);
}

// A touch at x up to half the width moves the viewer backward, and one pixel further moves it
// forward.
TEST_F(GyroAimTest, OneTouchMovesAlongTheViewBackwardUpToHalfTheScreenWidth) {
    engine::Transform* transform = engine::GameObject::Create("Viewer")->get_transform();
    const float half = static_cast<float>(engine::Screen::get_width() / 2);
    // The speed is 30 units a second over one fixed step; a step of 0.02 s, for instance, would
    // give 0.6.
    const float step = 30.0f * engine::Time::get_fixedDeltaTime();
    struct Case {
        float x;
        float moved;  // along the view's forward
    };
    for (const Case c : {Case{half, -step}, Case{half + 1.0f, step}}) {
        SCOPED_TRACE(c.x);
        transform->set_position(engine::Vector3::zero);
        engine::Input::BeginTouch(0, engine::Vector2(c.x, 10.0f));
        Step(1);
        GyroAim::ApplyGyroscope(transform);
        EXPECT_TRUE(engine::Input::get_gyro().get_enabled());
        const engine::Vector3 forward = transform->get_forward();
        // The forward direction is read after the call, since the call may also turn the viewer.
        // Starting from zero, the dot product is the signed distance moved.
        EXPECT_NEAR(engine::Vector3::Dot(transform->get_position(), forward), c.moved, 1e-5f);
        engine::Input::EndTouch(0);
        // Lets the ended touch leave the input before the next round or the final check without a
        // touch.
        Step(2);
    }
    // Without a touch the position stays.
    transform->set_position(engine::Vector3::zero);
    GyroAim::ApplyGyroscope(transform);
    EXPECT_EQ(transform->get_position(), engine::Vector3::zero);
}

}  // namespace
