/*
 * Checks the game clock's frame delta against engine frames of chosen length and time scale, and
 * its rectangle test against plain values. The clock keeps static state, so the fixture resets it
 * around each test. Until the clock has updated it passes on the engine's scaled delta; afterwards
 * it follows real time, capped by the engine's maximum delta.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Rect.h"
#include "engine/Time.h"
#include "services/GameClock.h"

namespace {

using game::GameClock;

class GameClockTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the engine is set up, so each test begins with a clock that has not updated
        // yet.
        GameClock::ResetState();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameClock::ResetState();
    }
};

TEST_F(GameClockTest, BeforeItsFirstUpdateTheDeltaIsTheEnginesFrameDelta) {
    engine::Time::set_timeScale(0.5f);
    Step();
    EXPECT_FLOAT_EQ(GameClock::get_DeltaTime(), engine::Time::get_deltaTime());
    EXPECT_FLOAT_EQ(GameClock::get_DeltaTime(), 0.5f / 60.0f);
}

TEST_F(GameClockTest, DeltaFollowsRealTimeCappedByTheMaximumFrameDelta) {
    const struct {
        const char* name;
        float frameStep;
        float timeScale;
        float expected;
    } cases[] = {
        {"ordinary frame", 1.0f / 60.0f, 1.0f, 1.0f / 60.0f},
        {"paused game", 1.0f / 60.0f, 0.0f, 1.0f / 60.0f},
        {"slow motion", 1.0f / 30.0f, 0.25f, 1.0f / 30.0f},
        {"two-second stall", 2.0f, 1.0f, 0.1f},
    };
    engine::Time::set_maximumDeltaTime(0.1f);
    ASSERT_NE(GameClock::get_Instance(), nullptr);
    // Takes the clock past its first update, so that the cases no longer see the engine's scaled
    // delta.
    Step(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::set_timeScale(c.timeScale);
        GetEngine().set_frameStep(c.frameStep);
        Step();
        EXPECT_NEAR(GameClock::get_DeltaTime(), c.expected, 1e-5f);
    }
}

TEST(GameClockRects, OverlapCountsTouchingEdgesOnBothAxes) {
    const struct {
        const char* name;
        engine::Rect a;
        engine::Rect b;
        bool overlap;
    } cases[] = {
        {"crossing", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"sharing an edge", {0, 0, 10, 10}, {10, 0, 5, 5}, true},
        {"sharing a corner", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
        {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {"around", {2, 2, 3, 3}, {0, 0, 10, 10}, true},
        {"apart horizontally", {0, 0, 10, 10}, {11, 0, 5, 5}, false},
        {"apart vertically", {0, 0, 10, 10}, {0, 10.5f, 5, 5}, false},
        {"overlapping in x only", {0, 0, 10, 10}, {2, 20, 3, 3}, false},
    };
    // Touching counts as overlap: the first rectangle ends at 0 + 10 = 10, so one starting at 10
    // overlaps it and one starting at 10.5 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameClock::RectsOverlap(c.a, c.b), c.overlap);
    }
}

}  // namespace
