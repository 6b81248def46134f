/*
 * Drives the time scale controller with a fixed real step of an eighth of a second and compares
 * its own scale with the engine's. The two differ during a pause: the engine is held at zero while
 * the controller keeps its requested scale, hold and ease going. Tables cover priorities,
 * clamping, the fixed step and the game speed option, and the parameterized tests run the same
 * timing both running and paused. The game speed option is shared by the process, so the fixture
 * takes it away for each test and restores it afterwards.
 */
#include "app/TimeScaleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/PauseRequest.h"
#include "common/EngineFixture.h"
#include "debug/DebugOption.h"
#include "engine/Time.h"

namespace {

using engine::Time;
using game::PauseRequest;
using game::TimeScaleController;

constexpr float kStep = 0.125f;  // real seconds per frame; exact in binary

class TimeScaleControllerTest : public EngineFixture {
protected:
    // The base fixture is set up first, since the frame step is set on its engine, and the option
    // is cleared before the controller is fetched.
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().set_frameStep(kStep);
        // The controller on its own, without the game speed option of the root's table.
        TimeScaleController::set_GameSpeedOption(nullptr);
        controller = TimeScaleController::get_Instance();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override {
        // That table is made once per process: its wiring is put back.
        TimeScaleController::set_GameSpeedOption(processOption);
        EngineFixture::TearDown();
    }

