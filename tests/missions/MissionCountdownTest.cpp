#include "missions/MissionCountdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"

namespace {

using game::MissionCountdown;

class MissionCountdownTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        countdown = engine::GameObject::Create("Countdown")->AddComponent<MissionCountdown>();
    }
    void TearDown() override {
        MissionCountdown::get_CountdownSwitch().SetValue(true, false);
        EngineFixture::TearDown();
    }
    // Steps frames until the state changes; the states seen, in order.
    std::vector<int> StatesUntil(int last, int maxFrames = 2000) {
        std::vector<int> states = {countdown->get_State()};
        for (int frame = 0; frame < maxFrames && states.back() != last; ++frame) {
            Step();
            if (countdown->get_State() != states.back()) states.push_back(countdown->get_State());
        }
        return states;
    }
    MissionCountdown* countdown = nullptr;
};

TEST_F(MissionCountdownTest, TheFirstStartRunsItsLeadInThenCountsDownToTimeUp) {
    ASSERT_TRUE(countdown->Start(0, 3.0f));
    EXPECT_TRUE(countdown->get_IsStarting());
    Step();
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateFirstDelay);
    EXPECT_EQ(countdown->get_HoldTime(), 0.0f);
    StepSeconds(0.7f);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateFirstLeadIn);
    EXPECT_TRUE(countdown->get_IsFirstLeadInHolding());
    EXPECT_TRUE(countdown->get_MainIndicator());
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), 3.0f) << "the lead-in does not spend the time";
    EXPECT_EQ(StatesUntil(MissionCountdown::kStateDone),
              (std::vector<int>{MissionCountdown::kStateFirstLeadIn, MissionCountdown::kStateFirstCountdown,
                                MissionCountdown::kStateDone}));
    EXPECT_TRUE(countdown->get_TimeUp());
    EXPECT_EQ(countdown->get_Remaining(), 0.0f);
    EXPECT_FLOAT_EQ(countdown->get_Duration(), 3.0f);
}

TEST_F(MissionCountdownTest, BeepsSoundOnceForEachWholeSecondFromSixDownToOne) {
    countdown->Start(0, 6.5f);
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    int beepsAtFive = -1;
    while (!countdown->get_IsDone()) {
        Step();
        if (countdown->get_FiveSecondCuePlayed() && beepsAtFive < 0) beepsAtFive = countdown->get_BeepCount();
    }
    EXPECT_EQ(countdown->get_BeepCount(), 6) << "6.0 to 1.0, none at zero";
    EXPECT_EQ(beepsAtFive, 1) << "the five-second cue comes with the first beep";
    EXPECT_TRUE(countdown->get_TimeUp());
}

TEST_F(MissionCountdownTest, ASecondLeadInContinuesTheSameCountdown) {
    countdown->Start(0, 20.0f);
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    StepSeconds(1.0f);
    const float left = countdown->get_Remaining();
    ASSERT_LT(left, 20.0f);
    EXPECT_TRUE(countdown->Start(1, 10.0f));
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), left) << "only the first start sets the times";
    EXPECT_EQ(StatesUntil(MissionCountdown::kStateSecondCountdown),
              (std::vector<int>{MissionCountdown::kStateSecondStart, MissionCountdown::kStateSecondDelay,
                                MissionCountdown::kStateSecondLeadIn, MissionCountdown::kStateSecondCountdown}));
    EXPECT_FALSE(countdown->get_LeadInText().empty());
    EXPECT_FALSE(countdown->get_SecondIndicator());
    EXPECT_FALSE(countdown->Start(1, 10.0f)) << "too late for another lead-in";
    EXPECT_FALSE(countdown->Start(0, 10.0f)) << "not idle";
}

TEST_F(MissionCountdownTest, TheSwitchFreezesTheTimeAndItsBeeps) {
    countdown->Start(0, 4.5f);
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    MissionCountdown::get_CountdownSwitch().SetValue(false, false);
    StepSeconds(6.0f);
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), 4.5f);
    EXPECT_EQ(countdown->get_BeepCount(), 0);
    EXPECT_TRUE(countdown->get_IsCountingDown());
}

TEST_F(MissionCountdownTest, ExpiringEndsTheCountdownInTheNextFrame) {
    struct Case {
        bool switchOn;
        bool timeUp;
        int beeps;
    };
    for (const Case& c : {Case{true, true, 1}, Case{false, false, 1}}) {
        SCOPED_TRACE(c.switchOn);
        auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<MissionCountdown>();
        MissionCountdown::get_CountdownSwitch().SetValue(c.switchOn, false);
        fresh->Start(0, 3.5f);
        fresh->set_State(MissionCountdown::kStateFirstCountdown);
        Step();
        const int before = fresh->get_BeepCount();
        fresh->ExpireNow();
        Step();
        EXPECT_EQ(fresh->get_State(), MissionCountdown::kStateDone);
        EXPECT_EQ(fresh->get_TimeUp(), c.timeUp);
        EXPECT_EQ(fresh->get_BeepCount() - before, c.beeps);
        engine::Object::Destroy(fresh->get_gameObject());
        Step();
    }
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<MissionCountdown>();
    idle->ExpireNow();
    EXPECT_TRUE(idle->get_IsDone());
}

TEST_F(MissionCountdownTest, TheClosingSequenceShowsItsObjectAndEndsAfterItHides) {
    engine::GameObject* prefab = engine::GameObject::Create("ClosingPrefab");
    countdown->set_ClosingPrefab(prefab);
    countdown->Start(0, 30.0f);
    countdown->Finish();
    EXPECT_TRUE(countdown->get_IsClosing());
    Step();
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateClosingDelay);
    StepSeconds(1.6f);
    ASSERT_EQ(countdown->get_State(), MissionCountdown::kStateClosingObject);
    engine::GameObject* shown = countdown->get_ClosingObject();
    ASSERT_NE(shown, nullptr);
    StepSeconds(3.0f);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateClosingObject) << "waits while the object shows";
    shown->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateClosingObject);
    StepSeconds(1.1f);
    EXPECT_TRUE(countdown->get_IsDone());
    EXPECT_EQ(countdown->get_ClosingObject(), nullptr);
    countdown->Finish();
    EXPECT_TRUE(countdown->get_IsDone()) << "done is final";
}

}  // namespace
