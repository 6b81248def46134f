/*
 * Drives an easer that moves a meter's value over time, and checks both its bare curve function
 * and whole runs stepped frame by frame. A run writes its progress into a meter on the same
 * object, which the fixture sets to 0 first, so the run tests start a run, let simulated time pass
 * and read the value. The curve checks need no frames, because they pass the progress in directly.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiProgressBarEaser.h"

namespace {

using game::VromiProgressBarEaser;

class VromiProgressBarEaserTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* object = engine::GameObject::Create("Progress");
        meter = object->AddComponent<game::VromiMeter>();
        easer = object->AddComponent<VromiProgressBarEaser>();
        easer->meter = meter;
        meter->set_Value(0.0f);
    }
    // Steps until the run ends (at most `limit` seconds); the seconds it took.
    float RunOut(float limit = 5.0f) {
        float seconds = 0.0f;
        // The limit keeps a run that never ends from hanging the test: the loop then gives back
        // about five seconds, which the duration check rejects.
        while (easer->IsEasing() && seconds < limit) {
            Step();
            seconds += GetEngine().get_frameStep();
        }
        return seconds;
    }

    game::VromiMeter* meter = nullptr;
    VromiProgressBarEaser* easer = nullptr;
};

TEST_F(VromiProgressBarEaserTest, EachKindEndsOnItsTargetAndAnUnknownKindIsAnError) {
    for (int kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_FLOAT_EQ(VromiProgressBarEaser::Ease(kind, 0.2f, 0.8f, 1.0f), 0.8f);
    }
    EXPECT_FLOAT_EQ(VromiProgressBarEaser::Ease(0, 0.0f, 2.0f, 0.25f), 0.5f);
    // Kind 3 jumps: with no progress made it already gives its target of 2, where kind 0 gives
    // 0.25 x 2 = 0.5 after a quarter.
    EXPECT_FLOAT_EQ(VromiProgressBarEaser::Ease(3, 0.0f, 2.0f, 0.0f), 2.0f);
    EXPECT_LT(VromiProgressBarEaser::Ease(1, 0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_GT(VromiProgressBarEaser::Ease(2, 0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_THROW((void)VromiProgressBarEaser::Ease(5, 0.0f, 1.0f, 0.5f), engine::KeyNotFoundException);
}

TEST_F(VromiProgressBarEaserTest, EasesToTheTargetOverItsDuration) {
    easer->easeKind = 0;
    easer->EaseTo(1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(easer->get_Value(), 0.5f, 0.03f);
    const float seconds = RunOut();
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);
    EXPECT_NEAR(seconds, 0.5f, 0.05f);
}

TEST_F(VromiProgressBarEaserTest, TheCapHoldsARiseButNotAFall) {
    easer->set_Cap(0.5f);
    meter->set_Value(0.2f);
    easer->EaseTo(0.9f);
    (void)RunOut();
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.5f);
    meter->set_Value(0.8f);
    easer->EaseTo(0.3f);
    (void)RunOut();
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.3f);
    // A cap above 1 is stored as 1.
    easer->set_Cap(3.0f);
    EXPECT_FLOAT_EQ(easer->get_Cap(), 1.0f);
}

TEST_F(VromiProgressBarEaserTest, AfterTheDelayAJumpKindLandsOnTheFirstFrame) {
    easer->easeKind = 3;
    easer->delay = 0.5f;
    easer->EaseFromTo(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.0f);
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.0f);
    // 0.45 + 0.1 = 0.55 s is barely past the delay of 0.5 s, so a gradual curve could not show 1
    // yet.
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);
}

TEST_F(VromiProgressBarEaserTest, ANewTargetDuringARunStartsFromTheShownValueAfterTheDelayAgain) {
    easer->easeKind = 0;
    easer->delay = 0.25f;
    easer->EaseTo(1.0f);
    // 0.75 s less the 0.25 s delay leaves half of the one-second linear run, hence about 0.5.
    StepSeconds(0.75f);
    const float shown = meter->get_Value();
    EXPECT_NEAR(shown, 0.5f, 0.05f);
    easer->EaseTo(0.0f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(meter->get_Value(), shown) << "still waiting";
    (void)RunOut();
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.0f);
    easer->EaseTo(1.0f);
    // Setting a value directly ends the run that was just begun.
    easer->SetValue(0.4f);
    EXPECT_FALSE(easer->IsEasing());
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.4f);
}

}  // namespace