    // Initialized when the fixture is constructed, which is before SetUp clears the option;
    // reading it any later would save null.
    const game::DebugOption* const processOption = TimeScaleController::get_GameSpeedOption();
    TimeScaleController* controller = nullptr;
};

TEST_F(TimeScaleControllerTest, StartsAtNormalSpeedWithTheEnginesFixedStep) {
    EXPECT_FALSE(controller->get_IsPaused());
    EXPECT_FLOAT_EQ(controller->get_Scale(), 1.0f);
    EXPECT_FLOAT_EQ(controller->get_BaseFixedStep(), 0.02f);
    EXPECT_EQ(TimeScaleController::get_Instance(), controller);
}

// The second pause carries a different request, so an extra event would appear as "paused:other"
// and break the comparison of the list. The steps in between show that the controller's frame
// updates do not lift the engine's scale off zero.
TEST_F(TimeScaleControllerTest, PauseAndResumeAreIdempotentAndRaiseOneEventEach) {
    std::vector<std::string> events;
    PauseRequest keepAudio(true);
    controller->add_Paused([&](const PauseRequest* request) {
        events.push_back(std::string("paused:") + (request == &keepAudio ? "request" : "other") +
                         " scale=" + std::to_string(Time::get_timeScale()));
    });
    controller->add_Resumed([&] { events.push_back("resumed scale=" + std::to_string(Time::get_timeScale())); });

    controller->Resume();  // not paused: nothing
    controller->Pause(&keepAudio);
    controller->Pause(nullptr);
    EXPECT_TRUE(controller->get_IsPaused());
    EXPECT_EQ(Time::get_timeScale(), 0.0f);
    Step(3);
    EXPECT_EQ(Time::get_timeScale(), 0.0f);
    controller->Resume();
    controller->Resume();
    EXPECT_FALSE(controller->get_IsPaused());
    // Handlers run after the engine's time scale has changed.
    EXPECT_EQ(events, (std::vector<std::string>{"paused:request scale=" + std::to_string(0.0f),
                                                "resumed scale=" + std::to_string(1.0f)}));
}

TEST_F(TimeScaleControllerTest, RemovedPauseHandlerIsNotCalled) {
    int calls = 0;
    const auto id = controller->add_Paused([&](const PauseRequest*) { ++calls; });
    EXPECT_TRUE(controller->remove_Paused(id));
    controller->Pause();
    EXPECT_EQ(calls, 0);
}

TEST_F(TimeScaleControllerTest, RequestsFollowPriorityClampAndHoldRules) {
    using Op = std::function<void(TimeScaleController&)>;
    struct Case {
        std::string name;
        std::vector<Op> ops;
        float scale;
        int priority;
        float hold;
    };
    // These build operations to be run later, so the priority and scale are captured by value; the
    // arguments are gone by the time the operation is called.
    const auto set = [](int p, float s) { return [=](TimeScaleController& c) { c.SetScale(p, s); }; };
    const auto reset = [](int p) { return [=](TimeScaleController& c) { c.ResetScale(p); }; };
    const Case cases[] = {
        {"lower priority is ignored", {set(2, 0.3f), set(1, 1.0f)}, 0.3f, 2, 0.0f},
        {"lower reset is ignored", {set(2, 0.3f), reset(1)}, 0.3f, 2, 0.0f},
        {"equal reset restores and drops priority", {set(2, 0.3f), reset(2)}, 1.0f, 0, 0.0f},
        {"equal priority replaces", {set(1, 0.3f), set(1, 0.6f)}, 0.6f, 1, 0.0f},
        {"higher priority replaces", {set(1, 0.3f), set(3, 0.7f)}, 0.7f, 3, 0.0f},
        {"above the limit clamps to 1", {set(0, 1.5f)}, 1.0f, 0, 0.0f},
        {"negative clamps to 0", {set(0, -1.0f)}, 0.0f, 0, 0.0f},
        {"not-a-number is ignored", {set(1, 0.4f), set(1, std::nanf(""))}, 0.4f, 1, 0.0f},
        {"hold without duration changes only hold and priority",
         {set(0, 0.5f), [](TimeScaleController& c) { c.SetScaleFull(4, 0.2f, 1.0f, 0.0f); }},
         0.5f,
         4,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One controller serves the whole table. A reset at 1000 outranks the priorities used in
        // the cases, the highest being 4, and so returns scale, priority and hold to their
        // defaults. Without it a case at priority 0 would be ignored after one that left 3 active.
        controller->ResetScale(1000);
        for (const Op& op : c.ops) op(*controller);
        EXPECT_FLOAT_EQ(controller->get_Scale(), c.scale);
        // The engine's scale is expected to match at once, with no frame stepped in between.
        EXPECT_FLOAT_EQ(Time::get_timeScale(), c.scale);
        EXPECT_EQ(controller->get_ActivePriority(), c.priority);
        EXPECT_FLOAT_EQ(controller->get_Hold(), c.hold);
    }
}

TEST_F(TimeScaleControllerTest, FixedStepFollowsTheScaleWithAFloorAlsoWhilePaused) {
    struct Case {
        float scale;
        bool paused;
        float fixedStep;
    };
    // The fixed step is 0.02 times the scale, but not below 0.002: a scale of 0.05 would give
    // 0.001 and is raised to the floor, as is a scale of 0. The paused rows show that the
    // requested scale counts, not the engine's zero: 0.5 still gives 0.01.
    const Case cases[] = {
        {1.0f, false, 0.02f}, {0.5f, false, 0.01f}, {0.05f, false, 0.002f},
        {0.0f, false, 0.002f}, {0.5f, true, 0.01f},  {1.0f, true, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.paused ? " paused" : ""));
        controller->SetScale(c.scale);
        if (c.paused) controller->Pause();
        Step();
        EXPECT_FLOAT_EQ(Time::get_fixedDeltaTime(), c.fixedStep);
        EXPECT_FLOAT_EQ(Time::get_timeScale(), c.paused ? 0.0f : c.scale);
        // For rows that did not pause this does nothing; for the others it clears the pause before
        // the next row.
        controller->Resume();
    }
}

TEST_F(TimeScaleControllerTest, GameSpeedOptionScalesRequestsAndRaisesTheLimit) {
    game::DebugOption speed("game speed", 100.0f, 0.0f, 200.0f);
    // The controller now refers to this local option; TearDown puts the process's own one back.
    TimeScaleController::set_GameSpeedOption(&speed);
    struct Case {
        float speed;
        float request;
        float scale;
    };
    // The option is a percentage that multiplies the request, and the product is what gets
    // clamped. At 150 a request of 1.5 makes 2.25 and is cut to 2, whereas at 100 the same request
    // is cut to 1.
    const Case cases[] = {
        {100.0f, 1.0f, 1.0f}, {100.0f, 1.5f, 1.0f}, {50.0f, 1.0f, 0.5f},
        {150.0f, 1.0f, 1.5f}, {150.0f, 1.5f, 2.0f}, {0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " request " + std::to_string(c.request));
        speed.SetValue(c.speed, false);
        controller->SetScale(c.request);
        EXPECT_FLOAT_EQ(controller->get_Scale(), c.scale);
    }
    // A reset asks for the default scale, so it is scaled too.
    speed.SetValue(50.0f, false);
    controller->ResetScale();
    EXPECT_FLOAT_EQ(controller->get_Scale(), 0.5f);
}

// The parameter tells whether the controller is paused during the timing; the expected controller
// scales are the same either way.
class TimeScaleEaseTest : public TimeScaleControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimeScaleEaseTest, HoldThenLinearEaseRunInRealTime) {
    const bool paused = GetParam();
    Step();  // the controller's first update marks the real time
    if (paused) controller->Pause();
    // The arguments are the target scale, the hold and the ease time in seconds. The ease covers
    // 0.8 in four frames, thus 0.2 a frame, and the last expected value checks that it does not
    // run past the target.
    controller->SetScale(0.2f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(controller->get_Scale(), 1.0f);

    // One real second of hold (8 frames), then four frames of ease, then it stays.
    const float expected[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.2f};
    for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        Step();
        EXPECT_NEAR(controller->get_Scale(), expected[frame], 1e-5f);
        EXPECT_NEAR(Time::get_timeScale(), paused ? 0.0f : expected[frame], 1e-5f);
    }
    EXPECT_FALSE(controller->get_IsEasing());
    if (paused) {
        controller->Resume();
        // The ease finished during the pause, so resuming goes straight to its end value instead
        // of the scale from before.
        EXPECT_NEAR(Time::get_timeScale(), 0.2f, 1e-5f);
    }
}

