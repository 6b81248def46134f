/*
 * Checks a gesture that follows one pointer, the mouse on a desktop or a single finger on a touch
 * device, from press through drag to release. A press must begin inside an area, becomes a drag
 * once it has moved farther than a threshold given in inches, and is reported by a true result
 * when the drag ends. The fixture chooses the kind of host, and each update follows one engine
 * frame, so input set beforehand belongs to that frame. The gesture and the movement it reports
 * persist between updates.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "core/EngineUtils.h"
#include "debug/DebugTouchGesture.h"
#include "engine/Input.h"
#include "engine/Rect.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/iPhone.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using game::DebugTouchGesture;
using game::EngineUtils;

// The left and bottom edges belong to the area, the right and top ones do not: x = 0 can start a
// press and x = 400 cannot.
const engine::Rect kArea(0.0f, 0.0f, 400.0f, 300.0f);

// Runs the engine a frame at a time and updates one gesture after each frame,
// as its owner would. Desktop: a class-2 host (mouse, 190 dpi); touch: a phone
// at 163 dpi.
class DebugTouchGestureTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseDesktop();
    }
    void TearDown() override {
        // These settings are static and would reach later tests. The cache is cleared after them,
        // so that nothing derived from the old host remains.
        engine::SystemInfo::Reset();
        engine::iPhone::Reset();
        engine::Screen::Reset();
        EngineUtils::ResetCache();
        EngineFixture::TearDown();
    }
    static void UseHost(const std::string& operatingSystem, float dpi) {
        engine::SystemInfoSettings system;
        system.operatingSystem = operatingSystem;
        engine::SystemInfo::Configure(system);
        engine::Screen::Configure(1334, 750, dpi);
        // Values derived from the host are remembered, so without this a switch of host in the
        // middle of a test would go unnoticed.
        EngineUtils::ResetCache();
    }
    // The 163 dpi passed here does not decide the drag distance on a desktop: 0.15 inch comes to
    // 29 pixels from the fixed 190, where 163 would give 24.
    static void UseDesktop() { UseHost("Mac OS X 10.9.5", 163.0f); }
    static void UseTouch() { UseHost("iPhone OS 8.1", 163.0f); }

    // One frame, then one update; the result of the update.
    bool Frame(float threshold = DebugTouchGesture::kDefaultThresholdInches) {
        // The frame has to run first, so that the update sees the pointer state set just before
        // the call.
        Step();
        return gesture.Update(kArea, delta, threshold);
    }
    // Sets position and button together. As held defaults to true, repeated calls keep the press
    // going, and a release has to be asked for with false.
    bool MouseTo(float x, float y, bool held = true) {
        Input::SetMousePosition(Vector3(x, y, 0.0f));
        Input::SetMouseButton(0, held);
        return Frame();
    }

    DebugTouchGesture gesture;
    Vector2 delta;
};

TEST_F(DebugTouchGestureTest, StartsIdleWithNoPointer) {
    EXPECT_EQ(gesture.get_PointerId(), -1);
    EXPECT_EQ(gesture.get_StartPosition(), DebugTouchGesture::kNoPosition);
    EXPECT_EQ(gesture.Position(), DebugTouchGesture::kNoPosition);
    EXPECT_FALSE(gesture.IsDragging());
}

// 0.15 inch at the desktop's fixed 190 dpi is 29 pixels: the drag starts only
// beyond that distance; a threshold of 0 starts it without any movement.
TEST_F(DebugTouchGestureTest, DragStartsOnlyBeyondTheThresholdDistance) {
    struct Case {
        const char* name;
        float threshold;
        Vector2 move;
        bool drags;
    };
    const Case cases[] = {
        {"exactly 29 px across", 0.15f, {29.0f, 0.0f}, false},
        {"29.5 px across", 0.15f, {29.5f, 0.0f}, true},
        {"30 px up", 0.15f, {0.0f, 30.0f}, true},
        {"diagonal 20,20 (28.3 px)", 0.15f, {20.0f, 20.0f}, false},
        {"diagonal 21,21 (29.7 px)", 0.15f, {21.0f, 21.0f}, true},
        {"no movement, threshold 0", 0.0f, {0.0f, 0.0f}, true},
        {"no movement, negative threshold", -1.0f, {0.0f, 0.0f}, true},
        {"one inch threshold, 100 px", 1.0f, {100.0f, 0.0f}, false},
    };
    // The pixel figures in the table depend on this conversion, so the test stops here if it
    // differs.
    ASSERT_EQ(EngineUtils::InchesToPixels(0.15f), 29);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        gesture = DebugTouchGesture();
        Input::SetMousePosition(Vector3(100.0f, 100.0f, 0.0f));
        Input::SetMouseButton(0, true);
        // The first update only records where the press began. Even a threshold of 0 or below does
        // not start the drag until the next one.
        EXPECT_FALSE(Frame(test.threshold));
        EXPECT_EQ(gesture.get_StartPosition(), Vector2(100.0f, 100.0f));
        EXPECT_FALSE(gesture.IsDragging());

        Input::SetMousePosition(Vector3(100.0f + test.move.x, 100.0f + test.move.y, 0.0f));
        EXPECT_FALSE(Frame(test.threshold));
        EXPECT_EQ(gesture.IsDragging(), test.drags);
        // Movement is reported only once the drag has begun. Until then it is zero, even though
        // the pointer has moved.
        EXPECT_EQ(delta, test.drags ? test.move : Vector2(0.0f, 0.0f));

        Input::SetMouseButton(0, false);
        EXPECT_EQ(Frame(test.threshold), test.drags) << "a drag is reported on release, a press is not";
        EXPECT_FALSE(gesture.IsDragging());
        EXPECT_EQ(gesture.get_StartPosition(), DebugTouchGesture::kNoPosition);
        // Lets a frame pass with the button up, so that the next case begins with a fresh press.
        Step();
    }
}

TEST_F(DebugTouchGestureTest, DeltaIsTheMovementSinceThePreviousUpdateAndReleaseIsReportedOnce) {
    EXPECT_FALSE(MouseTo(50.0f, 50.0f));
    // 40 pixels is past the 29 needed, so the drag starts here and reports the whole distance at
    // once.
    EXPECT_FALSE(MouseTo(90.0f, 50.0f));
    EXPECT_EQ(delta, Vector2(40.0f, 0.0f));
    EXPECT_FALSE(MouseTo(95.0f, 47.0f));
    EXPECT_EQ(delta, Vector2(5.0f, -3.0f));
    EXPECT_FALSE(Frame());
    EXPECT_EQ(delta, Vector2(0.0f, 0.0f)) << "a pointer held still moves nothing";
    EXPECT_TRUE(gesture.IsDragging());
    EXPECT_EQ(gesture.Position(), Vector2(95.0f, 47.0f));
    // Dragging carries on outside the area.
    EXPECT_FALSE(MouseTo(600.0f, 47.0f));
    // The area matters only for where a press begins: x = 600 lies beyond its width of 400, yet
    // the full 600 - 95 is reported.
    EXPECT_EQ(delta, Vector2(505.0f, 0.0f));

    EXPECT_TRUE(MouseTo(600.0f, 47.0f, false));
    // The true result lasts for one update, after which the gesture is idle and stays silent.
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(gesture.get_PointerId(), -1);
}

TEST_F(DebugTouchGestureTest, PressStartsOnlyWhereAndWhenThePointerGoesDown) {
    struct Case {
        const char* name;
        Vector2 down;
        bool starts;
    };
    const Case cases[] = {
        {"inside", {200.0f, 150.0f}, true},
        {"left-bottom corner", {0.0f, 0.0f}, true},
        {"right edge", {400.0f, 150.0f}, false},
        {"top edge", {200.0f, 300.0f}, false},
        {"left of the area", {-1.0f, 150.0f}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        gesture = DebugTouchGesture();
        EXPECT_FALSE(MouseTo(test.down.x, test.down.y));
        EXPECT_EQ(gesture.get_StartPosition() != DebugTouchGesture::kNoPosition, test.starts);
        // Held and moved into the middle of the area: a press that did not start never does.
        EXPECT_FALSE(MouseTo(200.0f, 150.0f));
        // For the press at (200, 150) the previous move changed nothing, so it is this step of 60
        // pixels that starts the drag.
        EXPECT_FALSE(MouseTo(260.0f, 150.0f));
        EXPECT_EQ(gesture.IsDragging(), test.starts);
        EXPECT_EQ(MouseTo(260.0f, 150.0f, false), test.starts);
        Step();
    }
}

// The pointer moves only 10 of the 29 pixels needed, so the release ends a press, not a drag, and
// nothing is reported.
TEST_F(DebugTouchGestureTest, ReleaseBeforeTheThresholdReturnsToIdleSilently) {
    EXPECT_FALSE(MouseTo(50.0f, 50.0f));
    EXPECT_FALSE(MouseTo(60.0f, 50.0f));
    EXPECT_FALSE(MouseTo(60.0f, 50.0f, false));
    EXPECT_EQ(gesture.get_StartPosition(), DebugTouchGesture::kNoPosition);
    EXPECT_EQ(gesture.Position(), Vector2(60.0f, 50.0f)) << "the last position read stays";
}

TEST_F(DebugTouchGestureTest, TouchDeviceTracksOneFingerAndIgnoresTheMouse) {
    UseTouch();
    ASSERT_EQ(EngineUtils::get_PlatformClass(), 1);
    // Keeps touches from driving the mouse as well, so the two sources stay apart in this test.
    Input::set_simulateMouseWithTouches(false);
    Input::SetMousePosition(Vector3(10.0f, 10.0f, 0.0f));
    Input::SetMouseButton(0, true);
    EXPECT_FALSE(Frame());
    // A held mouse inside the area would start a press on a desktop; here the gesture finds no
    // pointer at all.
    EXPECT_EQ(gesture.get_PointerId(), -1);

    Input::BeginTouch(7, Vector2(100.0f, 100.0f));
    EXPECT_FALSE(Frame());
    EXPECT_EQ(gesture.get_PointerId(), 7);
    EXPECT_EQ(gesture.get_StartPosition(), Vector2(100.0f, 100.0f));
    // 0.15 inch at 163 dpi is 24 pixels.
    Input::MoveTouch(7, Vector2(124.0f, 100.0f));
    // Exactly 24 pixels is not beyond the threshold, so the finger is followed but the drag has
    // not begun.
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(gesture.IsDragging());
    Input::MoveTouch(7, Vector2(125.0f, 100.0f));
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(gesture.IsDragging());
    // The first movement of a drag counts from where the press began, 125 - 100, and not from the
    // previous update at 124.
    EXPECT_EQ(delta, Vector2(25.0f, 0.0f));

    Input::EndTouch(7);
    EXPECT_FALSE(Frame()) << "an ended finger is still listed in the frame it lifts";
    // The drag ends on the first update that no longer finds finger 7, one frame after it was
    // lifted.
    EXPECT_TRUE(Frame());
    EXPECT_EQ(gesture.get_PointerId(), -1);
}

TEST_F(DebugTouchGestureTest, TwoFingersDownAtOnceStartNoPress) {
    UseTouch();
    Input::BeginTouch(1, Vector2(100.0f, 100.0f));
    Input::BeginTouch(2, Vector2(200.0f, 100.0f));
    EXPECT_FALSE(Frame());
    EXPECT_EQ(gesture.get_PointerId(), -1);
    // Moving one finger by 80 pixels does not turn it into the pointer while both are still down.
    Input::MoveTouch(1, Vector2(180.0f, 100.0f));
    EXPECT_FALSE(Frame());
    EXPECT_EQ(gesture.get_StartPosition(), DebugTouchGesture::kNoPosition);
}

TEST_F(DebugTouchGestureTest, LiftingTheTrackedFingerEndsTheDragWhileAnotherStaysDown) {
    UseTouch();
    Input::BeginTouch(1, Vector2(100.0f, 100.0f));
    Frame();
    Input::MoveTouch(1, Vector2(150.0f, 100.0f));
    Frame();
    ASSERT_TRUE(gesture.IsDragging());
    Input::BeginTouch(2, Vector2(300.0f, 250.0f));
    // The second finger does not disturb a drag under way; the gesture keeps to the id it started
    // with.
    EXPECT_FALSE(Frame());
    EXPECT_EQ(gesture.get_PointerId(), 1);

    Input::EndTouch(1);
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(Frame()) << "the drag ends when its finger is gone";
    EXPECT_EQ(gesture.get_PointerId(), -1);
    // Following the remaining finger would have reported a leap from (150, 100) to (300, 250).
    EXPECT_EQ(delta, Vector2(0.0f, 0.0f)) << "no jump towards the finger that stayed";
    EXPECT_FALSE(gesture.IsDragging());
}

TEST_F(DebugTouchGestureTest, NoPointerAtAllEndsAPressUnderWay) {
    EXPECT_FALSE(MouseTo(50.0f, 50.0f));
    EXPECT_FALSE(MouseTo(150.0f, 50.0f));
    // Changing the host in mid-drag takes the mouse away as a pointer source. The button is never
    // released, yet the gesture has to end and report the drag.
    UseTouch();  // no touches on the new host
    EXPECT_TRUE(Frame());
    EXPECT_EQ(gesture.get_StartPosition(), DebugTouchGesture::kNoPosition);
}

}  // namespace
