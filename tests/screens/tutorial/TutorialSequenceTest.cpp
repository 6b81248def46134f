/*
 * Drives tutorial sequences frame by frame and checks when they may start, which step is shown,
 * and what they record in the player profile. A sequence passes its start gate, picks a start
 * index from its progress and replay flags, then walks its step list until the index becomes -1.
 * Sequences marked pending do not begin by themselves when a manager ranks them: they send a
 * request, and the manager picks one. The tests share the fixture's profile and step log, so a
 * test that swaps the profile instance has to put the fixture's one back. The last tests cover
 * analytics tags, the UI state query and loading from a prefab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TempAssets.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "screens/tutorial/TutorialTimedStep.h"
#include "screens/AnalyticsRoot.h"
#include "services/UiStateQuery.h"
#include "screens/tutorial/TutorialFixture.h"

namespace {

using game::TutorialSequence;
using game::TutorialSequenceManager;

class TutorialSequenceTest : public TutorialFixture {};

// The second condition acts as a probe: it sits last in the gate, so its count is 1 only when
// everything before it held. With the first condition false, for example, CanStart returns false
// and the second is asked 0 times.
TEST_F(TutorialSequenceTest, TheStartGateAsksInOrderAndStopsAtTheFirstFailure) {
    const struct {
        const char* name;
        bool withProfile;
        bool hintsOn;
        std::vector<std::string> setFlags;
        bool firstConditionMet;
        bool expected;
        int secondAsked;
    } cases[] = {
        {"all met", true, true, {"need"}, true, true, 1},
        {"no profile", false, true, {"need"}, true, false, 0},
        {"hints off", true, false, {"need"}, true, false, 0},
        {"required flag missing", true, true, {}, true, false, 0},
        {"excluded flag set", true, true, {"need", "never"}, true, false, 0},
        {"first condition false", true, true, {"need"}, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerProfile fresh;
        for (const auto& flag : c.setFlags) fresh.SetFlag(flag, -1);
        // The instance is set before the sequence is made and asked, since the gate reads its
        // flags and hints from it. In the "no profile" row it is null, and the gate must answer
        // false instead of reading through it.
        game::PlayerProfile::SetInstance(c.withProfile ? &fresh : nullptr);
        fresh.set_HintsEnabled(c.hintsOn);
        TutorialSequence* sequence = MakeSequence("Gate", 1);
        // Both lists hold an empty name next to the real one. The "all met" row still expects
        // true, so an empty name must neither count as a missing requirement nor as a set
        // exclusion.
        sequence->requiredFlags = {"", "need"};
        sequence->excludedFlags = {"", "never"};
        auto* first = sequence->get_gameObject()->AddComponent<CountingUiCondition>();
        auto* second = sequence->get_gameObject()->AddComponent<CountingUiCondition>();
        first->answer = c.firstConditionMet;
        EXPECT_EQ(sequence->CanStart(), c.expected);
        EXPECT_EQ(second->asked, c.secondAsked);
        fresh.set_HintsEnabled(true);
        // The instance points at `fresh`, which dies at the end of this pass, so the fixture's
        // profile has to be restored before that.
        game::PlayerProfile::SetInstance(profile.get());
        engine::Object::DestroyImmediate(sequence->get_gameObject());
    }
}

// The two sequences lack the same flag and differ only in `pending`. The one without it gives up
// and deactivates its object, while the pending one stays active with no step shown.
TEST_F(TutorialSequenceTest, ABlockedSequenceHidesItselfUnlessItWaitsToStart) {
    TutorialSequence* blocked = MakeSequence("Blocked", 2);
    blocked->requiredFlags = {"missing"};
    TutorialSequence* waiting = MakeSequence("Waiting", 2);
    waiting->requiredFlags = {"missing"};
    waiting->pending = true;
    blocked->get_gameObject()->SetActive(true);
    waiting->get_gameObject()->SetActive(true);
    Step(2);
    EXPECT_FALSE(blocked->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(waiting->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(waiting->get_IsWaiting());
    EXPECT_TRUE(ShownSteps(waiting).empty());
    // The pending one retries each frame and begins once it may.
    profile->SetFlag("missing", -1);
    // One frame is enough: nothing but the flag changed, so the start must come from the
    // sequence's own retry.
    Step();
    EXPECT_TRUE(waiting->get_IsShown());
    EXPECT_EQ(ShownSteps(waiting), std::vector<int>{0});
}

// An index of -1 stands for a sequence that did not begin. A completed sequence comes back only if
// it has a replay key whose flag is still unset: with "seq" set and "again" unset it starts at 0,
// and with both set it stays at -1 and its object is switched off.
TEST_F(TutorialSequenceTest, TheStartIndexFollowsProgressAndReplayFlags) {
    const struct {
        const char* name;
        bool completed;
        const char* replayKey;
        bool replaySet;
        int expectedIndex;
    } cases[] = {
        {"never completed", false, "", false, 0},
        {"completed, no replay key", true, "", false, -1},
        {"completed, replay flag not set", true, "again", false, 0},
        {"completed, replay flag set", true, "again", true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerProfile fresh;
        fresh.set_HintsEnabled(true);
        // The progress key given to MakeSequence is itself the name of the profile flag that marks
        // completion.
        if (c.completed) fresh.SetFlag("seq", -1);
        if (c.replaySet) fresh.SetFlag("again", -1);
        game::PlayerProfile::SetInstance(&fresh);
        TutorialSequence* sequence = MakeSequence("Start", 2, "seq");
        sequence->replayKey = c.replayKey;
        sequence->get_gameObject()->SetActive(true);
        Step();
        EXPECT_EQ(sequence->get_CurrentIndex(), c.expectedIndex);
        EXPECT_EQ(sequence->get_IsShown(), c.expectedIndex >= 0);
        EXPECT_EQ(sequence->get_gameObject()->get_activeSelf(), c.expectedIndex >= 0);
        game::PlayerProfile::SetInstance(profile.get());
        engine::Object::DestroyImmediate(sequence->get_gameObject());
    }
}

// After the setup the list is null, Walk.0, destroyed, Walk.2. The walk therefore begins at index
// 1, goes from there to 3, and ends at -1. Indices count list entries, including those skipped.
TEST_F(TutorialSequenceTest, StepsShowInTurnSkippingMissingOnesAndTheLastRecordsCompletion) {
    TutorialSequence* sequence = MakeSequence("Walk", 3, "walk.done");
    // This must come before the insertion below, which shifts the middle step from index 1 to 2.
    // Destroying the step leaves its entry in the list, which is why the last step is found at
    // index 3.
    engine::Object::DestroyImmediate(sequence->steps[1]->get_gameObject());
    sequence->steps.insert(sequence->steps.begin(), nullptr);
    sequence->get_gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(sequence->get_CurrentIndex(), 1);
    EXPECT_EQ(ShownSteps(sequence), std::vector<int>{1});
    Pass();
    EXPECT_EQ(sequence->get_CurrentIndex(), 3);
    EXPECT_FALSE(profile->IsFlagSet("walk.done"));  // a position in between is not kept
    Pass();
    EXPECT_EQ(sequence->get_CurrentIndex(), -1);
    EXPECT_FALSE(sequence->get_IsShown());
    EXPECT_FALSE(sequence->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(profile->IsFlagSet("walk.done"));
    // The log names steps by the number they were made with, not by list position: Walk.2 is the
    // entry at index 3. A plus is logged on showing and a minus on hiding.
    EXPECT_EQ(stepLog, (std::vector<std::string>{"Walk.0+", "Walk.0-", "Walk.2+", "Walk.2-"}));
    // The key stays listed after the sequence has ended, so this is a record of what was shown and
    // not of what is on screen.
    EXPECT_EQ(TutorialSequence::get_ShownKeys(), std::vector<std::string>{"walk.done"});
}

TEST_F(TutorialSequenceTest, AnEndingStepRecordsCompletionAndTheSequenceGoesOnPastIt) {
    TutorialSequence* sequence = MakeSequence("Ends", 3, "ends.done");
    sequence->steps[1]->endsSequence = true;
    sequence->get_gameObject()->SetActive(true);
    Step();
    Pass();
    // The flag is set while the ending step is still on screen, with one step to go. Completion is
    // thus recorded before the player has seen the whole sequence.
    EXPECT_TRUE(profile->IsFlagSet("ends.done"));
    EXPECT_EQ(ShownSteps(sequence), std::vector<int>{1});
    // Passing the ending step hides it and shows the next, not the first again.
    Pass();
    EXPECT_EQ(ShownSteps(sequence), std::vector<int>{2});
    EXPECT_EQ(sequence->get_CurrentIndex(), 2);
    EXPECT_TRUE(profile->IsFlagSet("ends.done"));
    Pass();
    EXPECT_FALSE(sequence->get_IsShown());
    // One show and one hide for each step proves that recording completion in the middle did not
    // restart the walk, although the progress flag was already set.
    EXPECT_EQ(stepLog, (std::vector<std::string>{"Ends.0+", "Ends.0-", "Ends.1+", "Ends.1-", "Ends.2+", "Ends.2-"}));
}

TEST_F(TutorialSequenceTest, AMarkingStepSetsTheFlagAndAnEmptyKeyRecordsNothing) {
    TutorialSequence* marked = MakeSequence("Marked", 2, "marked.done");
    marked->steps[0]->marksDone = true;
    TutorialSequence* unkeyed = MakeSequence("Unkeyed", 1);
    marked->get_gameObject()->SetActive(true);
    unkeyed->get_gameObject()->SetActive(true);
    Step();
    // The marking step sets the flag when it is shown: the index is still 0 and nothing has been
    // passed yet.
    EXPECT_TRUE(profile->IsFlagSet("marked.done"));
    EXPECT_EQ(marked->get_CurrentIndex(), 0);
    EXPECT_EQ(unkeyed->get_CurrentIndex(), 0);
    // The unkeyed sequence is listed too, with its empty key, in the order in which the two began.
    EXPECT_EQ(TutorialSequence::get_ShownKeys(), (std::vector<std::string>{"marked.done", ""}));
    EXPECT_TRUE(TutorialSequence::IsAnyShown());
    // An unkeyed sequence begun again starts over at its first step.
    Pass();
    // Two passes suffice for three steps: the first ends the one-step sequence and moves the other
    // to its second step, and the next one ends that.
    Pass();
    EXPECT_FALSE(TutorialSequence::IsAnyShown());
    // A finished sequence has deactivated its object, so it is switched on again before being
    // resolved.
    unkeyed->get_gameObject()->SetActive(true);
    // The sequence begins inside this call, as no frame runs before the index is checked. With no
    // progress key there is nothing to say it was completed, so it returns to step 0.
    unkeyed->Resolve(true);
    EXPECT_EQ(unkeyed->get_CurrentIndex(), 0);
    EXPECT_TRUE(TutorialSequence::IsAnyShown());
}

TEST_F(TutorialSequenceTest, DisablingAShownSequenceEndsItAndHidesItsStep) {
    TutorialSequence* sequence = MakeSequence("Gone", 2);
    sequence->get_gameObject()->SetActive(true);
    Step();
    // Only the component is disabled, and the object stays as it was. The shown step must still be
    // hidden, and the second step must not appear in the log.
    sequence->set_enabled(false);
    EXPECT_FALSE(sequence->get_IsShown());
    EXPECT_TRUE(ShownSteps(sequence).empty());
    EXPECT_EQ(stepLog, (std::vector<std::string>{"Gone.0+", "Gone.0-"}));
}

// Adds a manager to the fixture, so that pending sequences in its priority list compete for one
// pick instead of starting on their own.
class TutorialManagerTest : public TutorialFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the manager's object is created in the engine state
        // the fixture prepares.
        TutorialFixture::SetUp();
        manager = engine::GameObject::Create("Manager")->AddComponent<TutorialSequenceManager>();
    }
    // Makes a one-step sequence that asks before it begins. The caller still has to rank it in
    // `priority` and activate its object.
    TutorialSequence* MakePending(const std::string& name) {
        TutorialSequence* sequence = MakeSequence(name, 1);
        sequence->pending = true;
        return sequence;
    }
    TutorialSequenceManager* manager = nullptr;
};

// Low is activated first, yet High wins because it stands first in the priority list: rank decides
// among the requests collected together, not the order of arrival.
TEST_F(TutorialManagerTest, TheEarliestInPriorityOfAFramesRequestsBeginsAndLaterOnesAreDropped) {
    TutorialSequence* low = MakePending("Low");
    TutorialSequence* high = MakePending("High");
    TutorialSequence* late = MakePending("Late");
    manager->priority = {high, late, low};
    low->get_gameObject()->SetActive(true);
    high->get_gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(manager->get_Current(), high);
    EXPECT_TRUE(high->get_IsShown());
    EXPECT_FALSE(low->get_IsShown());
    // Losing clears `pending` as well, so a dropped sequence does not keep asking in later frames,
    // unlike one that is merely blocked by a missing flag.
    EXPECT_FALSE(low->pending);
    EXPECT_FALSE(high->pending);
    EXPECT_TRUE(manager->get_Requests().empty());
    // A request after the pick is dropped, also from a sequence of higher rank than the loser.
    late->get_gameObject()->SetActive(true);
    Step(2);
    EXPECT_FALSE(late->get_IsShown());
    EXPECT_FALSE(late->pending);
    EXPECT_EQ(manager->get_Current(), high);
}

// The manager already has a current sequence here, which would cause a ranked request to be
// dropped. An unranked one is not subject to the pick: it starts within one frame and runs beside
// the current one.
TEST_F(TutorialManagerTest, ASequenceOutsideThePriorityListBeginsAtOnce) {
    TutorialSequence* ranked = MakePending("Ranked");
    TutorialSequence* outside = MakePending("Outside");
    manager->priority = {ranked};
    ranked->get_gameObject()->SetActive(true);
    Step(2);
    ASSERT_EQ(manager->get_Current(), ranked);
    outside->get_gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(outside->get_IsShown());
    EXPECT_FALSE(outside->pending);
    EXPECT_TRUE(ranked->get_IsShown());
}

TEST_F(TutorialManagerTest, ADestroyedWinnerLetsTheNextRequestBePicked) {
    TutorialSequence* first = MakePending("First");
    TutorialSequence* second = MakePending("Second");
    manager->priority = {first, second};
    first->get_gameObject()->SetActive(true);
    Step(2);
    ASSERT_EQ(manager->get_Current(), first);
    // Destroy takes effect with the frame, so a step follows before the manager is asked. Its
    // reference to the destroyed sequence must then read as null.
    engine::Object::Destroy(first->get_gameObject());
    Step();
    EXPECT_EQ(manager->get_Current(), nullptr);
    // With no current sequence left, a late request is picked instead of dropped.
    second->get_gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(manager->get_Current(), second);
    EXPECT_TRUE(second->get_IsShown());
}

}  // namespace

namespace {

// The middle step has no tag, so the three passes should yield two tagged reports, in step order.
TEST_F(TutorialSequenceTest, PassedStepsReportTheirFunnelTagsInOrder) {
    // The root only has to exist for the reports: its boot is kept from running.
    StartAnalyticsUnderRoot()->GetComponent<game::AppRoot>()->set_enabled(false);
    TutorialSequence* sequence = MakeSequence("Funnel", 3);
    sequence->steps[0]->analyticsTag = "1_aim";
    sequence->steps[2]->analyticsTag = "3_shoot";
    sequence->get_gameObject()->SetActive(true);
    Step();
    for (int i = 0; i < 3; ++i) Pass();
    std::vector<std::string> reported;
    // Only the two tags are kept, so other events recorded by the client cannot disturb the
    // comparison, while their relative order is preserved.
    for (const auto& call : platform::KontagentClient::Calls())
        if (call.kind == "customEvent" && (call.name == "1_aim" || call.name == "3_shoot")) reported.push_back(call.name);
    EXPECT_EQ(reported, (std::vector<std::string>{"1_aim", "3_shoot"}));
    ResetAnalyticsServices();
}

}  // namespace

namespace {

// A shown sequence counts as a panel for the query, and stops counting as soon as its last step is
// passed.
TEST_F(TutorialSequenceTest, InterruptionsSeeAShownSequence) {
    TutorialSequence* sequence = MakeSequence("Shown", 1);
    EXPECT_FALSE(game::UiStateQuery::IsAnyPanelShown());
    sequence->get_gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(game::UiStateQuery::IsAnyPanelShown());
    Pass();
    EXPECT_FALSE(game::UiStateQuery::IsAnyPanelShown());
}

// Sequences, their steps and a manager made from scene data.
class TutorialPrefabTest : public TutorialFixture {
protected:
    void TearDown() override {
        TutorialFixture::TearDown();
        assets.reset();  // after the engine, whose objects read the assets' folders
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(TutorialPrefabTest, APrefabSetsTheSequencesTheirStepsAndTheManagersPriority) {
    assets = std::make_unique<TempAssets>();
    // References go by id and may point forward: the manager names components 30 and 20 before
    // either is defined. It lists the second sequence ahead of the first, so that rank and
    // hierarchy order differ.
    assets->Write("Resources/UI/TestTutorials.prefab.json", R"({"objects": [{"id": 1, "name": "Tutorials", "components": [
        {"id": 2, "type": "TutorialSequenceManager", "fields": {"priority": [{"ref": 30}, {"ref": 20}]}}],
      "children": [
        {"id": 5, "name": "Badge", "components": []},
        {"id": 10, "name": "First", "components": [
          {"id": 20, "type": "TutorialSequence", "fields": {"progressKey": "first.done", "pending": true,
                                                            "steps": [{"ref": 12}, {"ref": 14}]}}],
         "children": [
          {"id": 11, "name": "Wait", "components": [
            {"id": 12, "type": "TutorialFrameStep", "fields": {"frameCount": 3, "analyticsTag": "1_wait"}}]},
          {"id": 13, "name": "Flash", "components": [
            {"id": 14, "type": "TutorialTimedStep", "fields": {"duration": 0.5, "objects": [{"ref": 5}],
                                                               "marksDone": true}}]}]},
        {"id": 25, "name": "Second", "components": [
          {"id": 30, "type": "TutorialSequence", "fields": {"replayKey": "again", "requiredFlags": ["unlocked"],
                                                            "excludedFlags": ["skipped"], "pending": true,
                                                            "steps": [{"ref": 27}]}}],
         "children": [{"id": 26, "name": "Only", "components": [{"id": 27, "type": "TutorialFrameStep"}]}]}]}]})");
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestTutorials");
    ASSERT_NE(prefab, nullptr);
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    auto* manager = made->GetComponent<TutorialSequenceManager>();
    ASSERT_NE(manager, nullptr);
    TutorialSequence* first = made->get_transform()->Find("First")->get_gameObject()->GetComponent<TutorialSequence>();
    TutorialSequence* second = made->get_transform()->Find("Second")->get_gameObject()->GetComponent<TutorialSequence>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(manager->priority.size(), 2u);
    // The expected pointers were looked up under the instance, so this also proves that references
    // lead to the copy's own components and not to those of the prefab.
    EXPECT_EQ(manager->priority[0].get(), second);
    EXPECT_EQ(manager->priority[1].get(), first);
    EXPECT_EQ(second->replayKey, "again");
    EXPECT_EQ(second->requiredFlags, std::vector<std::string>{"unlocked"});
    EXPECT_EQ(second->excludedFlags, std::vector<std::string>{"skipped"});
    ASSERT_EQ(first->steps.size(), 2u);
    // The casts check that the type names in the data produced the concrete step classes, as the
    // list itself holds a more general type.
    auto* wait = dynamic_cast<game::TutorialFrameStep*>(first->steps[0].get());
    auto* flash = dynamic_cast<game::TutorialTimedStep*>(first->steps[1].get());
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(wait->frameCount, 3);
    EXPECT_EQ(wait->analyticsTag, "1_wait");
    EXPECT_FLOAT_EQ(flash->duration, 0.5f);
    EXPECT_TRUE(flash->marksDone);

    // The second may not start (its flag is missing) and waits; the first begins and runs its steps.
    engine::GameObject* badge = made->get_transform()->Find("Badge")->get_gameObject();
    Step(2);
    // The second sequence ranks higher but lacks "unlocked", so it does not use up the pick.
    EXPECT_EQ(manager->get_Current(), first);
    EXPECT_TRUE(first->get_IsShown());
    EXPECT_EQ(first->get_CurrentIndex(), 0);
    EXPECT_TRUE(second->get_IsWaiting());
    // The frame step was already showing and needs three frames, so four more carry the sequence
    // past it to the timed step.
    Step(4);
    EXPECT_EQ(first->get_CurrentIndex(), 1) << "the frame step passes after its three frames";
    EXPECT_FALSE(badge->get_activeSelf()) << "the timed step hides its object";
    EXPECT_TRUE(profile->IsFlagSet("first.done")) << "the marking step sets the progress flag when shown";
    // 0.6 seconds exceeds the step's duration of 0.5. As it is the last step, its end closes the
    // sequence, and the badge it had hidden comes back.
    StepSeconds(0.6f);
    EXPECT_FALSE(first->get_IsShown());
    EXPECT_TRUE(badge->get_activeSelf());
    engine::Object::DestroyImmediate(made);
}

}  // namespace
