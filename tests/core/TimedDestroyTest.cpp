/*
 * Runs time to just before and just after a TimedDestroy delay and looks the object up by name at
 * both points.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "core/TimedDestroy.h"
#include "engine/GameObject.h"

namespace {

using engine::GameObject;

class TimedDestroyTest : public EngineFixture {};

TEST_F(TimedDestroyTest, TheObjectLivesOutItsDelayAndIsThenDestroyed) {
    struct Case {
        float delay;  // negative: the default
        float liveAt;
        float goneAt;
    };
    // The negative row never calls set_Delay, so 4.8 and 5.2 bracket the component's own default.
    for (const Case& c : {Case{1.0f, 0.8f, 1.2f}, Case{-1.0f, 4.8f, 5.2f}}) {
        SCOPED_TRACE(c.delay);
        GameObject* object = GameObject::Create("Timed");
        auto* timer = object->AddComponent<game::TimedDestroy>();
        if (c.delay >= 0.0f) timer->set_Delay(c.delay);
        StepSeconds(c.liveAt);
        // Shows that the lookup works while the object lives; otherwise the null below would prove
        // nothing.
        ASSERT_EQ(GameObject::Find("Timed"), object);
        StepSeconds(c.goneAt - c.liveAt);
        EXPECT_EQ(GameObject::Find("Timed"), nullptr);
    }
}

}  // namespace
