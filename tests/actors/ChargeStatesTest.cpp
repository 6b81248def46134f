#include <gtest/gtest.h>

#include <functional>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorStates.h"
#include "actors/ChargeStates.h"
#include "engine/Camera.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;
using game::AttackState;

// Kind-1 chargers ("charge": a wind-up of 0.5 s and a start delay of 0.2 s)
// before a rig at the origin and the root's shooter with its aim controller.
class ChargeStatesTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        game::SpawnBehaviourDefinition charge;
        charge.id = "charge";
        charge.windUpTime = 0.5f;
        charge.attackDelay = 0.2f;
        game::ActorRecords::AddSpawnBehaviour(charge);
        running = StartMission("none");
        GameObject* rigObject = GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rigObject->AddComponent<game::ShooterRig>();
        shooter = GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        shooter->Setup({});
        game::AppRoot::get_Instance()->set_Shooter(shooter);
    }

    void TearDown() override {
        ActorDatabaseFixture::TearDown();
        AttackState::ResetActiveAttackers();
    }

    AnimalActor* Charger(const Vector3& at) {
        GameObject* object = GameObject::Create("Boar");
        object->get_transform()->set_position(at);
        AnimalActor* actor = Build("k1", "charge", false, object);
        Step();
        return actor;
    }

    static AttackState* Charge(AnimalActor* actor) { return dynamic_cast<AttackState*>(actor->get_CurrentState()); }

    RunningMission running;
    game::PlayerShooter* shooter = nullptr;
};

// Two wind-ups end in the same frame: the first charge to update engages, the
// other waits in its first phase until the first leaves its state.
TEST_F(ChargeStatesTest, OfTwoChargesOnlyOneEngagesUntilItEnds) {
    AnimalActor* first = Charger(Vector3(0, 0, 20));
    AnimalActor* second = Charger(Vector3(5, 0, 20));
    first->ChangeState(3);
    second->ChangeState(3);
    StepSeconds(0.55f);
    ASSERT_NE(Charge(first), nullptr);
    ASSERT_NE(Charge(second), nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(Charge(first)->get_Phase(), 1);
    EXPECT_TRUE(Charge(first)->get_IsEngaged());
    EXPECT_EQ(Charge(second)->get_Phase(), 0);
    EXPECT_EQ(AttackState::get_ActiveAttackers(), 1);
    EXPECT_FALSE(shooter->get_AimController()->manualAimEnabled);

    first->ChangeState(5);  // shot dead
    EXPECT_EQ(AttackState::get_ActiveAttackers(), 0);
    EXPECT_TRUE(shooter->get_AimController()->manualAimEnabled);
    Step();
    EXPECT_EQ(Charge(second)->get_Phase(), 1);
    EXPECT_EQ(AttackState::get_ActiveAttackers(), 1);
}

// An engaged charge is the sequence that takes over the player's aim: the
// shooter counts it as scripted aim (it may fire without a gun of its own,
// slow motion stays off and no auto-aim starts) until the charge leaves.
TEST_F(ChargeStatesTest, AnEngagedChargeIsTheScriptedAimOfTheShooter) {
    AnimalActor* actor = Charger(Vector3(0, 0, 20));
    AnimalActor* other = Charger(Vector3(5, 0, 20));
    EXPECT_FALSE(game::PlayerShooter::IsScriptedAimActive());
    EXPECT_FALSE(shooter->get_CanFire()) << "no gun and no charge";
    actor->ChangeState(6);
    StepSeconds(0.3f);
    ASSERT_EQ(Charge(actor)->get_Phase(), 1);
    EXPECT_TRUE(game::PlayerShooter::IsScriptedAimActive());
    EXPECT_TRUE(shooter->get_CanFire());
    EXPECT_TRUE(game::PlayerShooter::IsEffectBlocked());
    game::AimController* aim = shooter->get_AimController();
    aim->StartAutoAim(other);
    EXPECT_FALSE(aim->get_AutoAimActive());

    actor->ChangeState(5);  // shot dead
    EXPECT_FALSE(game::PlayerShooter::IsScriptedAimActive());
    EXPECT_FALSE(shooter->get_CanFire());
    EXPECT_FALSE(game::PlayerShooter::IsEffectBlocked());
    aim->StartAutoAim(other);
    EXPECT_TRUE(aim->get_AutoAimActive());
}

// A paused mission and a cinematic shot on the rig each stop the charge's
// timers; once it is over the start delay runs on.
TEST_F(ChargeStatesTest, WhileTheMissionIsPausedOrACinematicShotRunsTheChargeTimersStandStill) {
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    GameObject* shot = GameObject::Create("Shot");
    const struct {
        const char* name;
        std::function<void(bool)> hold;
    } cases[] = {
        {"paused", [&](bool on) { running.session->set_IsPaused(on); }},
        {"cinematic shot", [&](bool on) { rig->set_AddedComponent(on ? shot->get_transform() : nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalActor* actor = Charger(Vector3(0, 0, 20));
        actor->ChangeState(6);
        c.hold(true);
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(Charge(actor)->get_Timer(), 0.2f);
        EXPECT_EQ(Charge(actor)->get_Phase(), 0);
        c.hold(false);
        StepSeconds(0.3f);
        EXPECT_EQ(Charge(actor)->get_Phase(), 1);
        actor->ChangeState(5);
        EXPECT_EQ(AttackState::get_ActiveAttackers(), 0);
    }
}

TEST_F(ChargeStatesTest, AnEffectNeedsTheMountChild) {
    AnimalActor* actor = Charger(Vector3(0, 0, 20));
    EXPECT_EQ(game::AttackWindUpState::AttachEffectAt(actor->get_transform(),
                                                      game::AttackWindUpState::kWindUpEffectPath),
              nullptr);
    EXPECT_EQ(game::AttackWindUpState::AttachEffectAt(nullptr, game::AttackWindUpState::kWindUpEffectPath), nullptr);
}

}  // namespace

namespace {

TEST_F(ChargeStatesTest, WithoutABehaviourRecordTheWindUpHoldsAndNeverCharges) {
    GameObject* object = GameObject::Create("Deer");
    AnimalActor* actor = Build("k1", "", false, object);
    Step();
    actor->ChangeState(3);
    StepSeconds(3.0f);
    EXPECT_EQ(actor->get_CurrentStateId(), 3);
    EXPECT_EQ(AttackState::get_ActiveAttackers(), 0);
    EXPECT_FALSE(running.session->get_IsEnded());
}

}  // namespace
