#include "core/WeaponMeter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"

using game::WeaponMeter;

namespace {

// Frames of 1/64 s, so that a rate of 1 drains exactly 1/64 a frame.
class WeaponMeterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().set_frameStep(1.0f / 64.0f);
        meter = engine::GameObject::Create("Scope")->AddComponent<WeaponMeter>();
    }
    void TearDown() override {
        WeaponMeter::get_FreezeOption().SetValue(false, false);
        if (listener) (void)game::EventScheduler::Unregister(listener);
        EngineFixture::TearDown();
    }
    void AddScheduler() {
        (void)engine::GameObject::Create("Root")->AddComponent<game::EventScheduler>();
        listener = std::make_shared<game::GameEventListener>();
        listener->namedEvent = [this](const std::string& name) { heard.push_back(name); };
        ASSERT_TRUE(game::EventScheduler::Register(listener));
    }

    WeaponMeter* meter = nullptr;
    std::shared_ptr<game::GameEventListener> listener;
    std::vector<std::string> heard;
};

using Names = std::vector<std::string>;
const std::string Drained = WeaponMeter::DrainedEvent;
const std::string Emptied = WeaponMeter::EmptyEvent;

}  // namespace

TEST_F(WeaponMeterTest, SetupLeavesTheMeterFullAndInactive) {
    meter->set_Active(true);
    meter->Setup(4.0f, 2.0f);
    EXPECT_FALSE(meter->get_Active());
    EXPECT_TRUE(meter->get_IsFull());
    EXPECT_EQ(meter->get_Rate(), 0.25f);
    EXPECT_EQ(meter->get_Delay(), 2.0f);
    EXPECT_EQ(meter->get_DelayRemaining(), 2.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(meter->get_IsFull());  // draining waits for set_Active
}

TEST_F(WeaponMeterTest, TheMetersEdgeCases) {
    struct Case {
        const char* name;
        float duration, delay;
        std::function<void(WeaponMeter&)> act;  // after Setup and set_Active(true)
        int frames;
        float level, delayRemaining;
        Names events;
    };
    const std::vector<Case> cases = {
        {"duration 0 never drains", 0.0f, 0.0f, nullptr, 200, 1.0f, 0.0f, {}},
        {"drains at the rate", 2.0f, 0.0f, nullptr, 64, 0.5f, 0.0f, {}},
        // 1/0.9 a second: the 58th frame takes the level from about 0.0069 below 0
        {"an overshoot stops at exactly 0: empty at once without a delay", 0.9f, 0.0f, nullptr, 100, 0.0f, 0.0f,
         {Emptied}},
        {"an overshoot with a delay: drained, then empty when the delay has run", 0.9f, 0.5f, nullptr, 58 + 32, 0.0f,
         0.0f, {Drained, Emptied}},
        {"the delay still running", 0.9f, 0.5f, nullptr, 58 + 16, 0.0f, 0.25f, {Drained}},
        {"a negative add does not lower the level", 1.0f, 0.5f, [](WeaponMeter& m) { m.Add(-0.5f); }, 32, 0.5f, 0.5f,
         {}},
        {"adding refills and restarts the delay", 1.0f, 0.5f,
         [](WeaponMeter& m) {
             m.SetDuration(0.0f);
             m.Empty();
             m.Add(0.25f);
         },
         0, 0.25f, 0.5f, {Emptied}},
        {"emptying an empty meter broadcasts nothing more", 1.0f, 0.0f,
         [](WeaponMeter& m) {
             m.Empty();
             m.Empty();
         },
         10, 0.0f, 0.0f, {Emptied}},
        {"emptying skips the delay", 1.0f, 3.0f, [](WeaponMeter& m) { m.Empty(); }, 10, 0.0f, 0.0f, {Emptied}},
        {"paused", 1.0f, 0.0f, [](WeaponMeter& m) { m.set_Paused(true); }, 100, 1.0f, 0.0f, {}},
        {"inactive", 1.0f, 0.0f, [](WeaponMeter& m) { m.set_Active(false); }, 100, 1.0f, 0.0f, {}},
        {"frozen", 1.0f, 0.0f, [](WeaponMeter&) { WeaponMeter::get_FreezeOption().SetValue(true, false); }, 100, 1.0f,
         0.0f, {}},
    };
    AddScheduler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponMeter::get_FreezeOption().SetValue(false, false);
        heard.clear();
        meter->Setup(c.duration, c.delay);
        meter->set_Active(true);
        if (c.act) c.act(*meter);
        Step(c.frames);
        EXPECT_FLOAT_EQ(meter->get_Value(), c.level);
        EXPECT_FLOAT_EQ(meter->get_DelayRemaining(), c.delayRemaining);
        EXPECT_EQ(heard, c.events);
    }
}

TEST_F(WeaponMeterTest, TheLevelReachesExactlyZeroAndTheMeterThenCountsAsEmpty) {
    AddScheduler();
    meter->Setup(0.9f, 0.5f);
    meter->set_Active(true);
    bool sawNegative = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        sawNegative = sawNegative || meter->get_Value() < 0.0f;
    }
    EXPECT_FALSE(sawNegative);
    EXPECT_EQ(meter->get_Value(), 0.0f);
    EXPECT_TRUE(meter->get_IsEmpty());
}

TEST_F(WeaponMeterTest, WithoutASchedulerTheLevelsStillChange) {
    meter->Setup(0.5f, 0.25f);
    meter->set_Active(true);
    Step(32);
    EXPECT_EQ(meter->get_Value(), 0.0f);
    EXPECT_EQ(meter->get_DelayRemaining(), 0.25f);
    Step(16);
    EXPECT_TRUE(meter->get_IsEmpty());
    meter->Add(1.0f);
    meter->Empty();
    EXPECT_TRUE(meter->get_IsEmpty());
}
