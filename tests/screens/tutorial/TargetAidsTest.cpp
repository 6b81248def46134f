/*
 * Tests the step aids that steer the player's aim: two listeners acting on the rig's look, one
 * acting on the aim controller and the target's highlight, and a pulse that repeats the assist.
 * The tests call OnStepStarted and OnStepEnded directly, without a tutorial sequence around the
 * aid. No aid is handed a rig or an aim controller, so the tests create the rig, or register a
 * shooter in AppRoot, at the moment the aid should first find it. The fixture supplies one actor
 * outside the mission and one mission target, so picking the wrong actor shows up.
 */
#include <gtest/gtest.h>

#include <limits>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorEventTracker.h"
#include "actors/ActorSwitch.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "common/SentActions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "screens/tutorial/AimAssistPulse.h"
#include "screens/tutorial/TutorialStepListeners.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AnimalActor;

// A running mission that asks for k0 animals; the first live actor is kept
// out of the mission, the second is its target.
class TargetAidsTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        LoadMissions({{{"id", "three"}, {"targetId", "k0"}, {"targetCount", "3"}}});
        (void)StartMission("three");
        // Built before the target, so a finder that took the first built actor without asking for
        // the mission flag would return this one.
        other = Build("k1", "", true);
        target = Build("k0");
        // Off the origin, because a released look target is the zero vector.
        target->get_transform()->set_position(engine::Vector3(4.0f, 0.0f, 9.0f));
    }

    static game::ShooterRig* MakeRig() {
        engine::GameObject* object = engine::GameObject::Create("Rig");
        object->AddComponent<engine::Camera>();
        return object->AddComponent<game::ShooterRig>();
    }
    // The shooter reaches the listeners through AppRoot, whose instance must already exist here.
    static game::AimController* MakeShooter() {
        auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        return shooter->get_AimController();
    }

    AnimalActor* other = nullptr;
    AnimalActor* target = nullptr;
};

TEST_F(TargetAidsTest, TheLookListenerDrawsTheRigToTheFirstMissionTargetAndLetsGo) {
    ASSERT_FALSE(other->get_IsMissionTarget());
    ASSERT_TRUE(target->get_IsMissionTarget());
    EXPECT_EQ(game::MissionTargetLookListener::FindFirstMissionTarget(), target);
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::MissionTargetLookListener>();
    listener->OnStepStarted();  // no rig: nothing to draw
    game::ShooterRig* rig = MakeRig();
    listener->OnStepStarted();
    EXPECT_EQ(rig->get_LookTarget(), target->get_AimPoint());
    // The test sets no strength, so 0.5 is what the listener applies by itself.
    EXPECT_FLOAT_EQ(rig->get_LookStrength(), 0.5f);
    listener->OnStepEnded();
    EXPECT_EQ(rig->get_LookTarget(), engine::Vector3());
    EXPECT_FLOAT_EQ(rig->get_LookStrength(), 0.0f);

    // Without a mission target the start draws nothing; the end still lets go.
    engine::Object::DestroyImmediate(target->get_gameObject());
    // DestroyImmediate works within the call, so the finder must miss the target without a frame
    // in between.
    EXPECT_EQ(game::MissionTargetLookListener::FindFirstMissionTarget(), nullptr);
    // A hand-set marker: a start that drew the rig would leave 0.5, one that let go would leave 0,
    // and an untouched rig keeps 0.25.
    rig->SetLookTarget(engine::Vector3(1.0f, 2.0f, 3.0f), 0.25f);
    listener->OnStepStarted();
    EXPECT_FLOAT_EQ(rig->get_LookStrength(), 0.25f);
}

TEST_F(TargetAidsTest, TheLookSpeedListenerSetsBothRigMultipliers) {
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::RigLookSpeedListener>();
    EXPECT_FLOAT_EQ(listener->lookSpeedA, 1.0f);
    EXPECT_FLOAT_EQ(listener->lookSpeedB, 1.0f);
    // Two different values, neither of them the default 1, so swapped or skipped multipliers would
    // fail below.
    listener->lookSpeedA = 0.4f;
    listener->lookSpeedB = 2.5f;
    listener->OnStepStarted();  // no rig: nothing
    game::ShooterRig* rig = MakeRig();
    // The start without a rig left nothing pending: a rig made later still begins at 1.
    EXPECT_FLOAT_EQ(rig->get_LookSpeedA(), 1.0f);
    listener->OnStepStarted();
    EXPECT_FLOAT_EQ(rig->get_LookSpeedA(), 0.4f);
    EXPECT_FLOAT_EQ(rig->get_LookSpeedB(), 2.5f);
    listener->OnStepEnded();
    EXPECT_FLOAT_EQ(rig->get_LookSpeedA(), 0.4f) << "the end leaves them";
}