TEST_P(TimeScaleEaseTest, HoldWithoutEaseKeepsTheScaleAndPausesTheEaseItFinds) {
    const bool paused = GetParam();
    Step();
    if (paused) controller->Pause();
    // No hold here, so the ease starts at once: two of its four frames bring the scale from 1 to
    // 0.6.
    controller->SetScale(0.2f, 0.0f, 0.5f);
    Step(2);
    EXPECT_NEAR(controller->get_Scale(), 0.6f, 1e-5f);

    // Only priority and hold change: the scale stays and the ease waits out the hold.
    controller->SetScaleFull(2, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(controller->get_ActivePriority(), 2);
    EXPECT_NEAR(controller->get_Scale(), 0.6f, 1e-5f);
    EXPECT_TRUE(controller->get_IsEasing());
    const float expected[] = {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.4f, 0.2f, 0.2f};
    for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        Step();
        EXPECT_NEAR(controller->get_Scale(), expected[frame], 1e-5f);
        EXPECT_NEAR(Time::get_timeScale(), paused ? 0.0f : expected[frame], 1e-5f);
    }
    EXPECT_FALSE(controller->get_IsEasing());
    EXPECT_EQ(controller->get_ActivePriority(), 2);

    // Without an ease either, the hold runs out and the scale stays where it was.
    controller->SetScaleFull(2, 0.9f, 0.5f, 0.0f);
    Step(10);
    EXPECT_NEAR(controller->get_Scale(), 0.2f, 1e-5f);
}

// Runs each test of the suite twice, with false for running and true for paused.
INSTANTIATE_TEST_SUITE_P(RunningAndPaused, TimeScaleEaseTest, ::testing::Bool());

TEST_F(TimeScaleControllerTest, NewRequestReplacesARunningEaseFromItsCurrentValue) {
    Step();
    controller->SetScale(0.0f, 0.0f, 1.0f);  // 1 -> 0 over 8 frames
    Step(4);
    EXPECT_NEAR(controller->get_Scale(), 0.5f, 1e-5f);
    controller->SetScale(1.0f, 0.0f, 0.5f);  // back up from 0.5 over 4 frames
    Step(2);
    EXPECT_NEAR(controller->get_Scale(), 0.75f, 1e-5f);
    controller->SetScale(0.3f);  // immediate: the ease is dropped
    // Four frames are more than the replaced ease had left, so if it were still active the scale
    // would have reached 1 by now.
    Step(4);
    EXPECT_FLOAT_EQ(controller->get_Scale(), 0.3f);
    EXPECT_FALSE(controller->get_IsEasing());
}

}  // namespace
