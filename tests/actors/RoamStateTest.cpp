/*
 * Drives actors frame by frame on the sample level's navigation mesh and watches which state slot
 * they are in. Slot 2 is roaming, a stand and a walk in turn; slot 1 is the waiting of kind-3
 * actors; events such as shots, alarms and hits lead on to slot 3 or 4. Roamer registers a
 * behaviour, builds the actor and runs one frame, so timers read afterwards have already lost a
 * little. Most durations are drawn from a range, so the tests check bounds and not exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>

#include "actors/SampleLevelFixture.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/RoamState.h"
#include "actors/WaitingState.h"
#include "core/StateNameValueArgs.h"
#include "engine/Animator.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshBuilder.h"
#include "engine/RuntimeAnimatorController.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

namespace {

using engine::NavMesh;
using engine::Vector3;
using game::AnimalActor;
using game::RoamState;
using game::RoamSubState;

// Distance on the ground plane. Height is ignored, so a body riding a little above the mesh does
// not count as away from its point: (3, 7, 4) is 5 from the origin.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Actors with the shipped deer controller on the sample level's mesh, clear of
// its wall, roaming by a behaviour of the given idle time and route reach.
class RoamStateTest : public SampleLevelFixture {
protected:
    // The counter gives each behaviour its own id (roam_1, roam_2 and so on), so two actors in one
    // test do not share a record. Setting both radius bounds to the reach takes chance out of the
    // route's length. Position and animator controller are set before Build, and the closing Step
    // is what makes the state readable by the caller.
    AnimalActor* Roamer(const std::string& id, float idleTime, float reach, const Vector3& at = Vector3(-10, 0, -10)) {
        game::SpawnBehaviourDefinition behaviour;
        behaviour.id = "roam_" + std::to_string(++behaviours);
        behaviour.idleTime = idleTime;
        behaviour.roamRadiusMin = behaviour.roamRadiusMax = reach;
        behaviour.alertTime = 30.0f;  // an alerted actor stays in slot 3
        game::ActorRecords::AddSpawnBehaviour(behaviour);
        engine::GameObject* object = engine::GameObject::Create(id);
        object->get_transform()->set_position(at);
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        AnimalActor* actor = Build(id, behaviour.id, false, object);
        Step();
        return actor;
    }
    // Null as soon as the actor is in a different kind of state, so use it only while the actor is
    // roaming.
    static RoamState* Roam(const AnimalActor* actor) { return dynamic_cast<RoamState*>(actor->get_CurrentState()); }

    int behaviours = 0;
};

TEST_F(RoamStateTest, ARoamerWalksOutToItsRoutesFarPointAndBackHome) {
    AnimalActor* actor = Roamer("k0", 0.5f, 4.0f);
    RoamState* roam = Roam(actor);
    ASSERT_NE(roam, nullptr);
    ASSERT_EQ(roam->get_Route().size(), 2u);
    const Vector3 home = roam->get_Home();
    const Vector3 far = roam->get_Route()[1];
    float farthest = 0.0f;
    bool backHome = false;
    for (int i = 0; i < 1200 && !backHome; ++i) {
        Step();
        const float out = Flat(actor->get_Position(), home);
        farthest = std::max(farthest, out);
        // Home counts only after the outward leg: the farthest distance so far must come within
        // 1.2 of the far point's, and the actor must then be less than 1 from home. With a far
        // point 4 units out, that means having been beyond 2.8. The test for more than 0 keeps a
        // very short route from passing before the actor has moved.
        backHome = farthest > 0.0f && Flat(far, home) - farthest < 1.2f && out < 1.0f;
    }
    EXPECT_GT(farthest, Flat(far, home) - 1.2f) << "it reached the far point";
    EXPECT_TRUE(backHome) << "and came home again";
    EXPECT_EQ(actor->get_CurrentStateId(), 2);
}

TEST_F(RoamStateTest, KindOneActorsAndOnePointRoutesNeverWalk) {
    // Two separate reasons not to walk: k1 has a real reach but is the wrong kind, while k0 is the
    // walking kind with a reach of 0, which leaves its route with a single point.
    for (const auto& [id, reach] : {std::pair<std::string, float>{"k1", 4.0f}, {"k0", 0.0f}}) {
        SCOPED_TRACE(id);
        AnimalActor* actor = Roamer(id, 0.2f, reach, Vector3(-12, 0, 8));
        const Vector3 start = actor->get_Position();
        bool walked = false;
        for (int i = 0; i < 600; ++i) {
            Step();
            walked = walked || Roam(actor)->get_SubState() == RoamSubState::Walk;
        }
        EXPECT_FALSE(walked);
        EXPECT_LT(Flat(actor->get_Position(), start), 0.3f);
        // Both cases place their actor at the same spot, so the first one has to be gone before
        // the second is built.
        ClearScene();
    }
}

TEST_F(RoamStateTest, TheFirstStandLastsTheIdleTimeScaledOnceTheIdlePoseIsReached) {
    AnimalActor* actor = Roamer("k0", 10.0f, 4.0f);
    const float stand = Roam(actor)->get_StandTimer();
    // The idle time is scaled by 0.7 to 1.4, so 10 s gives 7 to 14; the 0.05 allows for the time
    // Roamer has already stepped. Five seconds later even the shortest stand is still running.
    EXPECT_GE(stand, 7.0f - 0.05f);
    EXPECT_LE(stand, 14.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(Roam(actor)->get_SubState(), RoamSubState::Stand);
}

TEST_F(RoamStateTest, DisturbancesStartOneAlertDelayThenTheAlertSlot) {
    // An idle time of 30 s means a stand of at least 21 s, so no walk begins while the delay is
    // being measured.
    AnimalActor* actor = Roamer("k0", 30.0f, 4.0f);
    RoamState* roam = Roam(actor);
    actor->SendEvent(game::kShotFiredEvent, {std::any(game::StateNameValueArgs(game::ActorState::kShotValueName, 1.0f))});
    EXPECT_EQ(roam->get_AlertDelay(), 0.0f) << "a shot with a value above 0 is not heard";
    actor->SendEvent(game::kAlarmEvent, {});
    const float delay = roam->get_AlertDelay();
    EXPECT_GT(delay, 0.0f);
    EXPECT_LE(delay, 3.0f);
    actor->SendEvent(game::kAlarmEvent, {});
    EXPECT_EQ(roam->get_AlertDelay(), delay) << "a second alarm does not restart the delay";
    // The extra tenth of a second carries the steps past the end of the delay, where the change to
    // slot 3 happens.
    StepSeconds(delay + 0.1f);
    EXPECT_EQ(actor->get_CurrentStateId(), 3);
}

TEST_F(RoamStateTest, AnotherActorsDeathInSightAlertsAfterTheHerdReaction) {
    AnimalActor* watcher = Roamer("k0", 30.0f, 4.0f, Vector3(-10, 0, -10));
    AnimalActor* fallen = Roamer("k0", 30.0f, 4.0f, Vector3(-10, 0, -6));  // near: always seen
    // The event carries the fallen actor as an AnimalActor pointer inside the std::any. The last
    // part of this test sends an int instead, which has to be ignored without starting a delay.
    watcher->SendEvent(game::kOtherDiedEvent, {std::any(fallen)});
    const float delay = Roam(watcher)->get_AlertDelay();
    EXPECT_GE(delay, game::GlobalSettings::kHerdReactMin);
    EXPECT_LE(delay, game::GlobalSettings::kHerdReactMax);
    AnimalActor* other = Roamer("k0", 30.0f, 4.0f, Vector3(-12, 0, 8));
    other->SendEvent(game::kOtherAlarmedEvent, {std::any(1)});  // no actor: nothing
    EXPECT_EQ(Roam(other)->get_AlertDelay(), 0.0f);
}

TEST_F(RoamStateTest, AHitFleesAtOnceAndStopsTheRoaming) {
    AnimalActor* actor = Roamer("k0", 0.2f, 4.0f);
    // The longest stand here is 0.2 x 1.4 = 0.28 s, so the hit comes well after the first stand is
    // due to end. The slot is checked with no step in between: a hit acts inside SendEvent,
    // without the delay an alarm has.
    StepSeconds(1.0f);
    actor->SendEvent(game::kHitEvent, {});
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
    AnimalActor* roamer = Roamer("k1", 0.2f, 4.0f, Vector3(-12, 0, 8));  // kind 1: no flee slot, its wind-up
    roamer->SendEvent(game::kHitEvent, {});
    EXPECT_EQ(roamer->get_CurrentStateId(), 3);
}

// Kind-3 actors wait in slot 1.
class WaitingStateTest : public RoamStateTest {
protected:
    game::WaitingState* Waiting(const AnimalActor* actor) {
        return dynamic_cast<game::WaitingState*>(actor->get_CurrentState());
    }
};

TEST_F(WaitingStateTest, AShotOrAlarmStartsOneReactionThenTheActorFlees) {
    AnimalActor* actor = Roamer("k3", 1.0f, 1.0f);
    game::WaitingState* waiting = Waiting(actor);
    ASSERT_NE(waiting, nullptr);
    // A shot with the value 0 is heard here, the counterpart of the roaming test, where a shot
    // with the value 1 is ignored.
    actor->SendEvent(game::kShotFiredEvent, {std::any(game::StateNameValueArgs(game::ActorState::kShotValueName, 0.0f))});
    const float reaction = waiting->get_AlertCountdown();
    EXPECT_GE(reaction, game::GlobalSettings::kReactionTime * 0.8f);
    EXPECT_LE(reaction, game::GlobalSettings::kReactionTime * 1.2f);
    actor->SendEvent(game::kAlarmEvent, {});
    EXPECT_EQ(waiting->get_AlertCountdown(), reaction) << "a second disturbance does not restart it";
    const float idle = waiting->get_IdleRemaining();
    StepSeconds(0.2f);
    EXPECT_LT(waiting->get_AlertCountdown(), reaction);
    EXPECT_LT(waiting->get_IdleRemaining(), idle - 0.1f) << "the idle timer runs on while the reaction is pending";
    // 0.2 s of the reaction have already run, so only the rest is stepped, plus a small margin. A
    // reaction of 1 s would get 0.85 s more, 1.05 s in all.
    StepSeconds(reaction - 0.2f + 0.05f);
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
}

TEST_F(WaitingStateTest, ANegativeReactionTimeTurnsTheReactionOff) {
    // The setting has to be written and the database reloaded before the actor is built. The two
    // asserts after it prove that the negative value really arrived; otherwise a countdown of 0
    // could have another cause.
    assets->WriteResource("GameData/GlobalSettings", DataAssetDocument("GlobalSettings", {{{"reactionTime", "-1"}}}));
    ReloadDatabase();
    ASSERT_NE(game::GameDatabase::get_Instance().get_GlobalSettings(), nullptr);
    ASSERT_LT(game::GameDatabase::get_Instance().get_GlobalSettings()->get_ReactionTime(), 0.0f);
    AnimalActor* actor = Roamer("k3", 1.0f, 1.0f);
    actor->SendEvent(game::kShotFiredEvent, {});
    actor->SendEvent(game::kAlarmEvent, {});
    EXPECT_EQ(Waiting(actor)->get_AlertCountdown(), 0.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(actor->get_CurrentStateId(), 1);
}

TEST_F(WaitingStateTest, IdleVariationsComeOneToFourSecondsInThenEverySixToEight) {
    AnimalActor* actor = Roamer("k3", 1.0f, 1.0f);
    const float first = Waiting(actor)->get_IdleRemaining();
    EXPECT_GE(first, 1.0f - 0.05f);
    EXPECT_LE(first, 4.0f);
    // Steps just past the end of the first wait, so the timer has been drawn again and has lost a
    // few frames, which the 0.1 below allows for.
    StepSeconds(first + 0.05f);
    const float next = Waiting(actor)->get_IdleRemaining();
    EXPECT_GE(next, 6.0f - 0.1f);
    EXPECT_LE(next, 8.0f);
    // A renewed timer alone would not show that a variation played, so this looks for its trigger
    // among the remembered ones.
    EXPECT_NE(std::count(actor->get_AnimParams()->get_RememberedHashes().begin(),
                         actor->get_AnimParams()->get_RememberedHashes().end(), RoamState::kIdleActionTrigger),
              0);
}

}  // namespace

namespace {

TEST_F(RoamStateTest, RoamingAgainStartsStandingWithTheSubStatesOfTheFirstVisit) {
    AnimalActor* actor = Roamer("k0", 0.2f, 4.0f);
    bool walked = false;
    for (int i = 0; i < 600 && !walked; ++i) {
        Step();
        walked = Roam(actor)->get_SubState() == RoamSubState::Walk;
    }
    ASSERT_TRUE(walked);
    actor->ChangeState(3, {});
    ASSERT_EQ(actor->get_CurrentStateId(), 3);
    // The actor was walking when it left slot 2. Coming back must neither throw nor resume that
    // walk: it starts at the stand.
    EXPECT_NO_THROW(actor->ChangeState(2, {}));
    ASSERT_EQ(actor->get_CurrentStateId(), 2);
    EXPECT_EQ(Roam(actor)->get_SubState(), RoamSubState::Stand);
    // Without this reset the loop below would not run at all, and the last check would pass on the
    // first visit's walk.
    walked = false;
    for (int i = 0; i < 600 && !walked; ++i) {
        Step();
        walked = Roam(actor)->get_SubState() == RoamSubState::Walk;
    }
    EXPECT_TRUE(walked) << "the walk still runs after the second visit";
}

TEST_F(RoamStateTest, RoamingAgainWhileStandingStartsAFreshStand) {
    AnimalActor* actor = Roamer("k0", 10.0f, 4.0f);
    StepSeconds(1.0f);
    ASSERT_EQ(Roam(actor)->get_SubState(), RoamSubState::Stand);
    ASSERT_LE(Roam(actor)->get_StandTimer(), 14.0f);
    // A longer idle time for the second visit tells its stand from the first.
    const game::SpawnBehaviourDefinition* first = actor->get_BehaviourRecord();
    game::SpawnBehaviourDefinition slower = *first;
    slower.idleTime = 100.0f;
    // The actor is handed the address of a local record, so the first record is put back at the
    // end, before the local goes out of scope.
    actor->set_BehaviourRecord(&slower);
    actor->ChangeState(3, {});
    actor->ChangeState(2, {});
    ASSERT_EQ(actor->get_CurrentStateId(), 2);
    EXPECT_EQ(Roam(actor)->get_SubState(), RoamSubState::Stand);
    // 100 s scaled by at least 0.7 is 70, far above the 14 s the first stand could reach, so such
    // a value can only come from a new draw.
    EXPECT_GE(Roam(actor)->get_StandTimer(), 70.0f);
    actor->set_BehaviourRecord(first);
}

}  // namespace
