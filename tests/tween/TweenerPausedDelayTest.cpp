#include <gtest/gtest.h>

#include <algorithm>

#include "TweenFixture.h"

using game::Tweener;

namespace {

class TweenerPausedDelay : public TweenFixture {};

// A tween paused during its first delay wait (once or twice) starts exactly
// once after the rest of the delay, and completes once: the stopped wait
// never begins the tween as well.
TEST_F(TweenerPausedDelay, APauseInTheFirstDelayLeavesOneStart) {
    for (const int pauses : {1, 2}) {
        SCOPED_TRACE(pauses);
        probe->calls.clear();
        Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 0.5f, {std::string("delay"), 1.0f}));
        for (int pause = 0; pause < pauses; ++pause) {
            StepSeconds(0.25f);
            Tweener::PauseTweens(object);
            StepSeconds(2.0f);
            Tweener::ResumeTweens(object);
        }
        StepSeconds(3.0f);
        EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "start"), 1);
        EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "complete"), 1);
        EXPECT_EQ(Tweener::CountTweens(object), 0);
    }
}

}  // namespace
