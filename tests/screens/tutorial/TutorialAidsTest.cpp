#include <gtest/gtest.h>

#include <string>

#include "app/TimeScaleController.h"
#include "engine/Object.h"
#include "screens/tutorial/CountdownCondition.h"
#include "screens/tutorial/StepPause.h"
#include "screens/tutorial/TutorialFixture.h"

namespace {

using game::StepPause;
using game::TimeScaleController;
using game::VromiActionDispatch;

class TutorialAidsTest : public TutorialFixture {
protected:
    static constexpr const char* kResume = "TutorialResume";

    // A shown two-step sequence whose first step carries a StepPause with a
    // child object that sends the resume action.
    StepPause* ShowPausingStep(float delay) {
        sequence = MakeSequence("Paused", 2);
        engine::GameObject* stepObject = sequence->steps[0]->get_gameObject();
        auto* pause = stepObject->AddComponent<StepPause>();
        pause->resumeAction = kResume;
        pause->delay = delay;
        // Listeners are collected when the step wakes, after this set-up.
        resumeButton = engine::GameObject::Create("ResumeButton");
        resumeButton->get_transform()->SetParent(stepObject->get_transform());
        sequence->get_gameObject()->SetActive(true);
        Step();
        return pause;
    }
    void SendResume() { (void)VromiActionDispatch::SendAction(kResume, resumeButton, {}); }

    game::TutorialSequence* sequence = nullptr;
    engine::GameObject* resumeButton = nullptr;
};

TEST_F(TutorialAidsTest, AStepPauseWithoutDelayPausesAtOnceUntilItsResumeAction) {
    TimeScaleController* time = TimeScaleController::get_Instance();
    StepPause* pause = ShowPausingStep(0.0f);
    EXPECT_TRUE(time->get_IsPaused());
    EXPECT_TRUE(pause->get_PausedByMe());
    EXPECT_FALSE(pause->HandleAction("Other", nullptr, {}));
    SendResume();
    EXPECT_FALSE(time->get_IsPaused());
    EXPECT_FALSE(pause->get_PausedByMe());
}

TEST_F(TutorialAidsTest, AnEarlyResumeLeavesTheCountdownToPauseLaterAndTheStepsEndResumes) {
    TimeScaleController* time = TimeScaleController::get_Instance();
    (void)ShowPausingStep(0.5f);
    SendResume();
    EXPECT_FALSE(time->get_IsPaused());
    StepSeconds(0.3f);
    EXPECT_FALSE(time->get_IsPaused());
    StepSeconds(0.3f);
    EXPECT_TRUE(time->get_IsPaused());
    // Passing the step ends its pause.
    Pass();
    EXPECT_FALSE(time->get_IsPaused());
}

TEST_F(TutorialAidsTest, AStepPauseNeverLiftsAPopupsPause) {
    TimeScaleController* time = TimeScaleController::get_Instance();
    // Before its own pause: a popup pauses, then the resume action comes.
    StepPause* pause = ShowPausingStep(0.5f);
    time->Pause();
    SendResume();
    EXPECT_TRUE(time->get_IsPaused());
    time->Resume();
    Pass();
    engine::Object::DestroyImmediate(sequence->get_gameObject());
    // A popup's pause found in place at the start is left to the popup.
    time->Pause();
    pause = ShowPausingStep(0.0f);
    EXPECT_FALSE(pause->get_PausedByMe());
    SendResume();
    EXPECT_TRUE(time->get_IsPaused());
    Pass();
    EXPECT_TRUE(time->get_IsPaused());
    time->Resume();
}

TEST_F(TutorialAidsTest, ACountdownConditionIsMetOnceItRanDownAndNeverFromZero) {
    const struct {
        float remaining;
        bool metAfterOneSecond;
    } cases[] = {{0.5f, true}, {2.0f, false}, {0.0f, false}, {-1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        auto* condition = engine::GameObject::Create("Countdown")->AddComponent<game::CountdownCondition>();
        condition->remaining = c.remaining;
        EXPECT_FALSE(condition->IsMet());
        StepSeconds(1.0f);
        EXPECT_EQ(condition->IsMet(), c.metAfterOneSecond);
        engine::Object::DestroyImmediate(condition->get_gameObject());
    }
}

TEST_F(TutorialAidsTest, AMetCountdownPassesItsActionStep) {
    sequence = MakeSequence("Timed", 2);
    sequence->steps[0]->get_gameObject()->AddComponent<game::CountdownCondition>()->remaining = 0.5f;
    sequence->get_gameObject()->SetActive(true);
    Step();
    StepSeconds(0.4f);
    EXPECT_EQ(sequence->get_CurrentIndex(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(sequence->get_CurrentIndex(), 1);
}

}  // namespace