TEST_F(TargetAidsTest, TheAssistListenerAimsAtAndHighlightsTheFirstMissionTargetWhileShown) {
    game::AimController* aim = MakeShooter();
    ASSERT_NE(aim, nullptr);
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::MissionTargetAssistListener>();
    listener->OnStepStarted();
    EXPECT_EQ(listener->get_Target(), target);
    EXPECT_EQ(aim->get_AssistTarget(), target);
    EXPECT_TRUE(aim->get_AssistActive());
    EXPECT_FLOAT_EQ(aim->get_AssistTimer(), 0.0f);
    EXPECT_EQ(aim->get_AssistDistance(), std::numeric_limits<float>::max());
    EXPECT_TRUE(target->get_IsHighlighted());
    EXPECT_TRUE(target->get_IsHighlightEmphasised());
    EXPECT_FALSE(other->get_IsHighlighted());
    listener->OnStepEnded();
    EXPECT_FALSE(target->get_IsHighlighted());
    EXPECT_FALSE(target->get_IsHighlightEmphasised());

    // No mission target: nothing is picked.
    auto* idle = engine::GameObject::Create("Step")->AddComponent<game::MissionTargetAssistListener>();
    // Excluding the actor takes it out of the search while it stays alive. The second listener
    // never had a target, so its end must cope with null.
    target->set_ExcludeFromMission(true);
    idle->OnStepStarted();
    EXPECT_EQ(idle->get_Target(), nullptr);
    idle->OnStepEnded();
}

// The assist listener's target is the aim's auto-aim target: the view is
// turned onto it and the scope brought up, the player's zoom input held meanwhile.
TEST_F(TargetAidsTest, TheAssistListenerStartsTheAutoAimOntoItsTarget) {
    game::AimController* aim = MakeShooter();
    ASSERT_NE(aim, nullptr);
    ASSERT_TRUE(aim->get_InputEnabled());
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::MissionTargetAssistListener>();
    listener->OnStepStarted();
    EXPECT_TRUE(aim->get_AutoAimActive());
    // No frame has run since the start, so the auto-aim is still in its first phase, yet the input
    // is already held.
    EXPECT_EQ(aim->get_AutoAimPhase(), 0);
    EXPECT_FALSE(aim->get_InputEnabled());
    listener->OnStepEnded();
}

// Every interval the pulse helps the aim to the first actor whose switch is
// on; without one it only starts the interval again.
TEST_F(TargetAidsTest, TheAimAssistPulseAimsAtASwitchedOnActorEachIntervalAndKeepsTheTrackerRecording) {
    game::AimController* aim = MakeShooter();
    auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<game::ActorEventTracker>();
    auto* offSwitch = other->get_gameObject()->AddComponent<game::ActorSwitch>();
    auto* onSwitch = target->get_gameObject()->AddComponent<game::ActorSwitch>();
    Step();
    engine::GameObject* step = engine::GameObject::Create("Step");
    auto* pulse = step->AddComponent<game::AimAssistPulse>();
    // Set before the start, which loads the countdown from it.
    pulse->interval = 0.5f;
    pulse->OnStepStarted();
    EXPECT_FLOAT_EQ(pulse->get_Countdown(), 0.5f);
    Step();
    EXPECT_TRUE(pulse->get_TrackerHeld());
    EXPECT_TRUE(tracker->get_Recording());

    // No switch on: the interval runs out and starts again, no target.
    StepSeconds(0.6f);
    EXPECT_EQ(aim->get_AssistTarget(), nullptr);
    // 0.6 s outlasts the 0.5 s interval, so the countdown ran out once and was loaded again,
    // leaving roughly 0.4 s.
    EXPECT_GT(pulse->get_Countdown(), 0.0f);
    EXPECT_LE(pulse->get_Countdown(), 0.5f);

    offSwitch->set_IsOn(false);
    onSwitch->set_IsOn(true);
    // At most 0.5 s was left, so 0.6 s is certain to contain the next pulse.
    StepSeconds(0.6f);
    EXPECT_EQ(aim->get_AssistTarget(), target);

    // The restart action starts the interval anew; another action is not taken.
    EXPECT_TRUE(pulse->HandleAction(game::AimAssistPulse::kRestartAction, nullptr, {}));
    EXPECT_FLOAT_EQ(pulse->get_Countdown(), 0.5f);
    EXPECT_FALSE(pulse->HandleAction("SomethingElse", nullptr, {}));

    // Must exist before the end is called, as it counts the actions sent during its lifetime.
    SentActions sent;
    pulse->OnStepEnded();
    // -1 marks a stopped countdown, distinct from one that has just reached 0.
    EXPECT_FLOAT_EQ(pulse->get_Countdown(), -1.0f);
    EXPECT_EQ(sent.Count(game::AimAssistPulse::kEndAction), 1);
    // The tracker is let go when the object is disabled, so the step object is switched off as
    // well.
    step->SetActive(false);
    EXPECT_FALSE(tracker->get_Recording()) << "disabled: the tracker stops recording";
}

}  // namespace
