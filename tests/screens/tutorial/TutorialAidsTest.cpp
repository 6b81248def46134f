/*
 * Tests components that sit on a step's object and act while that step shows: a pause, a countdown
 * condition, a hint that pauses the game, and a switch that suppresses spotting. Each is added to
 * the first step of an inactive sequence, which is then activated so that the step collects it and
 * starts it. Pass ends the first step and with it the aid. Two kinds of state outlive a step and
 * need care: the shared pause, which an aid may lift only if it set it, and the static spotting
 * flag on AnimalActor.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/TimeScaleController.h"
#include "engine/Object.h"
#include "screens/tutorial/CountdownCondition.h"
#include "actors/AnimalActor.h"
#include "screens/MissionTapHandler.h"
#include "screens/tutorial/SpotHintPause.h"
#include "screens/tutorial/SpottingSuppressor.h"
#include "screens/tutorial/StepPause.h"
#include "screens/AimedActorPanel.h"
#include "weapons/AimTargetDetector.h"
#include "screens/tutorial/TutorialFixture.h"

namespace {

using game::TimeScaleController;
using game::VromiActionDispatch;

}  // namespace

namespace {

using game::StepPause;
using game::TimeScaleController;
using game::VromiActionDispatch;

class TutorialAidsTest : public TutorialFixture {
protected:
    // Differs from kNext, so resuming the game does not also complete the step.
    static constexpr const char* kResume = "TutorialResume";

    // A shown two-step sequence whose first step carries a StepPause with a
    // child object that sends the resume action.
    StepPause* ShowPausingStep(float delay) {
        // The second step keeps the sequence going once the pausing step has passed.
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
    // The sender is the child button, as if it had been pressed inside the step.
    void SendResume() { (void)VromiActionDispatch::SendAction(kResume, resumeButton, {}); }

    game::TutorialSequence* sequence = nullptr;
    engine::GameObject* resumeButton = nullptr;
};

TEST_F(TutorialAidsTest, AStepPauseWithoutDelayPausesAtOnceUntilItsResumeAction) {
    TimeScaleController* time = TimeScaleController::get_Instance();
    StepPause* pause = ShowPausingStep(0.0f);
    EXPECT_TRUE(time->get_IsPaused());
    // Records who owns the pause. The resume action and the step's end both depend on it.
    EXPECT_TRUE(pause->get_PausedByMe());
    EXPECT_FALSE(pause->HandleAction("Other", nullptr, {}));
    SendResume();
    EXPECT_FALSE(time->get_IsPaused());
    EXPECT_FALSE(pause->get_PausedByMe());
}

TEST_F(TutorialAidsTest, AnEarlyResumeLeavesTheCountdownToPauseLaterAndTheStepsEndResumes) {
    TimeScaleController* time = TimeScaleController::get_Instance();
    (void)ShowPausingStep(0.5f);
    // Sent while the 0.5 s countdown still runs and nothing is paused. It neither lifts anything
    // nor cancels the countdown, so the pause still arrives between the checks at 0.3 s and 0.6 s.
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
    // The popup pauses during the countdown, before the aid owns a pause, so the resume action
    // must not touch it.
    time->Pause();
    SendResume();
    EXPECT_TRUE(time->get_IsPaused());
    time->Resume();
    // Ends the step while its own countdown is still pending, then the sequence goes, so the
    // second half starts with the game running.
    Pass();
    engine::Object::DestroyImmediate(sequence->get_gameObject());
    // A popup's pause found in place at the start is left to the popup.
    time->Pause();
    pause = ShowPausingStep(0.0f);
    // Without a delay the aid would pause at once, but it finds the game paused already and claims
    // nothing. Neither the resume action nor the step's end may then lift the pause.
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
        // After one second 0.5 has run out and 2 has about 1 left. A countdown that begins at 0 or
        // below never runs, so it is never met.
        bool metAfterOneSecond;
    } cases[] = {{0.5f, true}, {2.0f, false}, {0.0f, false}, {-1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        auto* condition = engine::GameObject::Create("Countdown")->AddComponent<game::CountdownCondition>();
        condition->remaining = c.remaining;
        // Asked before a frame has run: a start value of 0 must not pass for a countdown that has
        // finished.
        EXPECT_FALSE(condition->IsMet());
        StepSeconds(1.0f);
        EXPECT_EQ(condition->IsMet(), c.metAfterOneSecond);
        engine::Object::DestroyImmediate(condition->get_gameObject());
    }
}

TEST_F(TutorialAidsTest, AMetCountdownPassesItsActionStep) {
    sequence = MakeSequence("Timed", 2);
    // No action is sent in this test, so the index can move only through the condition: still 0 at
    // 0.4 s, 1 after 0.6 s.
    sequence->steps[0]->get_gameObject()->AddComponent<game::CountdownCondition>()->remaining = 0.5f;
    sequence->get_gameObject()->SetActive(true);
    Step();
    StepSeconds(0.4f);
    EXPECT_EQ(sequence->get_CurrentIndex(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(sequence->get_CurrentIndex(), 1);
}

}  // namespace

namespace {

class SpotHintPauseTest : public TutorialFixture {
protected:
    // The delay is the time until the hint appears, pauseTime the least time it then holds the
    // game. Both are set before the sequence is activated, when the aid starts.
    game::SpotHintPause* ShowHintStep(float delay, float pauseTime) {
        sequence = MakeSequence("Spot", 2);
        engine::GameObject* stepObject = sequence->steps[0]->get_gameObject();
        auto* aid = stepObject->AddComponent<game::SpotHintPause>();
        aid->delay = delay;
        aid->pauseTime = pauseTime;
        // Below a panel: the action step shows its own direct children with its hint.
        engine::GameObject* panel = engine::GameObject::Create("Panel");
        panel->get_transform()->SetParent(stepObject->get_transform());
        hint = engine::GameObject::Create("SpotHint");
        hint->get_transform()->SetParent(panel->get_transform());
        // Starts inactive, so an active hint later can be put down to the aid.
        hint->SetActive(false);
        aid->hintObject = hint;
        sequence->get_gameObject()->SetActive(true);
        Step();
        return aid;
    }
    // Returns whether the action was taken, which the tests use to tell a swallowed close from an
    // ignored one.
    bool Send(const char* action) { return VromiActionDispatch::SendAction(action, hint, {}); }

    game::TutorialSequence* sequence = nullptr;
    engine::GameObject* hint = nullptr;
};

TEST_F(SpotHintPauseTest, TheHintPausesAfterItsDelayAndSwallowsAnEarlyClose) {
    TimeScaleController* time = TimeScaleController::get_Instance();
    game::SpotHintPause* aid = ShowHintStep(0.5f, 1.0f);
    StepSeconds(0.4f);
    EXPECT_FALSE(hint->get_activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(hint->get_activeSelf());
    EXPECT_TRUE(time->get_IsPaused());
    // The hint appeared at about 0.5 s of the 0.6 s run, so most of its 1 s minimum is still to
    // come.
    EXPECT_GT(aid->get_PauseLeft(), 0.0f);
    // A close within the minimum pause is taken and changes nothing.
    EXPECT_TRUE(Send(game::SpotHintPause::kCloseAction));
    EXPECT_TRUE(hint->get_activeSelf());
    EXPECT_TRUE(time->get_IsPaused());
    // The game is paused during this second, yet the minimum runs out, so it is not counted in
    // scaled time.
    StepSeconds(1.0f);
    EXPECT_TRUE(time->get_IsPaused()) << "the pause outlasts its minimum until the close";
    EXPECT_TRUE(Send(game::SpotHintPause::kCloseAction));
    EXPECT_FALSE(hint->get_activeSelf());
    EXPECT_FALSE(time->get_IsPaused());
    EXPECT_FALSE(aid->HandleAction("Other", nullptr, {}));
}

// The hint lights up the actors not spotted yet and hides the tap indicator;
// its close puts every highlight out and brings the indicator back.
TEST_F(SpotHintPauseTest, TheHintHighlightsTheUnspottedActorsAndHidesTheTapIndicatorUntilItCloses) {
    auto* spotted = engine::GameObject::Create("Spotted")->AddComponent<game::AnimalActor>();
    auto* hidden = engine::GameObject::Create("Hidden")->AddComponent<game::AnimalActor>();
    // Makes this actor the counterexample: spotted before the hint opens, it must stay unlit.
    spotted->MarkSpotted(false);
    ASSERT_TRUE(spotted->get_IsSpotted());
    auto* taps = engine::GameObject::Create("Taps")->AddComponent<game::MissionTapHandler>();
    // Needs a real object, since the hint switches it off and the close switches it on again.
    taps->indicator = engine::GameObject::Create("TapIndicator");
    (void)ShowHintStep(0.2f, 0.0f);
    StepSeconds(0.3f);
    ASSERT_TRUE(hint->get_activeSelf());
    EXPECT_TRUE(hidden->get_IsHighlighted());
    EXPECT_FALSE(hidden->get_IsHighlightEmphasised());
    EXPECT_FALSE(spotted->get_IsHighlighted());
    EXPECT_FALSE(taps->indicator->get_activeSelf()) << "the tap indicator hides with the hint";
    // Lit by the test after the hint opened. The close must put it out too, not just the
    // highlights the hint itself had lit.
    spotted->SetHighlight(true, false);
    EXPECT_TRUE(Send(game::SpotHintPause::kCloseAction));
    EXPECT_FALSE(hidden->get_IsHighlighted());
    EXPECT_FALSE(spotted->get_IsHighlighted());
    EXPECT_TRUE(taps->indicator->get_activeSelf());
    EXPECT_TRUE(taps->get_IndicatorVisible());
}

TEST_F(SpotHintPauseTest, ASpottingRestartsTheDelay) {
    (void)ShowHintStep(0.5f, 0.0f);
    StepSeconds(0.3f);
    // Comes 0.3 s into the 0.5 s delay and starts it afresh. At 0.6 s the old delay would be over
    // but the new one has run 0.3 s; at 0.9 s it has run 0.6 s and the hint is up.
    EXPECT_TRUE(Send(game::SpotHintPause::kSpottedAction));
    StepSeconds(0.3f);
    EXPECT_FALSE(hint->get_activeSelf());
    StepSeconds(0.3f);
    EXPECT_TRUE(hint->get_activeSelf());
    EXPECT_TRUE(Send(game::SpotHintPause::kCloseAction));
    EXPECT_FALSE(TimeScaleController::get_Instance()->get_IsPaused());
}

}  // namespace

namespace {

class SpottingSuppressorTest : public TutorialFixture {
protected:
    // The flag is static and survives the engine's teardown, so it is cleared here even when a
    // test stops halfway; left set, it would disturb later tests.
    void TearDown() override {
        game::AnimalActor::spottingSuppressed = false;
        TutorialFixture::TearDown();
    }
};

// Hidden highlights stay off after the step, and no new highlight shows.
TEST_F(SpottingSuppressorTest, HidingHighlightsSwitchesEveryActorsHighlightOff) {
    auto* actor = engine::GameObject::Create("Deer")->AddComponent<game::AnimalActor>();
    actor->SetHighlight(true, true);
    ASSERT_TRUE(actor->get_IsHighlighted());
    game::TutorialSequence* sequence = MakeSequence("NoSpotting", 2);
    auto* suppressor = sequence->steps[0]->get_gameObject()->AddComponent<game::SpottingSuppressor>();
    // Needs setting before the activation, since the highlights are switched off when the step
    // shows.
    suppressor->hideHighlights = true;
    sequence->get_gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(actor->get_IsHighlighted());
    EXPECT_FALSE(actor->get_HighlightEnabled());
    // The step is over before the actor is lit again, so what blocks the new highlight is the
    // actor's own switch and not the running step.
    Pass();
    actor->SetHighlight(true, false);
    EXPECT_FALSE(actor->get_IsHighlighted()) << "not switched back on";
    engine::Object::DestroyImmediate(sequence->get_gameObject());
}

TEST_F(SpottingSuppressorTest, SpottingStaysOffWhileTheStepShowsOrForItsTimeLimit) {
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited);
        game::TutorialSequence* sequence = MakeSequence("NoSpotting", 2);
        auto* suppressor = sequence->steps[0]->get_gameObject()->AddComponent<game::SpottingSuppressor>();
        suppressor->timeLimited = limited;
        // Set in both rounds but used only when limited: after 0.6 s the limited suppressor has
        // let go, while the other waits for the step to end.
        suppressor->duration = 0.5f;
        sequence->get_gameObject()->SetActive(true);
        Step();
        EXPECT_TRUE(game::AnimalActor::spottingSuppressed);
        StepSeconds(0.6f);
        EXPECT_EQ(game::AnimalActor::spottingSuppressed, !limited);
        Pass();
        EXPECT_FALSE(game::AnimalActor::spottingSuppressed);
        engine::Object::DestroyImmediate(sequence->get_gameObject());
    }
}

// The actor under the crosshair keeps its panel as it was while the step shows.
TEST_F(SpottingSuppressorTest, WhileTheStepShowsTheAimedActorPanelKeepsStill) {
    auto* actor = engine::GameObject::Create("Deer")->AddComponent<game::AnimalActor>();
    actor->MarkSpotted(false);
    auto* detector = engine::GameObject::Create("Detector")->AddComponent<game::AimTargetDetector>();
    // With the detector running, its own update could replace the actor assigned below.
    detector->set_enabled(false);  // the test sets the aim
    detector->set_AimedActor(actor);
    engine::GameObject* object = engine::GameObject::Create("AimedPanel");
    // The panel is added to an inactive object so that its mark is assigned before it wakes.
    object->SetActive(false);
    auto* panel = object->AddComponent<game::AimedActorPanel>();
    panel->unspottedMark = engine::GameObject::Create("Unspotted");
    object->SetActive(true);
    Step();
    ASSERT_FALSE(panel->unspottedMark->get_activeSelf()) << "a spotted actor";

    // an actor aimed at while spotting is off is not spotted: the panel would show it unspotted
    auto* fresh = engine::GameObject::Create("Boar")->AddComponent<game::AnimalActor>();
    game::TutorialSequence* sequence = MakeSequence("NoSpotting", 2);
    sequence->steps[0]->get_gameObject()->AddComponent<game::SpottingSuppressor>();
    sequence->get_gameObject()->SetActive(true);
    Step();
    // This actor was never spotted, so a panel that followed the aim would switch the mark on in
    // the next frame.
    detector->set_AimedActor(fresh);
    Step();
    EXPECT_FALSE(panel->unspottedMark->get_activeSelf()) << "the panel keeps still";
    Pass();
    // Spotting comes back during Pass, so one more frame makes sure the panel updates with the
    // suppression lifted.
    Step();
    EXPECT_TRUE(panel->unspottedMark->get_activeSelf());
    engine::Object::DestroyImmediate(sequence->get_gameObject());
}

}  // namespace
