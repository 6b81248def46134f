/*
 * Steps the engine a known number of frames and checks each clock that Time exposes. Game time
 * follows the time scale and a cap per frame, the unscaled and real clocks follow the bare frame
 * step, and FixedUpdate sees values of its own. The fixture's engine drives the static Time
 * functions, so a new engine has to start them afresh.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"

namespace {

using engine::Time;

class Times : public EngineFixture {};

TEST_F(Times, AdvancesByTheFrameStepScaledAndCapped) {
    struct Case {
        const char* name;
        float step;
        float timeScale;
        float delta;
        float unscaled;
    };
    // The expected delta is step * timeScale, limited to 1/3 afterwards. So 0.25 at double speed
    // gives 0.5 and is cut to 1/3, while 1.0 at quarter speed gives 0.25 and is not cut.
    const Case cases[] = {
        {"normal", 0.1f, 1.0f, 0.1f, 0.1f},
        {"double speed", 0.1f, 2.0f, 0.2f, 0.1f},
        {"frozen", 0.1f, 0.0f, 0.0f, 0.1f},
        {"a long frame is capped by maximumDeltaTime", 1.0f, 1.0f, 1.0f / 3.0f, 1.0f},
        {"the cap holds for the scaled time", 0.25f, 2.0f, 1.0f / 3.0f, 0.25f},
        {"slow motion scales the real step", 1.0f, 0.25f, 0.25f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetEngine().set_frameStep(c.step);
        Time::set_timeScale(c.timeScale);
        // The clocks run on from case to case in one engine, so only differences can be checked.
        const float time = Time::get_time();
        const float unscaledTime = Time::get_unscaledTime();
        const float realtime = Time::get_realtimeSinceStartup();
        const int frame = Time::get_frameCount();
        Step(4);
        EXPECT_FLOAT_EQ(Time::get_deltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::get_unscaledDeltaTime(), c.unscaled);
        EXPECT_NEAR(Time::get_time() - time, 4 * c.delta, 1e-5f);
        EXPECT_NEAR(Time::get_unscaledTime() - unscaledTime, 4 * c.unscaled, 1e-5f);  // the real steps
        EXPECT_NEAR(Time::get_realtimeSinceStartup() - realtime, 4 * c.step, 1e-5f);  // the wall clock is not capped
        EXPECT_EQ(Time::get_frameCount(), frame + 4);
    }
}

struct FixedProbe : engine::MonoBehaviour {
    float deltaInFixed = -1.0f;
    // Time here is never negative, so -1 would show that FixedUpdate did not run.
    float timeInFixed = -1.0f;
    void FixedUpdate() override {
        deltaInFixed = Time::get_deltaTime();
        timeInFixed = Time::get_time();
    }
};

TEST_F(Times, InsideFixedUpdateDeltaAndTimeAreTheFixedOnes) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<FixedProbe>();
    Step(3);  // 0.05 s: two fixed steps of 0.02
    EXPECT_FLOAT_EQ(probe->deltaInFixed, 0.02f);
    // Fixed steps land on 0.02 and 0.04. The next, at 0.06, lies beyond the 0.05 reached.
    EXPECT_FLOAT_EQ(probe->timeInFixed, 0.04f);
    EXPECT_FLOAT_EQ(Time::get_deltaTime(), 1.0f / 60.0f);
}

TEST_F(Times, RejectsBadSettingsAndTracksTheLevelLoad) {
    // Zero is a valid time scale that freezes the game, but a fixed or frame step of zero is
    // refused.
    EXPECT_THROW(Time::set_timeScale(-1.0f), engine::ArgumentException);
    EXPECT_THROW(Time::set_fixedDeltaTime(0.0f), engine::ArgumentException);
    EXPECT_THROW(Time::set_maximumDeltaTime(-0.1f), engine::ArgumentException);
    EXPECT_THROW(GetEngine().set_frameStep(0.0f), engine::ArgumentException);
    GetEngine().set_frameStep(0.5f);
    // With the cap left at 1/3, each half-second frame would be cut short and the sums below would
    // not hold.
    Time::set_maximumDeltaTime(1.0f);
    Step(2);
    GetEngine().ResetTimeSinceLevelLoad();
    Step();
    EXPECT_FLOAT_EQ(Time::get_time(), 1.5f);
    // Three frames of 0.5 make 1.5 in all, but only the last one came after the reset.
    EXPECT_FLOAT_EQ(Time::get_timeSinceLevelLoad(), 0.5f);
}

TEST_F(Times, ANewEngineStartsTheClocksAgain) {
    Step(5);
    ShutDown();
    world = std::make_unique<engine::Engine>();
    EXPECT_EQ(Time::get_frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::get_time(), 0.0f);
    EXPECT_FLOAT_EQ(Time::get_timeScale(), 1.0f);
}

}  // namespace
