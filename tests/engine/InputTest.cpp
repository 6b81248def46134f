/*
 * Feeds mouse, touch, sensor and key changes into the static Input class and checks what it
 * reports frame by frame. Fed changes wait in a queue until Step begins the next frame, so the
 * tests feed first, step, and then read. When a press and its release arrive between the same two
 * frames, the release is held back a frame so that both can be seen. Touches also drive the mouse
 * unless simulation is switched off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using testing_math::Near;

class InputTest : public EngineFixture {
protected:
    struct MouseFrame {
        bool held, down, up;
    };
    // Reads the three states together, without a step in between, so they describe the same frame.
    static MouseFrame Button(int button) {
        return {Input::GetMouseButton(button), Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button)};
    }
};

TEST_F(InputTest, MouseDownAndUpLastExactlyOneFrame) {
    Input::set_simulateMouseWithTouches(false);
    struct Expected {
        const char* name;
        bool held, down, up;
    };
    // Pressed before frame 1, released before frame 4.
    const Expected frames[] = {
        {"frame of the press", true, true, false},
        {"held", true, false, false},
        {"still held", true, false, false},
        {"frame of the release", false, false, true},
        {"released", false, false, false},
    };
    // The press is fed before the loop, so the step at index 0 applies it. The release fed at
    // index 3 shows up in that same pass: held turns false and up is true for that frame alone.
    Input::SetMouseButton(1, true);
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 3) Input::SetMouseButton(1, false);
        Step();
        SCOPED_TRACE(frames[frame].name);
        const MouseFrame state = Button(1);
        EXPECT_EQ(state.held, frames[frame].held);
        EXPECT_EQ(state.down, frames[frame].down);
        EXPECT_EQ(state.up, frames[frame].up);
        // Another button is checked on each pass to show that the state is kept per button.
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(InputTest, AClickFedBetweenTwoFramesSpansTwoFrames) {
    Input::SetMousePosition(Vector3(10.0f, 20.0f, 0.0f));
    Input::SetMouseButton(0, true);
    // Press and release cannot share a frame, so the queue stops at the release and keeps
    // everything after it in order. Frame one shows the press at (10, 20); frame two shows the
    // release at (30, 40). Letting the later move through early would put the press at the wrong
    // place.
    Input::SetMouseButton(0, false);
    Input::SetMousePosition(Vector3(30.0f, 40.0f, 0.0f));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Near(Input::get_mousePosition(), Vector3(10.0f, 20.0f, 0.0f)))
        << "the changes after the release wait with it";
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Near(Input::get_mousePosition(), Vector3(30.0f, 40.0f, 0.0f)));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "nothing waits after the second frame";
}

TEST_F(InputTest, MouseButtonsOutsideZeroToTwoAreRejected) {
    // These are the nearest values on either side of the valid range 0 to 2. Reading and feeding
    // both throw, so a wrong button number is not quietly dropped.
    for (int button : {-1, 3}) {
        SCOPED_TRACE(button);
        EXPECT_THROW((void)Input::GetMouseButton(button), engine::ArgumentOutOfRangeException);
        EXPECT_THROW(Input::SetMouseButton(button, true), engine::ArgumentOutOfRangeException);
    }
}

TEST_F(InputTest, AFingerGoesThroughItsPhases) {
    struct Expected {
        const char* name;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const Expected frames[] = {
        {"down", TouchPhase::Began, {100.0f, 200.0f}, {0.0f, 0.0f}},
        {"held still", TouchPhase::Stationary, {100.0f, 200.0f}, {0.0f, 0.0f}},
        {"dragged", TouchPhase::Moved, {130.0f, 190.0f}, {30.0f, -10.0f}},
        {"dragged twice within a frame", TouchPhase::Moved, {150.0f, 150.0f}, {20.0f, -40.0f}},
        {"lifted", TouchPhase::Ended, {150.0f, 150.0f}, {0.0f, 0.0f}},
    };
    // The finger id 7 is the caller's name for the finger, while GetTouch takes a position in the
    // list, which is why the loop reads index 0.
    Input::BeginTouch(7, Vector2(100.0f, 200.0f));
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 2) Input::MoveTouch(7, Vector2(130.0f, 190.0f));
        if (frame == 3) {
            Input::MoveTouch(7, Vector2(140.0f, 170.0f));
            // Two moves before one step merge into one. The delta runs from the position of the
            // previous frame to the last one fed: (150, 150) minus (130, 190) gives (20, -40), and
            // the point between them is not reported.
            Input::MoveTouch(7, Vector2(150.0f, 150.0f));
        }
        // A lift without a move keeps the last position with a zero delta. The finger still counts
        // as a touch in this frame, so that its Ended phase can be read.
        if (frame == 4) Input::EndTouch(7);
        Step();
        SCOPED_TRACE(frames[frame].name);
        ASSERT_EQ(Input::get_touchCount(), 1);
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 7);
        EXPECT_EQ(touch.phase, frames[frame].phase);
        EXPECT_TRUE(Near(touch.position, frames[frame].position));
        EXPECT_TRUE(Near(touch.deltaPosition, frames[frame].delta));
    }
    Step();
    EXPECT_EQ(Input::get_touchCount(), 0) << "an ended finger is reported for one frame";
}

TEST_F(InputTest, TouchDeltaTimeIsTheTimeSinceTheFingersLastChange) {
    const float step = GetEngine().get_frameStep();
    Input::BeginTouch(0, Vector2(1.0f, 1.0f));
    Step();
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    // While the finger rests, the time keeps adding up: two still frames give 2 steps, and the
    // move in the third reports 3. The count then restarts from that move, so the next frame
    // reports 1.
    Step(2);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 2.0f * step);
    Input::MoveTouch(0, Vector2(2.0f, 2.0f));
    Step();
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 3.0f * step);
    Step();
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, step);
}

TEST_F(InputTest, ATapFedBetweenTwoFramesBeginsAndEndsInSeparateFrames) {
    Input::BeginTouch(0, Vector2(5.0f, 5.0f));
    // The same rule as for a mouse click: the end waits a frame, so the finger is seen as Began
    // first and a quick tap is not lost.
    Input::EndTouch(0);
    Step();
    ASSERT_EQ(Input::get_touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::get_touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::get_touchCount(), 0);
}

TEST_F(InputTest, ACanceledFingerIsReportedOnceAndRemoved) {
    Input::BeginTouch(1, Vector2(5.0f, 5.0f));
    Input::BeginTouch(2, Vector2(50.0f, 5.0f));
    Step();
    Input::CancelTouch(1);
    Step();
    ASSERT_EQ(Input::get_touchCount(), 2);
    // The canceled finger keeps its place in the list for this one frame, ahead of the finger that
    // rests.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Step();
    ASSERT_EQ(Input::get_touchCount(), 1);
    // Once finger 1 is gone, finger 2 moves up from index 1 to index 0. An index is therefore no
    // lasting identity; code that follows a finger has to compare fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, ChangesForFingersThatAreNotDownAreLoggedAndIgnored) {
    // The capture has to exist before the changes are fed, or warnings logged at that point would
    // be missed. Two stray changes give two warnings and no touch.
    LogCapture log;
    Input::MoveTouch(4, Vector2(1.0f, 1.0f));
    Input::EndTouch(5);
    Step();
    EXPECT_EQ(Input::get_touchCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST_F(InputTest, SetTouchesReplacesTheNextFrameExactly) {
    Input::BeginTouch(0, Vector2(1.0f, 1.0f));
    Step();
    // The list is taken as given, including the delta, time and tap count that are otherwise
    // worked out or defaulted. Finger 0 is not in it, so it vanishes without an Ended frame.
    Input::SetTouches({Touch{3, Vector2(10.0f, 10.0f), Vector2(2.0f, 0.0f), 0.1f, 2, TouchPhase::Moved},
                       Touch{4, Vector2(20.0f, 20.0f), Vector2::zero, 0.0f, 1, TouchPhase::Began}});
    Step();
    const std::vector<Touch> touches = Input::get_touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 3);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[0].tapCount, 2);
    EXPECT_FLOAT_EQ(touches[0].deltaTime, 0.1f);
    EXPECT_TRUE(Near(touches[0].deltaPosition, Vector2(2.0f, 0.0f)));
    EXPECT_EQ(touches[1].fingerId, 4);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "fed touches carry over like any other";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TheMouseFollowsTheFirstTouchUnlessSimulationIsOff) {
    Input::BeginTouch(0, Vector2(40.0f, 60.0f));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Near(Input::get_mousePosition(), Vector3(40.0f, 60.0f, 0.0f)));
    // A move of the finger drags the simulated mouse along with the button still held; lifting it
    // then gives the button release.
    Input::MoveTouch(0, Vector2(45.0f, 65.0f));
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Near(Input::get_mousePosition(), Vector3(45.0f, 65.0f, 0.0f)));
    Input::EndTouch(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::set_simulateMouseWithTouches(false);
    Input::BeginTouch(0, Vector2(1.0f, 1.0f));
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    // With simulation off the new touch at (1, 1) moves nothing: the mouse stays where the
    // previous finger left it.
    EXPECT_TRUE(Near(Input::get_mousePosition(), Vector3(45.0f, 65.0f, 0.0f)));
}

TEST_F(InputTest, SensorsReportTheFedReadingsFromTheNextFrame) {
    EXPECT_TRUE(Near(Input::get_acceleration(), Vector3(0.0f, 0.0f, -1.0f)));
    const engine::Quaternion tilt = engine::Quaternion::Euler(10.0f, 0.0f, 0.0f);
    Input::SetAcceleration(Vector3(0.0f, -1.0f, 0.0f));
    Input::SetGyroscope(tilt, Vector3(0.5f, 0.0f, 0.0f));
    // Reading again before the step shows that the fed value is still waiting. The old reading,
    // which is the default of -1 on z, stays until the next frame starts.
    EXPECT_TRUE(Near(Input::get_acceleration(), Vector3(0.0f, 0.0f, -1.0f)));
    Step();
    EXPECT_TRUE(Near(Input::get_acceleration(), Vector3(0.0f, -1.0f, 0.0f)));
    EXPECT_TRUE(testing_math::SameRotation(Input::get_gyro().get_attitude(), tilt));
    EXPECT_TRUE(Near(Input::get_gyro().get_rotationRate(), Vector3(0.5f, 0.0f, 0.0f)));
}

TEST_F(InputTest, ANewEngineStartsWithNoInput) {
    Input::BeginTouch(0, Vector2(1.0f, 1.0f));
    Input::SetMouseButton(2, true);
    Step();
    // This release is fed but never stepped, so it is still queued when the engine shuts down. If
    // the static queue survived, the first step of the new engine would report button 2 as
    // released.
    Input::SetMouseButton(2, false);
    ShutDown();
    world = std::make_unique<engine::Engine>();
    EXPECT_EQ(Input::get_touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(2));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(2)) << "the release fed to the old engine is gone";
}

TEST_F(InputTest, AKeyIsDownInTheFrameOfItsPressAndHeldUntilReleased) {
    // A press and release fed between two frames spans two frames.
    Input::SetKey(engine::KeyCode::F10, true);
    Input::SetKey(engine::KeyCode::F10, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::F10));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::F10));
    EXPECT_FALSE(Input::GetKeyUp(engine::KeyCode::F10));
    // The neighboring key code stays up, so a press reaches only the key it names.
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::F10 + 1));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::F10));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::F10));
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::F10));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(engine::KeyCode::F10));
    // Held over frames: down once, up once.
    Input::SetKey(engine::KeyCode::F10, true);
    Step();
    // The first step reports the press; the second is needed to see that down has ended while the
    // key is still held.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::F10));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::F10));
    Input::SetKey(engine::KeyCode::F10, false);
    Step();
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::F10));
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::F10));
}

}  // namespace
