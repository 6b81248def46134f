/*
 * Tests targets that pop up and down: when they rise, how they wait for a turn from
 * TargetActivationDirector, how long they stay up, and what a kill does to them. SetUp makes a
 * director and two health records with fixed times, and PopUp builds a started target from one of
 * them. From there the tests step time or call SwitchOn, GoUp or TakeHit, then read phase,
 * direction and animator state. The final tests add a mission with activation settings and a HUD
 * whose trigger reports kills.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/PopUpActor.h"
#include "actors/ShotHitRecord.h"
#include "engine/Animator.h"
#include "engine/RuntimeAnimatorController.h"
#include "missions/TargetActivationDirector.h"
#include "screens/MissionHudController.h"
#include "screens/UiTrigger.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::PopUpActor;
using game::TargetActivationDirector;

// No transitions are listed, so a change of state comes from code and not from the animator
// itself. The state names have to agree with the constants in PopUpActor, because StateNow
// compares hashes of names.
constexpr const char* kController = R"({
  "parameters": [{"name": "Knock", "type": "Trigger"}],
  "defaultState": "Down",
  "states": [
    {"name": "Down", "tag": "Down", "length": 1, "loop": true},
    {"name": "Up", "tag": "Up", "length": 1, "loop": true},
    {"name": "Death", "length": 1},
    {"name": "DeathHead", "length": 1}
  ]
})";

// Kind-7 actors with a cover animator, timed by health records that come up
// at once (up 1 s, down 1 s) or never on their own, in a scene with an activation director.
class PopUpActorTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        controller = engine::RuntimeAnimatorController::Parse(kController, "Cover");
        game::ActorHealthDefinition eager{"eager", 10};
        eager.upChance = 1.0f;
        // Equal minimum and maximum take the chance out of the timing, so the tests can step to
        // exact moments.
        eager.upTimeMin = eager.upTimeMax = 1.0f;
        eager.downTimeMin = eager.downTimeMax = 1.0f;
        game::ActorRecords::AddActorHealth(eager);
        // Starts as a copy, so it shares the health and times of the first record. A chance of 0
        // leaves rising to an explicit call, and comesBack lets the target return after a death.
        game::ActorHealthDefinition returning = eager;
        returning.set_Id("returning");
        returning.upChance = 0.0f;
        returning.comesBack = true;
        game::ActorRecords::AddActorHealth(returning);
        running = StartMission("none");
        GameObject* scene = GameObject::Create("Director");
        director = scene->AddComponent<TargetActivationDirector>();
    }

    // A pop-up, switched on or not before its start, started.
    PopUpActor* PopUp(const std::string& record, bool on) {
        GameObject* object = GameObject::Create("Target");
        // The animator gets a plain pointer, and the fixture's unique_ptr keeps the controller
        // alive. It is set before the actor is built on the same object.
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        AnimalActor* actor = Build("k7", record, false, object);
        actor->set_Health(10.0f);
        // Nothing here adds this component; building an actor of kind 7 on the object brings it
        // along.
        auto* popUp = object->GetComponent<PopUpActor>();
        // Set before the step, because the target starts during that step and has to find the
        // switch in its final position.
        popUp->set_IsOn(on);
        Step();
        return popUp;
    }

    static int StateNow(const PopUpActor& popUp) {
        const engine::Animator* animator = popUp.get_Actor()->get_Animator();
        // During a blend the current state is still the old one. A non-zero hash for the next
        // state means a blend is running, and its goal is reported instead.
        const engine::AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
        return next.get_shortNameHash() != 0 ? next.get_shortNameHash()
                                             : animator->GetCurrentAnimatorStateInfo(0).get_shortNameHash();
    }

    std::unique_ptr<engine::RuntimeAnimatorController> controller;
    RunningMission running;
    TargetActivationDirector* director = nullptr;
};

TEST_F(PopUpActorTest, ACertainUpChanceComesUpWhenOnAndAsksForATurnWhenOff) {
    PopUpActor* on = PopUp("eager", true);
    // The first step, inside PopUp, was spent on starting; this one lets the target act on its
    // chance.
    Step();
    EXPECT_EQ(on->get_Direction(), 1);
    EXPECT_NE(on->get_Phase(), PopUpActor::kDown);
    EXPECT_EQ(StateNow(*on), engine::Animator::StringToHash(PopUpActor::kUpState));
    PopUpActor* off = PopUp("eager", false);
    Step();
    EXPECT_EQ(off->get_Phase(), PopUpActor::kDown);
    // The chance is certain here too, but a target that is off does not rise by itself: it queues
    // with the director and stays down.
    EXPECT_EQ(director->get_WaitingCount(), 1u);
    // Its turn switches it on; the first target released starts after the director's delay.
    director->Release(off->get_Actor());
    EXPECT_TRUE(off->get_IsOn());
    EXPECT_FLOAT_EQ(off->get_PendingUpTime(), TargetActivationDirector::kFirstReleaseDelay);
}

TEST_F(PopUpActorTest, SwitchingOnATargetAlreadyUpOnlyKeepsTheDelay) {
    PopUpActor* popUp = PopUp("eager", true);
    // Long enough to be fully up and well short of the 1 s up time, so the timer read next is
    // still running.
    StepSeconds(0.3f);
    ASSERT_EQ(popUp->get_Phase(), PopUpActor::kUp);
    const float left = popUp->get_Timer().get_Remaining();
    popUp->SwitchOn(3.0f);
    EXPECT_FLOAT_EQ(popUp->get_UpDelay(), 3.0f);
    EXPECT_EQ(popUp->get_Phase(), PopUpActor::kUp);
    EXPECT_FLOAT_EQ(popUp->get_PendingUpTime(), 0.0f);
    // The timer goes on from where it was: the call neither restarts the up time nor queues
    // another rise, it just stores the delay.
    EXPECT_FLOAT_EQ(popUp->get_Timer().get_Remaining(), left);
}

TEST_F(PopUpActorTest, ADelayedSwitchOnComesUpAfterTheDelay) {
    // This record has an up chance of 0, so any rise must come from SwitchOn.
    PopUpActor* popUp = PopUp("returning", false);
    popUp->SwitchOn(3.0f);
    StepSeconds(2.9f);
    EXPECT_EQ(popUp->get_Phase(), PopUpActor::kDown);
    EXPECT_TRUE(popUp->get_Actor()->get_IsInvulnerable());
    // 2.9 s was still too early and 2.9 + 0.2 = 3.1 s is past the delay of 3, which pins the rise
    // between the two.
    StepSeconds(0.2f);
    EXPECT_EQ(popUp->get_Direction(), 1);
    EXPECT_FALSE(popUp->get_Actor()->get_IsInvulnerable());  // moving up: hittable
}

TEST_F(PopUpActorTest, WithoutTheDirectorAPopUpNeverMoves) {
    // Removed before the target is built. Even a target that is on and has a certain chance then
    // stays down.
    engine::Object::DestroyImmediate(director->get_gameObject());
    PopUpActor* popUp = PopUp("eager", true);
    StepSeconds(2.0f);
    EXPECT_EQ(popUp->get_Phase(), PopUpActor::kDown);
    EXPECT_EQ(popUp->get_Direction(), 0);
}

TEST_F(PopUpActorTest, AnUpTargetGoesDownAfterItsUpTimeAndEndsItsTurn) {
    PopUpActor* popUp = PopUp("eager", true);
    director->set_IntroActive(true);
    StepSeconds(0.5f);
    ASSERT_EQ(popUp->get_Phase(), PopUpActor::kUp);
    // 0.5 + 1.0 = 1.5 s in total, which is past the rise and the 1 s up time.
    StepSeconds(1.0f);
    EXPECT_EQ(popUp->get_Direction(), 0);
    // Going down ends the turn by switching the target off, so it needs a new turn to rise again.
    EXPECT_FALSE(popUp->get_IsOn());
}

TEST_F(PopUpActorTest, TheDeathStateFollowsTheKillCodeAndAReturningTargetComesBackRestored) {
    struct Case {
        int code;
        const char* state;
    };
    // Both rounds hit the zone "Body" and differ only in the kill code, so the head death state is
    // chosen by the code and not by the zone.
    for (const Case& c : {Case{2, PopUpActor::kHeadDeathState}, Case{0, PopUpActor::kDeathState}}) {
        PopUpActor* popUp = PopUp("returning", true);
        AnimalActor* actor = popUp->get_Actor();
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        record->info.killCode = c.code;
        record->killed = true;
        // The record is filled in by hand as a finished kill; TakeHit is given the outcome and the
        // test computes no damage.
        record->healthAfter = 0.0f;
        record->zoneHits.push_back(game::ShotHitRecord::FromRayHit({}, "Body"));
        actor->TakeHit(record);
        EXPECT_EQ(StateNow(*popUp), engine::Animator::StringToHash(c.state)) << c.code;
        EXPECT_FALSE(popUp->get_IsOn());
        // The kill only notes that health is owed; the restoring itself happens in GoUp, as the
        // checks after it show.
        EXPECT_TRUE(popUp->get_RestoreOnUp());
        popUp->GoUp();
        EXPECT_FALSE(actor->get_IsDead());
        EXPECT_FLOAT_EQ(actor->get_Health(), actor->get_MaxHealth());
    }
}

TEST_F(PopUpActorTest, AMissionsActivationSettingsKeepTheDirectorOnToReleaseAWaitingTarget) {
    WriteActorIndex(*assets, {"Missions"});
    assets->WriteResource("GameData/Missions",
                          DataAssetDocument("MissionDefinition",
                                            {{{"id", "range"},
                                              {"activationSettings",
                                               "<maxActive>1</maxActive><initialCount>0</initialCount>"
                                               "<rate>0.2</rate>"}}}));
    // The reload has to follow the writes, and the mission has to be loaded before the session is
    // pointed at its id.
    ReloadDatabase();
    running.session->set_CurrentMissionId("range");
    // The target is off and queues as in the first test, but here nobody calls Release: the
    // director takes it from waiting to active within the next step.
    PopUpActor* popUp = PopUp("eager", false);
    Step();
    EXPECT_TRUE(director->get_enabled());
    EXPECT_TRUE(director->IsActiveAndRunning());
    EXPECT_EQ(director->get_WaitingCount(), 0u);
    EXPECT_EQ(director->get_ActiveCount(), 1);
    EXPECT_TRUE(popUp->get_IsOn());
}

// Every action the dispatch sees, with the name of its sender.
class ActionWatch : public game::IVromiActionHandler {
public:
    // Notes the action and returns false whatever it is. A missing sender is written as "none" so
    // that it still leaves an entry.
    bool HandleAction(const std::string& action, GameObject* sender, const std::any&) override {
        seen.push_back(action + " from " + (sender != nullptr ? sender->get_name() : std::string("none")));
        return false;
    }
    std::vector<std::string> seen;
};

// Keeps a watch among the dispatch's filters for its scope.
struct WatchScope {
    // The dispatch is given the address of the watch, so the watch has to outlive this scope.
    // Removing it in the destructor also covers a test that returns early.
    explicit WatchScope(ActionWatch& watch) : watch(watch) { game::VromiActionDispatch::AddFilter(&watch); }
    ~WatchScope() { game::VromiActionDispatch::RemoveFilter(&watch); }
    ActionWatch& watch;
};

TEST_F(PopUpActorTest, AKillFiresTheUiTriggerUnderTheMissionHud) {
    const auto kill = [](PopUpActor* popUp) {
        AnimalActor* actor = popUp->get_Actor();
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        record->killed = true;
        record->healthAfter = 0.0f;
        record->zoneHits.push_back(game::ShotHitRecord::FromRayHit({}, "Body"));
        actor->TakeHit(record);
    };
    ActionWatch watch;
    // Declared after the watch and therefore destroyed before it, so the filter is gone while the
    // watch still exists.
    const WatchScope scope(watch);
    // Without the HUD nothing is sent.
    kill(PopUp("eager", true));
    // The kill itself went through as usual; without a HUD there is just no trigger to fire.
    EXPECT_TRUE(watch.seen.empty());

    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<game::MissionHudController>();
    GameObject* child = GameObject::Create("TargetDownTrigger");
    child->get_transform()->SetParent(hud->get_transform(), false);
    child->AddComponent<game::UiTrigger>()->actionName = "TargetDown";
    kill(PopUp("eager", true));
    // Comparing the whole list shows that the second kill sent exactly one action, with the
    // trigger's own object as its sender, and that nothing else was dispatched.
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"TargetDown from TargetDownTrigger"}));
}

}  // namespace
