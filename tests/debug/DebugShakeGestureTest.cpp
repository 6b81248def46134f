/*
 * Checks a detector that watches one component of the device's acceleration, counts swings past
 * two thresholds in alternating directions, and reports a shake when the count reaches a required
 * number. The fixture sets the acceleration, runs one engine frame and then updates the gesture,
 * so time advances in known steps. Tests then read the gesture's public state as well as its
 * result. The required number is a debug option shared by the whole process, so it is put back to
 * 4 around each fixture test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/EngineFixture.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionGroup.h"
#include "debug/DebugShakeGesture.h"
#include "engine/Input.h"
#include "engine/Vector3.h"

namespace {

using engine::Input;
using engine::Vector3;
using game::DebugShakeGesture;

constexpr float kUp = 0.5f;      // above the upper threshold (-0.25 g)
constexpr float kDown = -2.0f;   // below the lower threshold (-1.75 g)
// Midway between the thresholds, 0.75 g from each, so a sample here belongs to neither side.
constexpr float kStill = -1.0f;  // lying on its back

// Frames of 0.05 s; the gesture is updated after each, as its owner would.
class DebugShakeGestureTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().set_frameStep(0.05f);
        SetRequired(4.0f);
    }
    void TearDown() override {
        // The option outlives the fixture, so a test that lowered the number would otherwise
        // change later ones.
        SetRequired(4.0f);
        EngineFixture::TearDown();
    }
    static void SetRequired(float value) { DebugShakeGesture::get_RequiredShakes().SetValue(value, false); }

    // Holds the z component at `a` for `frames` updates; how many of them reported a shake.
    int Hold(float a, int frames) {
        int shakes = 0;
        for (int i = 0; i < frames; ++i) {
            // The sample is set before the frame runs and read by the update after it; each pass
            // therefore adds one frame of time at this value.
            Input::SetAcceleration(Vector3(0.0f, 0.0f, a));
            Step();
            if (gesture.Update()) ++shakes;
        }
        return shakes;
    }

    DebugShakeGesture gesture;
};

TEST_F(DebugShakeGestureTest, RequiredShakesIsARootOptionOfFourInOneToEight) {
    game::DebugOption& required = DebugShakeGesture::get_RequiredShakes();
    // Compares addresses: repeated calls must hand out the same option, not equal copies.
    EXPECT_EQ(&required, &DebugShakeGesture::get_RequiredShakes());
    EXPECT_FLOAT_EQ(required.get_Value(), 4.0f);
    EXPECT_FLOAT_EQ(required.get_Min(), 1.0f);
    EXPECT_FLOAT_EQ(required.get_Max(), 8.0f);
    EXPECT_EQ(required.get_Group(), &game::DebugOptionGroup::get_Default());
}

TEST_F(DebugShakeGestureTest, ADeviceLyingStillCountsNothingAndForgetsACountAfterThreeTenths) {
    EXPECT_EQ(Hold(kUp, 3), 0);
    // The rest of the test is about losing a count, so it needs one to start with.
    ASSERT_EQ(gesture.count, 1);
    EXPECT_EQ(Hold(kStill, 5), 0);
    EXPECT_EQ(gesture.count, 1) << "0.25 s between the thresholds";
    // Seven still updates make 0.35 s. Stopping at six would land on the 0.3 s limit itself, where
    // rounding of the summed steps could decide the result.
    EXPECT_EQ(Hold(kStill, 2), 0);
    EXPECT_EQ(gesture.count, 0);
    // Zero stands for no side counted, beside 1 for up and -1 for down, so forgetting clears the
    // direction along with the count.
    EXPECT_EQ(gesture.direction, 0.0f);
    EXPECT_EQ(Hold(kStill, 40), 0);
    EXPECT_EQ(gesture.count, 0);
    EXPECT_FLOAT_EQ(gesture.lastSample, kStill);
}

// Each side lasts 0.15 s, well over the minimum, and the same gesture runs through all five. The
// fourth brings the count to 4, which is reported once and set back to 0 in the same update, so
// the fifth side is counted as 1.
TEST_F(DebugShakeGestureTest, FourAlternatingSidesReportOnTheFourthAndAFifthStartsANewCount) {
    struct Side {
        float a;
        int countAfter;
        int shakes;
    };
    const std::vector<Side> sides = {
        {kUp, 1, 0}, {kDown, 2, 0}, {kUp, 3, 0}, {kDown, 0, 1}, {kUp, 1, 0},
    };
    for (std::size_t i = 0; i < sides.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Hold(sides[i].a, 3), sides[i].shakes);
        EXPECT_EQ(gesture.count, sides[i].countAfter);
    }
}

TEST_F(DebugShakeGestureTest, ASideHeldAcrossManyUpdatesCountsOnce) {
    EXPECT_EQ(Hold(kUp, 30), 0);
    EXPECT_EQ(gesture.count, 1);
    EXPECT_EQ(gesture.direction, 1.0f);
    // Time on the side already counted does not build up. After 1.5 s the timer is still zero, so
    // the count has not expired and nothing has been added toward the next side.
    EXPECT_EQ(gesture.timer, 0.0f);
}

// The limit is strict: 0.06 s in one update is not enough, 0.07 s is, and two updates of 0.05 s
// add up to 0.10 s and count.
TEST_F(DebugShakeGestureTest, ASideMustBeHeldLongerThanTheMinimum) {
    struct Case {
        const char* name;
        float frameStep;
        int frames;
        int countAfter;
    };
    const Case cases[] = {
        {"one 0.05 s update", 0.05f, 1, 0},
        {"two 0.05 s updates", 0.05f, 2, 1},
        {"one 0.07 s update", 0.07f, 1, 1},
        {"one 0.06 s update", 0.06f, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GetEngine().set_frameStep(test.frameStep);
        gesture = DebugShakeGesture();
        Input::SetAcceleration(Vector3(0.0f, 0.0f, kStill));
        Step();
        gesture.Update();  // starts the clock: lastTime is now
        // Discards whatever the first update added, so that the time held below is measured from
        // exactly zero.
        gesture.timer = 0.0f;
        ASSERT_EQ(gesture.count, 0);
        EXPECT_EQ(Hold(kUp, test.frames), 0);
        EXPECT_EQ(gesture.count, test.countAfter);
    }
}

TEST_F(DebugShakeGestureTest, TimeBetweenTheThresholdsCountsTowardTheNextSide) {
    EXPECT_EQ(Hold(kUp, 3), 0);
    EXPECT_EQ(Hold(kStill, 1), 0);  // 0.05 s toward the next side
    // One down update alone lasts 0.05 s, which is under the minimum. It counts only because the
    // 0.05 s spent between the thresholds was carried over.
    EXPECT_EQ(Hold(kDown, 1), 0);   // 0.10 s in all: counted at once
    EXPECT_EQ(gesture.count, 2);
    EXPECT_EQ(gesture.direction, -1.0f);
}

// Only the watched component holds 0.5; the other two stay at -1, between the thresholds, so
// reading the wrong one would count nothing. Axis 0 selects x, 2 selects z, and both 1 and 7
// select y.
TEST_F(DebugShakeGestureTest, TheAxisChoosesTheComponentWatched) {
    struct Case {
        int axis;
        Vector3 acceleration;
    };
    const Case cases[] = {
        {0, {-1.0f, -1.0f, 0.5f}},
        {2, {0.5f, -1.0f, -1.0f}},
        {1, {-1.0f, 0.5f, -1.0f}},
        {7, {-1.0f, 0.5f, -1.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.axis);
        gesture = DebugShakeGesture();
        gesture.axis = test.axis;
        // Hold() writes z alone, so the frames are driven by hand here.
        for (int i = 0; i < 3; ++i) {
            Input::SetAcceleration(test.acceleration);
            Step();
            gesture.Update();
        }
        EXPECT_FLOAT_EQ(gesture.lastSample, 0.5f);
        EXPECT_EQ(gesture.count, 1);
    }
}

TEST_F(DebugShakeGestureTest, TheRequiredCountIsReadOnEveryUpdate) {
    SetRequired(2.0f);
    EXPECT_EQ(Hold(kUp, 3), 0);
    EXPECT_EQ(Hold(kDown, 3), 1);
    // The report above has cleared the count, and up is the opposite of the last side, so with the
    // number now at 1 this single side is enough.
    SetRequired(1.0f);
    EXPECT_EQ(Hold(kUp, 3), 1);
}

// Searches by name without calling get_RequiredShakes(), so it also gives an answer when the
// option does not exist yet.
bool RootPageHoldsRequiredShakes() {
    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    for (int i = 0; i < root.get_Count(); ++i)
        if (root.GetOption(i).get_Name() == DebugShakeGesture::kRequiredShakesName) return true;
    return false;
}

// The option is made once per process, so this runs in a fresh child process:
// no gesture and no earlier test has made it there yet.
TEST(DebugShakeGestureClass, ItsOptionJoinsTheRootPageWithTheFirstGesture) {
    // This style starts the test program again for the child instead of only forking, which would
    // copy an option made by earlier tests. The test also avoids the fixture above, whose SetUp()
    // touches the option before the body runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = RootPageHoldsRequiredShakes();
            const DebugShakeGesture gesture;
            const bool after = RootPageHoldsRequiredShakes();
            std::exit(!before && after ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
