/*
 * Drives a TouchInputController through whole gestures and checks where the list position ends up:
 * drag threshold, snapping, wrapping, taps, over-scroll, approach and coasting. Press, MoveFinger
 * and Lift each feed one input event and then run one Update, so a gesture is a series of frames,
 * and Fling chains them into a flick. The controller reads the shared input manager, screen, clock
 * and interface camera, which is why the fixture sets these up before a controller is built. A
 * finger moving left raises the position, and one screen pixel is one position unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ListCameraScope.h"
#include "common/InputFixture.h"
#include "core/InputEvent.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/Time.h"
#include "screens/TouchInputController.h"

using game::ScrollSnapPoint;
using game::TouchInputController;

namespace {

constexpr float kCentreX = 667.0f;  // screen x of world x 0
// Half of a 750 pixel high screen, as 667 is half of 1334.
constexpr float kRowY = 375.0f;

// A controller over the list camera, driven one frame step at a time with the
// input manager's touch 0 held down while a finger is on the list.
class TouchInputControllerTest : public InputFixture {
protected:
    // The camera has to exist before a test builds its controller, because the constructor throws
    // without an active one.
    void SetUp() override {
        InputFixture::SetUp();
        camera = MakeListCamera();
        Step();  // a frame time of 1/60 for the controller's steps
    }
    // Undoes the size and density that a test may have set through Screen::Configure, which is
    // static and would otherwise reach later tests.
    void TearDown() override {
        engine::Screen::Reset();
        InputFixture::TearDown();
    }

    // The touch record is switched on before the event and the Update, so both see the same held
    // finger.
    void Press(TouchInputController& c, float x) {
        Manager().get_TouchRecords()[0].active = true;
        (void)c.HandleInput(game::InputEvent(2, 0, x, kRowY));
        c.Update();
    }
    void MoveFinger(TouchInputController& c, float x) {
        (void)c.HandleInput(game::InputEvent(8, 0, x, kRowY));
        c.Update();
    }
    // The event carries the coordinates 0, 0, so whatever the controller reports about the touch
    // afterwards has to come from earlier events.
    void Lift(TouchInputController& c) {
        Manager().get_TouchRecords()[0].active = false;
        (void)c.HandleInput(game::InputEvent(4, 0, 0, 0));
        c.Update();
    }
    // A drag that passes the threshold, then three steps at `speed` (position units per second).
    void Fling(TouchInputController& c, float speed) {
        float x = kCentreX;
        Press(c, x);
        // Exactly 12 pixels, which already starts a drag at the default threshold. The whole
        // gesture moves the position by 12 + 3 * speed / 60, for example 24.5 at a speed of 250.
        x -= 12.0f;
        MoveFinger(c, x);
        for (int i = 0; i < 3; ++i) {
            x -= speed / 60.0f;
            MoveFinger(c, x);
        }
        Lift(c);
    }
    // Horizontal points without actions. The vector is shared, so a test can give a point an
    // action before handing the list over.
    static std::shared_ptr<std::vector<ScrollSnapPoint>> Points(std::vector<float> xs) {
        auto points = std::make_shared<std::vector<ScrollSnapPoint>>();
        for (float x : xs) points->emplace_back(engine::Vector2(x, 0), nullptr);
        return points;
    }

    // Not owned here; kept so that a test can deactivate the camera's object.
    engine::Camera* camera = nullptr;
};

}  // namespace

TEST_F(TouchInputControllerTest, TheDragThresholdScalesWithDensity) {
    // A density of 0 falls back to the plain 12 pixels, while 326 gives 12 * 326 / 126, about
    // 31.05.
    const struct {
        float dpi;
        float threshold;
    } cases[] = {{0.0f, 12.0f}, {126.0f, 12.0f}, {326.0f, 12.0f * 326.0f / 126.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        engine::Screen::Configure(1334, 750, c.dpi);
        TouchInputController controller;
        EXPECT_NEAR(controller.get_DragThreshold(), c.threshold, 1e-4f);
    }
    // Fixes the threshold at 12 for the moves below, and is done before the controller is built.
    engine::Screen::Configure(1334, 750, 126.0f);
    TouchInputController controller;
    Press(controller, kCentreX);
    MoveFinger(controller, kCentreX + 6.0f);
    // The last move is just 0.11 pixels long, so a threshold measured between events instead of
    // from the press would not be passed.
    MoveFinger(controller, kCentreX + 11.9f);
    EXPECT_FALSE(controller.IsDragging());
    MoveFinger(controller, kCentreX + 12.01f);  // measured from the touch-down point
    EXPECT_TRUE(controller.IsDragging());
    // The position takes up the full distance from the press, including the part below the
    // threshold, with the sign reversed.
    EXPECT_NEAR(controller.get_Position().x, -12.01f, 1e-3f);
}

TEST_F(TouchInputControllerTest, ReleaseSpeedChoosesTheNearestOrTheNextSnapPoint) {
    // From 100 the three flicks release at 119.5, 122.5 and 124.5, all nearest to the point at
    // 100. Distance alone would therefore pick 100 each time, and it is the speed of 250 that
    // carries the last one on to 200.
    const struct {
        float speed;
        float target;
    } cases[] = {{150.0f, 100.0f}, {210.0f, 100.0f}, {250.0f, 200.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        TouchInputController controller;
        controller.SetSnapPoints(Points({0, 100, 200}));
        controller.set_Position({100, 0});
        Fling(controller, c.speed);
        ASSERT_TRUE(controller.get_Target().has_value());
        EXPECT_FLOAT_EQ(controller.get_Target()->x, c.target);
        // Two seconds of frames, enough for the approach to finish on the target.
        for (int i = 0; i < 120; ++i) controller.Update();
        EXPECT_FLOAT_EQ(controller.get_Position().x, c.target);
    }
}

TEST_F(TouchInputControllerTest, AWrappingFlickFromTheLastPointComesRoundToTheFirst) {
    TouchInputController controller;
    controller.set_Wrap(true);
    controller.set_WrapPeriod({300, 0});
    controller.SetSnapPoints(Points({0, 100, 200}));
    // The flick adds 24.5, so the finger lifts near 194.5, where 200 is nearest. The next point is
    // 0, one period further on at 300, so the position drops by 300 to about -105.5 and travels
    // upwards, keeping the direction of the flick.
    controller.set_Position({170, 0});  // released still nearest the last point
    Fling(controller, 250.0f);
    ASSERT_TRUE(controller.get_Target().has_value());
    EXPECT_FLOAT_EQ(controller.get_Target()->x, 0.0f);
    EXPECT_LT(controller.get_Position().x, 0.0f);  // one period back: it comes from below
    for (int i = 0; i < 120; ++i) controller.Update();
    EXPECT_FLOAT_EQ(controller.get_Position().x, 0.0f);
}

TEST_F(TouchInputControllerTest, SnappingAcrossTheWrapTakesTheShorterWayOnTheWrappingAxis) {
    // With a period of 300, going from 280 to 0 is 280 units straight but 20 after shifting to
    // -20. From 20 to 200 it is 180 straight but 120 from 320. From 120 to 200 the direct 80 is
    // shortest, so nothing shifts.
    const struct {
        const char* name;
        bool vertical;
        float from;
        int point;
        float shiftedTo;
    } cases[] = {
        {"horizontal, back over the start", false, 280.0f, 0, -20.0f},
        {"horizontal, forward over the end", false, 20.0f, 2, 320.0f},
        {"vertical, back over the start", true, 280.0f, 0, -20.0f},
        {"vertical, near enough to go straight", true, 120.0f, 2, 120.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a value on the axis under test and leaves the other at 0, so one table covers both
        // directions.
        const auto along = [&c](float v) { return c.vertical ? engine::Vector2(0, v) : engine::Vector2(v, 0); };
        TouchInputController controller;
        controller.set_Wrap(true);
        controller.set_WrapPeriod(along(300));
        auto points = std::make_shared<std::vector<ScrollSnapPoint>>();
        for (const float at : {0.0f, 100.0f, 200.0f}) points->emplace_back(along(at), nullptr);
        controller.SetSnapPoints(points);
        controller.set_Position(along(c.from));
        controller.SnapTo(c.point);
        // Checked before any Update: SnapTo moves the position by a whole period at once, and the
        // target keeps the point's own coordinates.
        EXPECT_EQ(controller.get_Position(), along(c.shiftedTo));
        ASSERT_TRUE(controller.get_Target().has_value());
        EXPECT_EQ(*controller.get_Target(), (*points)[static_cast<std::size_t>(c.point)].position);
    }
}

TEST_F(TouchInputControllerTest, ATouchThatNeverDragsIsATap) {
    TouchInputController controller;
    std::vector<engine::Vector2> taps;
    controller.set_OnTap([&](const engine::Vector2& point) { taps.push_back(point); });
    Press(controller, kCentreX + 50.0f);
    // Five pixels stay below the threshold of 12, so the touch remains a tap.
    MoveFinger(controller, kCentreX + 55.0f);
    Lift(controller);
    ASSERT_EQ(taps.size(), 1u);
    // The tap is reported in world units at the press, 717 - 667 = 50, and not at the later 722 or
    // at the 0, 0 of the lift.
    EXPECT_NEAR(taps[0].x, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(controller.get_Position().x, 0.0f);
}

TEST_F(TouchInputControllerTest, AStepOfNoTimeCountsAsOneFrameOfTheTargetRate) {
    // Rates of 0 and -1 name no usable frame time, so 1/60 stands in for them.
    const struct {
        int targetRate;
        float frame;  // the step time the controller uses
    } cases[] = {{30, 1.0f / 30.0f}, {0, 1.0f / 60.0f}, {-1, 1.0f / 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetRate);
        engine::Application::set_targetFrameRate(c.targetRate);
        // The scale takes effect with the next Step, which then yields a frame time of exactly 0.
        // Dividing a movement by that would give no usable speed.
        engine::Time::set_timeScale(0.0f);
        Step();
        ASSERT_EQ(engine::Time::get_deltaTime(), 0.0f);
        TouchInputController controller;
        Press(controller, kCentreX);
        MoveFinger(controller, kCentreX - 12.0f);  // the drag starts: 12 units in one step
        Lift(controller);
        // released at 12 units per step, then decayed once by the same step
        EXPECT_NEAR(controller.get_Velocity().x, 12.0f / c.frame * (1.0f - c.frame / 0.2f), 0.05f);
        engine::Time::set_timeScale(1.0f);
    }
    engine::Application::set_targetFrameRate(-1);
}

TEST_F(TouchInputControllerTest, OverScrollShowsAtAThirdAndTheBandSnapsOntoTheBound) {
    TouchInputController controller;
    controller.set_Maximum({150, 0});
    // Thirty units below the lower bound of 0 are drawn as ten; the stored position itself is not
    // reduced.
    controller.set_Position({-30, 0});
    EXPECT_FLOAT_EQ(controller.GetDisplayPosition().x, -10.0f);
    // Half a unit past the upper bound, close enough for a single Update to land on 150 exactly.
    controller.set_Position({150.5f, 0});
    controller.Update();
    EXPECT_FLOAT_EQ(controller.get_Position().x, 150.0f);
}

TEST_F(TouchInputControllerTest, SnapActionsRunOnceAndAPointWithoutOneKeepsTheIndex) {
    TouchInputController controller;
    int runs = 0;
    auto points = Points({0, 100});
    (*points)[0].action = [&] { ++runs; };
    controller.SetSnapPoints(points);
    controller.SnapTo(0);
    controller.SnapTo(0);
    controller.SnapTo(1);
    // An index beyond the two points changes nothing: the target stays at the 100 set by the call
    // before.
    controller.SnapTo(7);
    EXPECT_EQ(runs, 1);
    // SnapTo(1) did move the target, but the point has no action, so the current index remains
    // that of the last point that had one.
    EXPECT_EQ(controller.get_CurrentSnapIndex(), 0);
    EXPECT_FLOAT_EQ(controller.get_Target()->x, 100.0f);
}

TEST_F(TouchInputControllerTest, NoInterfaceCameraNoController) {
    // An inactive object hides its camera from the controller's lookup, so the constructor has
    // nothing to work with.
    camera->get_gameObject()->SetActive(false);
    EXPECT_THROW(TouchInputController(), engine::InvalidOperationException);
}

TEST_F(TouchInputControllerTest, ALockedAxisNeverDragsSoTheTouchEndsAsATap) {
    TouchInputController controller;
    // The 80 pixel move below is far past the threshold, but it lies wholly on the locked axis and
    // so does not count towards a drag.
    controller.set_LockVertical(true);
    int taps = 0;
    controller.set_OnTap([&](const engine::Vector2&) { ++taps; });
    Press(controller, kCentreX);
    (void)controller.HandleInput(game::InputEvent(8, 0, kCentreX, kRowY + 80.0f));
    controller.Update();
    EXPECT_FALSE(controller.IsDragging());
    Lift(controller);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(controller.get_Position(), engine::Vector2());
}

TEST_F(TouchInputControllerTest, ATouchAlreadyDownWhenEnabledWaitsForTheNextPress) {
    TouchInputController controller;
    int taps = 0;
    controller.set_OnTap([&](const engine::Vector2&) { ++taps; });
    // The press arrives while the controller is disabled. Enabling it with the finger still down
    // must not adopt that touch, or the 40 pixel move would scroll the list.
    controller.set_Enabled(false);
    Press(controller, kCentreX);
    controller.set_Enabled(true);
    MoveFinger(controller, kCentreX - 40.0f);
    EXPECT_FALSE(controller.IsTouching());
    EXPECT_EQ(controller.get_Position(), engine::Vector2());
    Lift(controller);
    EXPECT_EQ(taps, 0);
    // After the lift, a fresh press is tracked as usual.
    Press(controller, kCentreX);
    EXPECT_TRUE(controller.IsTouching());
}

TEST_F(TouchInputControllerTest, AnApproachLandsExactlyOnItsTargetOnceWithinOneUnit) {
    TouchInputController controller;
    controller.set_Maximum({500, 500});
    controller.ScrollTo({100, 40});
    int steps = 0;
    // The cap of 200 keeps an approach that never lands from looping for ever. If each step leaves
    // nine tenths of the distance, 100 units fall below one after 44 steps.
    while (controller.get_Target().has_value() && steps < 200) {
        const engine::Vector2 before = controller.get_Position();
        controller.Update();
        ++steps;
        if (!controller.get_Target().has_value()) {
            // set exactly onto the target by the step that brought both axes within a unit
            EXPECT_EQ(controller.get_Position(), engine::Vector2(100, 40));
            // The position before the step, reduced to nine tenths, must already be within a unit
            // on both axes, which rules out a landing that comes too early.
            EXPECT_TRUE(std::abs(before.x - 100.0f) * 0.9f < 1.0f && std::abs(before.y - 40.0f) * 0.9f < 1.0f);
        } else {
            // As long as a target remains, at least one axis must still be a unit or more away.
            EXPECT_FALSE(std::abs(controller.get_Position().x - 100.0f) < 1.0f &&
                         std::abs(controller.get_Position().y - 40.0f) < 1.0f);
        }
    }
    EXPECT_LT(steps, 200);
}

TEST_F(TouchInputControllerTest, CoastingStopsAfterOneStepOfAFifthOfASecondOrMore) {
    // A step of t seconds keeps 1 - t / 0.2 of the speed. Scale 6 gives 0.1 s and leaves half,
    // 12.5 gives about 0.208 s and 18 gives 0.3 s; the last two would turn the speed negative, so
    // it has to stop at zero.
    const struct {
        float timeScale;
        bool stops;
    } cases[] = {{6.0f, false}, {12.5f, true}, {18.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        TouchInputController controller;
        controller.set_Maximum({5000, 0});
        // Starts far from both bounds, so that inertia alone decides the speed.
        controller.set_Position({1000, 0});
        Fling(controller, -300.0f);  // free inertia: no snap points
        ASSERT_GT(std::abs(controller.get_Velocity().x), 200.0f);
        engine::Time::set_timeScale(c.timeScale);
        Step();
        controller.Update();
        engine::Time::set_timeScale(1.0f);
        Step();  // frames of 1/60 again for the next case
        EXPECT_EQ(controller.get_Velocity().x == 0.0f, c.stops);
    }
}
