#include <gtest/gtest.h>

#include <algorithm>

#include "TweenFixture.h"
#include "engine/Transform.h"

using game::Tweener;
using game::TweenLoopKind;

namespace {

class TweenerStart : public TweenFixture {
protected:
    [[nodiscard]] long Starts() const { return std::count(probe->calls.begin(), probe->calls.end(), "start"); }
};

}  // namespace

TEST_F(TweenerStart, APassStartsAfterItsDelay) {
    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f));
    Step(1);
    EXPECT_EQ(Starts(), 1);  // no delay: the first frame

    Tweener::StopTweens(object);
    probe->calls.clear();
    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f, {std::string("delay"), 0.5f}));
    StepSeconds(0.45f);
    EXPECT_EQ(Starts(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Starts(), 1);
}

TEST_F(TweenerStart, ALoopWaitsItsDelayBeforeEveryPassAndKeepsItsTargets) {
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(1, 0, 0), std::string("time"),
                                               0.1f, std::string("delay"), 0.5f, std::string("loop"),
                                               TweenLoopKind::Loop, std::string("onstart"), std::string("Started")}));
    StepSeconds(0.55f);
    EXPECT_EQ(Starts(), 1);
    StepSeconds(0.5f);  // the first pass ended at about 0.62 s; the next waits until about 1.12 s
    EXPECT_EQ(Starts(), 1);
    object->get_transform()->set_position({5, 5, 5});
    StepSeconds(0.15f);
    EXPECT_EQ(Starts(), 2);
    // The restarted pass runs from the start it had, not from where the object was put.
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->vectorTargets[0], engine::Vector3::zero);
    EXPECT_LT(object->get_transform()->get_position().y, 1e-4f);
}

TEST_F(TweenerStart, APauseBetweenPassesResumesIntoTheNextPassWithTheTargetsItHad) {
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(1, 0, 0), std::string("time"),
                                               0.1f, std::string("delay"), 0.5f, std::string("easing"),
                                               std::string("linear"), std::string("loop"), TweenLoopKind::PingPong,
                                               std::string("onstart"), std::string("Started")}));
    StepSeconds(0.8f);  // the first pass ended at about 0.62 s; the wait before the way back runs
    ASSERT_EQ(Starts(), 1);
    EXPECT_EQ(object->get_transform()->get_position(), engine::Vector3(1, 0, 0));
    Tweener::PauseTweens(object);
    StepSeconds(1.0f);
    Tweener::ResumeTweens(object);
    StepSeconds(0.2f);  // about 0.32 s of the wait were left
    EXPECT_EQ(Starts(), 1);
    StepSeconds(0.3f);
    EXPECT_EQ(Starts(), 2) << "the resumed wait begins the next pass exactly once";
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->vectorTargets[0], engine::Vector3::zero);
    EXPECT_EQ(tween->vectorTargets[1], engine::Vector3(1, 0, 0));
    EXPECT_EQ(object->get_transform()->get_position(), engine::Vector3::zero) << "the way back ends at the start";
}

TEST_F(TweenerStart, ARealTimeTweenCountsTheRealTimeOfItsDelayInItsFirstStep) {
    // The mark is taken when the component is added, so the 2 seconds of delay
    // count in the first step after it: a 2-second pass ends on the next frame.
    Tweener::ValueTo(object, FloatArgs(0.0f, 10.0f, 2.0f, {std::string("delay"), 2.0f, std::string("realtime"), true}));
    StepSeconds(1.9f);
    EXPECT_EQ(Starts(), 0);
    int frames = 0;
    while (std::find(probe->calls.begin(), probe->calls.end(), "complete") == probe->calls.end() && frames < 200) {
        Step(1);
        ++frames;
    }
    ASSERT_FALSE(probe->floats.empty());
    EXPECT_EQ(probe->floats.front(), 0.0f);
    EXPECT_EQ(probe->floats.back(), 10.0f);
    // About 0.1 s to the end of the delay, then the start step and the finishing step.
    EXPECT_LE(frames, 10);
    EXPECT_EQ(probe->floats.size(), 2u);
}

// A paused real-time tween takes no step, and its mark stays where its last step
// left it: the first step after the resume counts the paused time as well.
TEST_F(TweenerStart, AResumedRealTimeTweenCountsThePausedTimeInItsFirstStep) {
    const struct {
        bool realTime;
        float secondsAfterResume;  // about, until the complete callback
    } cases[] = {{true, 2.0f / 60.0f}, {false, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.realTime ? "real time" : "game clock");
        probe->calls.clear();
        Tweener::ValueTo(object, FloatArgs(0.0f, 10.0f, 1.0f, {std::string("realtime"), c.realTime}));
        StepSeconds(0.2f);
        Tweener::PauseTweens(object);
        StepSeconds(1.0f);
        EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "complete"), 0);
        Tweener::ResumeTweens(object);
        int frames = 0;
        while (std::find(probe->calls.begin(), probe->calls.end(), "complete") == probe->calls.end() && frames < 200) {
            Step(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, c.secondsAfterResume, 3.0f / 60.0f);
        Step(1);
    }
}
