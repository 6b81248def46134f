/*
 * Drives a goal entry and a pulsing widget through their visible states. An entry takes its look
 * from the current profile when SetGoal is called, and PlayCompletion is a coroutine that shows
 * the finish and then runs a callback. The fixture installs its own profile and a single goal, so
 * finishing that goal before SetGoal is what selects the completed path. Time moves only when a
 * test steps the engine, which lets the tests tell work done at once from work done after the
 * clip.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GoalDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/menus/GoalWidgets.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiWidget.h"

namespace {

using game::GoalEntry;
using game::PulseWidget;

class GoalWidgetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::PlayerProfile::SetInstance(&profile);
        goal = engine::ScriptableObject::CreateInstance<game::GoalDefinition>();
        goal->set_Id("goal_a");
    }
    void TearDown() override {
        // The profile is a member of the fixture, so the global pointer to it is dropped before
        // the fixture, and the profile with it, is destroyed.
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    // Builds an entry with each of its parts on a separate object, so a test can read every active
    // flag on its own. The completion clip lasts 0.5 seconds, which the waiting times in the tests
    // rely on.
    GoalEntry* MakeEntry() {
        auto* entry = engine::GameObject::Create("Goal")->AddComponent<GoalEntry>();
        entry->button = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
        entry->notDoneObject = engine::GameObject::Create("NotDone");
        entry->doneObject = engine::GameObject::Create("Done");
        entry->freshObject = engine::GameObject::Create("Fresh");
        auto* animation = engine::GameObject::Create("Completion")->AddComponent<engine::Animation>();
        animation->AddClip(engine::AnimationClip::Create(GoalEntry::CompletionClip, 0.5f), GoalEntry::CompletionClip);
        entry->completionAnimation = animation;
        return entry;
    }

    game::PlayerProfile profile;
    std::shared_ptr<game::GoalDefinition> goal;
};

// The index passed to SetGoal ends up in the button's action: 3 gives "SelectGoal.3". The second
// SetGoal is needed for the new look, since it is made after the profile has changed.
TEST_F(GoalWidgetsTest, AnOpenGoalShowsItsNotDoneLookAndItsIndexedAction) {
    GoalEntry* entry = MakeEntry();
    entry->SetGoal(3, goal.get());
    EXPECT_EQ(entry->button->clickActions, std::vector<std::string>{"SelectGoal.3"});
    EXPECT_TRUE(entry->button->get_Active());
    EXPECT_TRUE(entry->notDoneObject->get_activeSelf());
    profile.CompleteGoal(goal.get());
    entry->SetGoal(3, goal.get());
    EXPECT_FALSE(entry->button->get_Active());
    EXPECT_FALSE(entry->notDoneObject->get_activeSelf());
}

TEST_F(GoalWidgetsTest, TheCompletionOfAnOpenGoalHidesTheAnimationAndCallsBackAtOnce) {
    GoalEntry* entry = MakeEntry();
    entry->SetGoal(0, goal.get());
    int calls = 0;
    // No step follows, so the callback has to run inside StartCoroutine itself: an unfinished goal
    // has no animation to wait for.
    entry->StartCoroutine(entry->PlayCompletion(false, [&calls] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(entry->completionAnimation->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(entry->freshObject->get_activeSelf());
    EXPECT_FALSE(entry->doneObject->get_activeSelf());
}

TEST_F(GoalWidgetsTest, ACompletedGoalPlaysItsAnimationThenCallsBack) {
    GoalEntry* entry = MakeEntry();
    profile.CompleteGoal(goal.get());
    entry->SetGoal(0, goal.get());
    int calls = 0;
    entry->StartCoroutine(entry->PlayCompletion(false, [&calls] { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(entry->freshObject->get_activeSelf());
    EXPECT_TRUE(entry->doneObject->get_activeSelf());
    // 0.7 seconds leaves a margin beyond the 0.5 second clip; the count of 1 also shows that the
    // callback does not repeat.
    StepSeconds(0.7f);
    EXPECT_EQ(calls, 1);
}

// Counts how often its object comes up.
class EnableCounter : public engine::MonoBehaviour {
public:
    void OnEnable() override { ++enables; }
    int enables = 0;
};

TEST_F(GoalWidgetsTest, AnInstantCompletionStartsAtTheClipsEndWithoutTheFreshMark) {
    GoalEntry* entry = MakeEntry();
    profile.CompleteGoal(goal.get());
    entry->SetGoal(0, goal.get());
    // Both objects start in the opposite of the expected state, so the checks below can only pass
    // if PlayCompletion changes them.
    entry->freshObject->SetActive(true);
    entry->completionAnimation->get_gameObject()->SetActive(false);
    int calls = 0;
    entry->StartCoroutine(entry->PlayCompletion(true, [&calls] { ++calls; }));
    EXPECT_TRUE(entry->completionAnimation->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(entry->freshObject->get_activeSelf());
    EXPECT_TRUE(entry->doneObject->get_activeSelf());
    EXPECT_FALSE(entry->notDoneObject->get_activeSelf());
    engine::AnimationState* state = entry->completionAnimation->GetState(GoalEntry::CompletionClip);
    ASSERT_NE(state, nullptr);
    // A normalized time of 1 is the end of the clip, so the finished pose appears without being
    // played through.
    EXPECT_FLOAT_EQ(state->get_normalizedTime(), 1.0f);
    Step(2);
    EXPECT_EQ(calls, 1) << "the clip is over after one frame";
}

// OnEnable runs only when an object goes from inactive to active. The animation's object is
// already active here, so one more count proves it was switched off and on again. The null
// callback must be accepted too.
TEST_F(GoalWidgetsTest, AnAnnouncedCompletionHidesTheAnimationBeforeShowingItAgain) {
    GoalEntry* entry = MakeEntry();
    profile.CompleteGoal(goal.get());
    entry->SetGoal(0, goal.get());
    auto* counter = entry->completionAnimation->get_gameObject()->AddComponent<EnableCounter>();
    // Adding the counter to an active object may already have counted once, so the test compares
    // against this value and not against zero.
    const int before = counter->enables;
    entry->StartCoroutine(entry->PlayCompletion(false, nullptr));
    EXPECT_EQ(counter->enables, before + 1);
    EXPECT_TRUE(entry->completionAnimation->IsPlaying(GoalEntry::CompletionClip));
}

// The start size of 10 is taken from the widget, and the pulse moves towards 20. After 0.3 seconds
// the size must lie between the two, with width and height still equal.
TEST_F(GoalWidgetsTest, ThePulseGrowsItsWidgetAndWithoutOneIsLogged) {
    engine::GameObject* object = engine::GameObject::Create("Pulse");
    // Size and target are set before activation, because the pulse reads its start size from the
    // widget.
    object->SetActive(false);
    auto* widget = object->AddComponent<game::VromiWidget>();
    widget->set_Size({10.0f, 10.0f});
    auto* pulse = object->AddComponent<PulseWidget>();
    pulse->targetSize = 20.0f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(pulse->get_StartSize(), 10.0f);
    StepSeconds(0.3f);
    EXPECT_GT(widget->get_Size().x, 10.5f);
    EXPECT_LT(widget->get_Size().x, 20.0f);
    EXPECT_FLOAT_EQ(widget->get_Size().x, widget->get_Size().y);

    LogCapture log;
    engine::GameObject::Create("Bare")->AddComponent<PulseWidget>();
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no VromiWidget to pulse"));
}

}  // namespace
