/*
 * Checks the tutorial's weapon conditions and step listeners against a working shooter, gun and
 * rig. The fixture raises the scoped gun and hands its shooter to the root, where the conditions
 * look it up. The tests then change one input at a time, such as the meter, a scene marker, the
 * rig or the aim state, and ask IsMet again. A rig is made only inside the tests that need one,
 * because its absence is a case of its own.
 */
#include "screens/tutorial/WeaponConditions.h"

#include <gtest/gtest.h>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "core/WeaponMeter.h"
#include "engine/GameObject.h"
#include "screens/MissionHudController.h"
#include "screens/RootObject.h"
#include "screens/tutorial/AimAbilityCondition.h"
#include "screens/tutorial/MissionConditions.h"
#include "screens/tutorial/TutorialStepListeners.h"
#include "screens/tutorial/SceneMarkers.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ScopeAbility.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponScope.h"

namespace {

using game::ScopeMeterLowCondition;

// The root with a shooter whose first gun has a scope with a meter and whose
// second gun has none; the scoped gun is current and has been raised.
// The tests run no frame, so the root's start-up does not begin.
class WeaponConditions : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        scoped = MakeScopedGun();
        plain = MakeGun(MakeRecord(MakeGunDefinition("bow", 3, 5, 20)));
        shooter = MakeShooter({scoped, plain});
        Step(1);
        // The gun gets a full second of frames to carry out the raise. The first test asserts that
        // this leaves it in Ready, which the low-meter hint and the rig event condition both rely
        // on.
        scoped->get_Controller()->RequestAction(game::WeaponAction::Raise);
        StepSeconds(1.0f);
        // No frame runs after the root wakes: its start-up would load the first scene.
        root = CreateRootObject();
        // From here on AppRoot::FindShooter returns this shooter; clearing it on the root is how a
        // test simulates a scene without one.
        root->set_Shooter(shooter);
    }
    // Gives null for a gun without a scope, so the first test can stop at its assertion instead of
    // crashing on the lookup.
    [[nodiscard]] game::WeaponMeter* Meter() const {
        return scoped->get_Scope() != nullptr ? scoped->get_Scope()->get_Meter() : nullptr;
    }

    // Plain pointers for the tests to use; this class deletes none of them.
    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
    game::RangedWeapon* scoped = nullptr;
    game::RangedWeapon* plain = nullptr;
};

TEST_F(WeaponConditions, TheLowMeterHintWaitsForAReadyGunAndTheMilestone) {
    ASSERT_NE(Meter(), nullptr);
    ASSERT_EQ(scoped->get_Controller()->get_CurrentState(), static_cast<int>(game::WeaponStateId::Ready));
    auto* present = engine::GameObject::Create("Hint")->AddComponent<game::ScopeMeterPresentCondition>();
    auto* low = engine::GameObject::Create("Hint")->AddComponent<ScopeMeterLowCondition>();
    ASSERT_EQ(game::AppRoot::FindShooter(), shooter);
    ASSERT_EQ(shooter->get_CurrentWeapon(), scoped);
    EXPECT_TRUE(present->IsMet());
    EXPECT_FALSE(low->IsMet()) << "a full meter";
    // Low and running are two separate demands. The empty meter alone leaves the hint off, and
    // only set_Active(true) on top of it turns the hint on.
    Meter()->Empty();
    EXPECT_FALSE(low->IsMet()) << "an empty meter that does not run";
    Meter()->set_Active(true);
    EXPECT_TRUE(low->IsMet());

    auto* events = engine::GameObject::Create("Events")->AddComponent<game::SceneEventMarker>();
    // The event matters only together with a milestone marker. With no marker the hint stays on,
    // with an unreached marker it goes off, and with a reached one it comes back.
    game::SceneEventMarker::MarkHappened();
    EXPECT_TRUE(low->IsMet()) << "no milestone marker in the scene";
    auto* milestone = engine::GameObject::Create("Milestone")->AddComponent<game::ProfileMilestoneMarker>();
    EXPECT_FALSE(low->IsMet()) << "the scripted event came before the milestone";
    milestone->MarkReached();
    EXPECT_TRUE(low->IsMet());
    (void)events;

    game::ShooterRig* rig = MakeRig();
    EXPECT_TRUE(low->IsMet()) << "a rig without an added component";
    // Any component the rig already carries will do here, since the condition only cares that the
    // slot is filled. The slot is cleared again below so that the last check depends on the reload
    // alone.
    rig->set_AddedComponent(rig->get_gameObject()->GetComponent<engine::Camera>());
    EXPECT_FALSE(low->IsMet()) << "the rig holds its added component";
    rig->set_AddedComponent(nullptr);

    // No frame runs between the request and the check, so the waiting request itself must be
    // enough to withhold the hint.
    scoped->get_Controller()->RequestAction(game::WeaponAction::Reload);
    EXPECT_FALSE(low->IsMet()) << "an action waits for the gun";
}

