/*
 * Tests the tutorial steps inside a real sequence: what a step changes when it shows, what lets it
 * pass, and what it puts back when it hides. Each test configures a step while its sequence is
 * inactive, activates the sequence and runs a frame to show it. Actions then go through
 * VromiActionDispatch, where the step's filter sees them before the global handler. A completing
 * action marks the step at once, while the sequence moves on in a later frame, so most tests send
 * and then step. Buttons, pauses and object visibility are checked against their state before the
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/TimeScaleController.h"
#include "presentation/ImpactEffects.h"
#include "engine/Object.h"
#include "screens/tutorial/TutorialFixture.h"
#include "screens/tutorial/TutorialTimedStep.h"
#include "vromi/VromiButton.h"

namespace {

using game::TutorialActionStep;
using game::TutorialSequence;
using game::VromiActionDispatch;

// Keeps the current sequence so that a test can advance it, read its index and destroy it before
// building another.
class TutorialActionStepTest : public TutorialFixture {
protected:
    // A one-step sequence, shown.
    TutorialActionStep* ShowOneStep(const std::function<void(TutorialActionStep&)>& configure = {}) {
        // Two steps although one is tested: passing the first moves the index to 1 and leaves the
        // sequence something to show.
        sequence = MakeSequence("Seq", 2);
        TutorialActionStep* step = StepOf(sequence, 0);
        // Runs while the sequence object is inactive, so the fields are in place before the step
        // shows and reads them.
        if (configure) configure(*step);
        sequence->get_gameObject()->SetActive(true);
        Step();
        return step;
    }
    static engine::GameObject* MakeButton(const std::string& name, bool disabled) {
        auto* button = engine::GameObject::Create(name)->AddComponent<game::VromiButton>();
        button->set_Disabled(disabled);
        return button->get_gameObject();
    }
    static game::VromiButton* ButtonOf(engine::GameObject* object) { return object->GetComponent<game::VromiButton>(); }

    TutorialSequence* sequence = nullptr;
};

// While the lock time runs nothing completes the step, and a consuming step takes every action.
// Once open, a matching action completes it in both modes but is taken only by a consuming step;
// other actions pass through even when it consumes.
TEST_F(TutorialActionStepTest, TheFilterAnswersByLockTimeConsumeSwitchAndAction) {
    const struct {
        const char* name;
        float lockTime;
        bool consume;
        const char* action;
        bool taken;
        bool completes;
    } cases[] = {
        {"locked, passing, match", 5.0f, false, kNext, false, false},
        {"locked, passing, other", 5.0f, false, "Other", false, false},
        {"locked, consuming, match", 5.0f, true, kNext, true, false},
        {"locked, consuming, other", 5.0f, true, "Other", true, false},
        {"open, passing, match", 0.0f, false, kNext, false, true},
        {"open, passing, other", 0.0f, false, "Other", false, false},
        {"open, consuming, match", 0.0f, true, kNext, true, true},
        {"open, consuming, other", 0.0f, true, "Other", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialActionStep* step = ShowOneStep([&c](TutorialActionStep& s) {
            s.inputLockTime = c.lockTime;
            s.consumeActions = c.consume;
            s.completionActions = {"", kNext};
        });
        int handled = 0;
        // Stands behind the filter, so it counts what the step let through: 0 calls for a taken
        // action, 1 for a passed one.
        VromiActionDispatch::set_GlobalHandler([&handled](const std::string&, engine::GameObject*, const std::any&) {
            ++handled;
            return true;
        });
        (void)VromiActionDispatch::SendAction(c.action, nullptr, {});
        EXPECT_EQ(handled, c.taken ? 0 : 1);
        // Completion is set during the send; the index below changes only after the frame.
        EXPECT_EQ(step->get_Completed(), c.completes);
        Step();
        EXPECT_EQ(sequence->get_CurrentIndex(), c.completes ? 1 : 0);
        // The handler holds a reference to this round's local counter, so it has to go before the
        // round ends.
        VromiActionDispatch::set_GlobalHandler(nullptr);
        // The sequence must be gone before the next round, or its filter would answer that round's
        // action too.
        engine::Object::DestroyImmediate(sequence->get_gameObject());
        EXPECT_EQ(VromiActionDispatch::SendAction("Other", nullptr, {}), false);  // the filter left with the step
    }
}

TEST_F(TutorialActionStepTest, TheLockTimeRunsOnTheGameClockAlsoWhilePaused) {
    // The first send comes 0.3 s into a 0.5 s lock and is refused; the second comes after 0.6 s
    // and completes the step. The game is paused throughout, so a lock counted in scaled time
    // would never open.
    TutorialActionStep* step = ShowOneStep([](TutorialActionStep& s) { s.inputLockTime = 0.5f; });
    game::TimeScaleController::get_Instance()->Pause();
    StepSeconds(0.3f);
    (void)VromiActionDispatch::SendAction(kNext, nullptr, {});
    EXPECT_FALSE(step->get_Completed());
    StepSeconds(0.3f);
    Pass();
    EXPECT_EQ(sequence->get_CurrentIndex(), 1);
}

TEST_F(TutorialActionStepTest, TheHintShowsAtOnceOrAfterItsDelay) {
    for (const float delay : {0.0f, 2.0f}) {
        SCOPED_TRACE(delay);
        engine::GameObject* hint = engine::GameObject::Create("Hint");
        engine::GameObject* hidden = engine::GameObject::Create("Hidden");
        engine::GameObject* untilHint = engine::GameObject::Create("UntilHint");
        hint->SetActive(false);
        engine::GameObject* child = nullptr;
        // The arrow is made inside the configuration because it needs the step as its parent:
        // direct children of the step appear together with the hint, without being listed in
        // hintObjects.
        TutorialActionStep* step = ShowOneStep([&](TutorialActionStep& s) {
            s.hintDelay = delay;
            // The null entry must be skipped, not end the pass over the list.
            s.hintObjects = {hint, nullptr};
            s.hiddenObjects = {hidden};
            s.hiddenUntilHintObjects = {untilHint};
            child = engine::GameObject::Create("Arrow");
            child->get_transform()->SetParent(s.get_transform());
            child->SetActive(false);
        });
        EXPECT_EQ(hint->get_activeSelf(), delay == 0.0f);
        EXPECT_EQ(child->get_activeSelf(), delay == 0.0f);
        EXPECT_FALSE(hidden->get_activeSelf());
        EXPECT_FALSE(untilHint->get_activeSelf());
        // For the 2 s delay this stops just short at 1.9 s; the 0.2 s that follow carry it past to
        // 2.1 s.
        StepSeconds(1.9f);
        EXPECT_EQ(hint->get_activeSelf(), delay == 0.0f);
        StepSeconds(0.2f);
        EXPECT_TRUE(hint->get_activeSelf());
        EXPECT_TRUE(child->get_activeSelf());
        // Without a delay the update never reaches the hint branch: these stay hidden until the hide.
        EXPECT_EQ(untilHint->get_activeSelf(), delay > 0.0f);
        EXPECT_FALSE(hidden->get_activeSelf());
        // The countdown stops at exactly 0 instead of running below it, which is also its value
        // without a delay.
        EXPECT_EQ(step->get_HintCountdown(), 0.0f);
        Pass();
        EXPECT_FALSE(hint->get_activeSelf());
        EXPECT_TRUE(hidden->get_activeSelf());
        EXPECT_TRUE(untilHint->get_activeSelf());
        // The sequence is destroyed along with the loose objects, since the engine lives on into
        // the next delay.
        for (engine::GameObject* object : {hint, hidden, untilHint, sequence->get_gameObject()})
            engine::Object::DestroyImmediate(object);
    }
}

TEST_F(TutorialActionStepTest, LockedButtonsComeBackAsTheyWereBeforeTheStep) {
    engine::GameObject* enabled = MakeButton("Enabled", false);
    engine::GameObject* disabled = MakeButton("Disabled", true);
    engine::GameObject* plain = engine::GameObject::Create("NoButton");
    engine::GameObject* uiRoot = engine::GameObject::Create("UiRoot");
    engine::GameObject* named = MakeButton("Shop", false);
    named->get_transform()->SetParent(uiRoot->get_transform());
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    // The scheduler and the effects are added before AppRoot, on the same object.
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    auto* root = rootObject->AddComponent<game::AppRoot>();
    root->set_enabled(false);  // no boot: only its UI roots are asked
    // Named buttons are looked for beneath these roots, so the null root has to be passed over to
    // reach the shop button.
    root->uiRoots = {nullptr, uiRoot};
    ShowOneStep([&](TutorialActionStep& s) {
        // Four kinds of entry: a button to lock, one already disabled, an object without a button,
        // and null. The last two must be ignored.
        s.lockedButtons = {enabled, disabled, plain, nullptr};
        s.lockedButtonNames = {"", "Missing", "Shop"};
    });
    EXPECT_TRUE(ButtonOf(enabled)->get_Disabled());
    EXPECT_FALSE(ButtonOf(enabled)->get_Active());
    EXPECT_TRUE(ButtonOf(named)->get_Disabled());
    Pass();
    EXPECT_FALSE(ButtonOf(enabled)->get_Disabled());
    EXPECT_TRUE(ButtonOf(enabled)->get_Active());
    // The step remembers each button's earlier state. Enabling all of them on the hide would
    // wrongly open this one.
    EXPECT_TRUE(ButtonOf(disabled)->get_Disabled());
    EXPECT_FALSE(ButtonOf(named)->get_Disabled());
}

TEST_F(TutorialActionStepTest, AStepWhoseConditionHoldsAtTheShowLocksNothingAndPassesNextFrame) {
    engine::GameObject* disabled = MakeButton("Disabled", true);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    engine::GameObject* hint = engine::GameObject::Create("Hint");
    hint->SetActive(false);
    sequence = MakeSequence("Met", 2);
    TutorialActionStep* step = StepOf(sequence, 0);
    step->lockedButtons = {disabled};
    step->hiddenObjects = {hidden};
    step->hintObjects = {hint};
    // Answers true before the sequence is activated, so the step finds itself done at its first
    // show and skips its locking, hiding and hint.
    step->get_gameObject()->AddComponent<SwitchStepCondition>()->answer = true;
    sequence->get_gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(hidden->get_activeSelf());
    EXPECT_FALSE(hint->get_activeSelf());
    int handled = 0;
    VromiActionDispatch::set_GlobalHandler([&handled](const std::string&, engine::GameObject*, const std::any&) {
        ++handled;
        return true;
    });
    (void)VromiActionDispatch::SendAction("Other", nullptr, {});
    EXPECT_EQ(handled, 1);  // no filter
    VromiActionDispatch::set_GlobalHandler(nullptr);
    // The sequence advances on the condition alone; no completing action was sent.
    Step();
    EXPECT_EQ(sequence->get_CurrentIndex(), 1);
    // The hide restores nothing it did not lock: the button stays disabled.
    EXPECT_TRUE(ButtonOf(disabled)->get_Disabled());
    EXPECT_TRUE(hidden->get_activeSelf());
}

TEST_F(TutorialActionStepTest, APausingStepLeavesAPauseFoundInPlaceToItsOwner) {
    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    ASSERT_NE(time, nullptr);
    // Own pause: the step resumes it.
    ShowOneStep([](TutorialActionStep& s) { s.pauseGame = true; });
    EXPECT_TRUE(time->get_IsPaused());
    // The first pass ends the pausing step, the second the plain step after it.
    Pass();
    Pass();
    EXPECT_FALSE(time->get_IsPaused());
    engine::Object::DestroyImmediate(sequence->get_gameObject());
    // A popup's pause lifted while the step shows: the game runs after the step.
    time->Pause();
    ShowOneStep([](TutorialActionStep& s) { s.pauseGame = true; });
    // One resume is enough to lift the pause, so the step added none of its own on top of the
    // popup's.
    time->Resume();
    Pass();
    EXPECT_FALSE(time->get_IsPaused());
    Pass();
    engine::Object::DestroyImmediate(sequence->get_gameObject());
    // A popup's pause still in place: the step leaves it.
    time->Pause();
    ShowOneStep([](TutorialActionStep& s) { s.pauseGame = true; });
    Pass();
    EXPECT_TRUE(time->get_IsPaused());
    // The step left the pause alone, so the test, playing the popup, lifts it itself.
    time->Resume();
}

TEST_F(TutorialActionStepTest, CompleteAdvancesAtOnceAndDeactivatingACompletedStepAdvancesIt) {
    sequence = MakeSequence("Seq", 3);
    sequence->get_gameObject()->SetActive(true);
    Step();
    StepOf(sequence, 0)->Complete();
    // No frame has run since Complete, so the advance happened inside the call.
    EXPECT_EQ(sequence->get_CurrentIndex(), 1);
    (void)VromiActionDispatch::SendAction(kNext, nullptr, {});
    // The action before this completed the step, but its advance was still waiting for a frame.
    // Switching the object off must not lose it.
    StepOf(sequence, 1)->get_gameObject()->SetActive(false);
    EXPECT_EQ(sequence->get_CurrentIndex(), 2);
    EXPECT_EQ(ShownSteps(sequence), std::vector<int>{2});
    // A shown step not completed: CheckCompleted does nothing.
    StepOf(sequence, 2)->CheckCompleted();
    EXPECT_EQ(sequence->get_CurrentIndex(), 2);
}

TEST_F(TutorialActionStepTest, ATimedStepHidesOnlyWhatWasShownAndForgetsTheRest) {
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    engine::GameObject* off = engine::GameObject::Create("Off");
    off->SetActive(false);
    // A count of 0 gives a bare sequence, because MakeSequence builds action steps and this test
    // needs a timed one.
    sequence = MakeSequence("Timed", 0);
    engine::GameObject* stepObject = engine::GameObject::Create("Timed.0");
    stepObject->get_transform()->SetParent(sequence->get_transform());
    auto* timed = stepObject->AddComponent<game::TutorialTimedStep>();
    timed->duration = 0.5f;
    timed->objects = {shown, off};
    sequence->steps = {timed};
    sequence->get_gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(shown->get_activeSelf());
    // The object that was already off is dropped from the list at the show, leaving one of two
    // entries. The end switches on what remains in the list, so the dropped object stays off.
    EXPECT_EQ(timed->objects.size(), 1u);
    StepSeconds(0.4f);
    EXPECT_TRUE(sequence->get_IsShown());
    // 0.4 s is within the 0.5 s duration, 0.6 s is past it. With its single step over, the
    // sequence closes.
    StepSeconds(0.2f);
    EXPECT_FALSE(sequence->get_IsShown());
    EXPECT_TRUE(shown->get_activeSelf());
    EXPECT_FALSE(off->get_activeSelf());
}

TEST_F(TutorialActionStepTest, AFrameStepPassesAfterItsFrameCount) {
    for (const int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        sequence = MakeSequence("Frames", 0);
        engine::GameObject* stepObject = engine::GameObject::Create("Frames.0");
        stepObject->get_transform()->SetParent(sequence->get_transform());
        auto* step = stepObject->AddComponent<game::TutorialFrameStep>();
        step->frameCount = frames;
        sequence->steps = {step};
        sequence->get_gameObject()->SetActive(true);
        Step();  // shown; created after its sequence, the step already updates in this frame
        int updates = 1;
        // The limit of 10 turns a step that never passes into a failed expectation instead of an
        // endless loop.
        while (sequence->get_IsShown() && updates < 10) {
            Step();
            ++updates;
        }
        // The showing frame counts as the first update: frameCount 1 ends at update 2, frameCount
        // 3 at update 4.
        EXPECT_EQ(updates, frames + 1);
        engine::Object::DestroyImmediate(sequence->get_gameObject());
    }
}

}  // namespace