TEST_F(WeaponConditions, AbilityMasksMatchWhenEveryBitIsHeld) {
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::AimAbilityMatchCondition>();
    // The mask is 10, two separate bits. The shooter holds neither, so the mask test yields false:
    // that misses expected = true and meets expected = false.
    condition->abilityMask = 2 | 8;
    condition->expected = true;
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(condition->IsMet());
    condition->expected = false;
    EXPECT_TRUE(condition->IsMet());
}

TEST_F(WeaponConditions, TheRigEventLatchesWhileEnabledOnly) {
    engine::GameObject* object = engine::GameObject::Create("Hint");
    auto* condition = object->AddComponent<game::EventFlagCondition>();
    game::EventScheduler* scheduler = game::EventScheduler::get_Instance();
    ASSERT_NE(scheduler, nullptr);
    scheduler->BroadcastNamedEvent("SomethingElse");
    EXPECT_FALSE(condition->get_Received());
    // Deactivating the object takes the condition off the scheduler. The next broadcast carries
    // the right name, so only the missing registration can keep the flag down.
    object->SetActive(false);
    scheduler->BroadcastNamedEvent(game::EventFlagCondition::kRigEventName);
    EXPECT_FALSE(condition->get_Received()) << "unregistered while disabled";
    object->SetActive(true);
    scheduler->BroadcastNamedEvent(game::EventFlagCondition::kRigEventName);
    EXPECT_TRUE(condition->get_Received());
    EXPECT_TRUE(condition->IsMet()) << "the scoped gun stands ready";
    // The received flag stays set from here on. IsMet also looks at the rig as it is now, so the
    // answer can change without another event.
    game::ShooterRig* rig = MakeRig();
    EXPECT_TRUE(condition->IsMet()) << "a rig at rest";
    rig->set_Flag(true);
    EXPECT_FALSE(condition->IsMet()) << "the rig's special aim is on";
    // The flag is lowered first, so the refusal that follows can come only from the added
    // component.
    rig->set_Flag(false);
    rig->set_AddedComponent(rig->get_gameObject()->GetComponent<engine::Camera>());
    EXPECT_FALSE(condition->IsMet()) << "the rig holds its added component";
}

TEST_F(WeaponConditions, AnEmptyScopeAbilityTryLatchesTheRigEvent) {
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::EventFlagCondition>();
    auto* ability = engine::GameObject::Create("Ability")->AddComponent<game::ScopeAbility>();
    // The first argument gives the ability a single use, so the second try after the focus ends is
    // already an empty one.
    ability->Setup(1, 2.0f);
    game::ShooterRig* rig = MakeRig();
    ASSERT_TRUE(ability->TryUse()) << "the one use starts the focus";
    EXPECT_FALSE(ability->TryUse()) << "the focus runs";
    EXPECT_FALSE(condition->get_Received()) << "no empty try while the focus runs";
    // Ends the focus directly, without running frames. Three tries are told apart: the first
    // spends the use, the second is refused but not counted while the focus runs, and the third
    // finds nothing left, raises the empty count to 1 and sends the rig event.
    rig->StopFocus();
    EXPECT_FALSE(ability->TryUse());
    ASSERT_EQ(ability->get_EmptyCount(), 1);
    EXPECT_TRUE(condition->get_Received());
    EXPECT_TRUE(condition->IsMet());
}

TEST_F(WeaponConditions, AnAbilityStepPassesOnceEveryBitOfItsMaskIsHeld) {
    auto* condition = engine::GameObject::Create("Step")->AddComponent<game::AimAbilityCondition>();
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    condition->abilityMask = 2 | 8;
    EXPECT_FALSE(condition->IsMet());
    // Holding 2 gives 2 of the wanted 10, which is not enough; adding 8 completes the mask. A test
    // for any shared bit would already pass here.
    aim->ActivateAbility(2);
    EXPECT_FALSE(condition->IsMet()) << "one bit of two";
    aim->ActivateAbility(8);
    EXPECT_TRUE(condition->IsMet());
    // The aim controller still holds both bits, but the condition reaches it through the root and
    // so no longer finds it.
    root->set_Shooter(nullptr);
    EXPECT_FALSE(condition->IsMet()) << "no shooter";
}

TEST_F(WeaponConditions, TheAimLockHoldsWhileTheStepShows) {
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::AimLockListener>();
    listener->OnStepStarted();  // no rig: nothing to lock
    game::ShooterRig* rig = MakeRig();
    // The start without a rig is not remembered: a rig made afterwards begins unlocked, and the
    // step has to start again to lock it.
    EXPECT_FALSE(rig->get_AimLocked());
    listener->OnStepStarted();
    EXPECT_TRUE(rig->get_AimLocked());
    listener->OnStepEnded();
    EXPECT_FALSE(rig->get_AimLocked());
}

TEST_F(WeaponConditions, TheHudIsIdleWhileTheAimNeitherScopesNorSwitchesGuns) {
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::HudIdleCondition>();
    EXPECT_FALSE(condition->IsMet()) << "no HUD";
    engine::GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    EXPECT_TRUE(condition->IsMet());
    MakeRig();
    // The shooter was built in SetUp, before this rig existed, so it must look for the rig again
    // before the aim states are changed.
    shooter->ReacquireRig();  // scoping runs on the rig
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    for (const int busy : {2, 4}) {
        aim->get_AimMachine().ChangeState(busy);
        EXPECT_FALSE(condition->IsMet()) << "aim state " << busy;
    }
    // Leaving the busy states is enough to make the condition hold again; nothing from them
    // lingers.
    aim->get_AimMachine().ChangeState(1);
    EXPECT_TRUE(condition->IsMet());
}

// The aim takes an assist target only while it neither scopes in nor switches guns.
TEST_F(WeaponConditions, AnAssistTargetIsTakenOnlyWhileTheAimIsNotBusy) {
    MakeRig();
    shooter->ReacquireRig();
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    auto* actor = engine::GameObject::Create("Deer")->AddComponent<game::AnimalActor>();
    for (const int busy : {2, 4}) {
        aim->get_AimMachine().ChangeState(busy);
        // A target offered in a busy state is dropped, not stored for later: the getter still
        // gives null. That is why the same actor is offered a second time once the aim is in state
        // 1.
        aim->SetAssistTarget(actor);
        EXPECT_EQ(aim->get_AssistTarget(), nullptr) << "aim state " << busy;
        EXPECT_FALSE(aim->get_AssistActive());
    }
    aim->get_AimMachine().ChangeState(1);
    aim->SetAssistTarget(actor);
    EXPECT_EQ(aim->get_AssistTarget(), actor);
    EXPECT_TRUE(aim->get_AssistActive());
}

}  // namespace
