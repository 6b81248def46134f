/*
 * Runs herd leaders and followers through joining, following, fleeing, reacting and leaving. A
 * leader enters state 7 first, then followers join it, are warped to their slots and enter state
 * 8. Events start a reaction timer in the current state of a member, and when stepped time has
 * used it up the member goes to state 3, or to state 4 if its kind lacks state 3. Tests that need
 * an exact reaction time install their own global settings before sending the event.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorStates.h"
#include "actors/FleeAndHerdFixture.h"
#include "actors/ReactionRules.h"
#include "app/AppRoot.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "actors/PathMoveState.h"
#include "core/StateNameValueArgs.h"
#include "engine/Time.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

using engine::Vector3;
using game::AnimalActor;
using game::HerdFollowerState;
using game::HerdLeaderState;
using game::HerdSlot;

namespace {

// Distance on the ground plane; a difference in height does not count.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class HerdStatesTest : public FleeAndHerdFixture {
protected:
    // The fleeing actors are held statically, so they are cleared here, before the base takes its
    // world down, and none carry over into the next test.
    void TearDown() override {
        game::FleeingActors::Clear();
        FleeAndHerdFixture::TearDown();
    }

    // A follower joined to the herd and placed at its slot.
    AnimalActor* Follower(bool walking) {
        // A leader must already be there, and the tests put it in state 7 before calling this.
        // Joining comes before state 8 because it gives the actor its leader and slot, from which
        // the follow point is worked out.
        AnimalActor* actor = walking ? Walker("k0", Vector3(-14, 0, -16), "follow") : Build("k0", "follow");
        std::optional<game::SpawnPose> pose;
        EXPECT_TRUE(HerdFollowerState::TryJoinLeader(*actor, pose));
        // A join may succeed without a pose; the actor then stays where it was built.
        if (pose.has_value()) actor->WarpTo(true, pose->position);
        actor->ChangeState(8);
        return actor;
    }
};

TEST_F(HerdStatesTest, NineFollowersFillTheFormationAndTheNinthSharesTheFirstSlot) {
    std::optional<game::SpawnPose> pose;
    // Built before there is a leader, so the join fails and logs an error. It uses up no slot: the
    // first real follower below still gets the first one.
    AnimalActor* lonely = Build("k0", "follow");
    EXPECT_FALSE(HerdFollowerState::TryJoinLeader(*lonely, pose));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "no herd leader"));
    AnimalActor* leader = Build("k0", "lead");
    leader->get_transform()->set_position(Vector3(-10, 0, -10));
    leader->ChangeState(7);
    // Slots count steps from the leader, x to its right and z ahead. Eight differ, starting
    // directly behind the leader, and the ninth entry repeats the first because the formation
    // wraps round.
    const std::vector<HerdSlot> expected = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        AnimalActor* follower = Follower(false);
        EXPECT_EQ(follower->get_HerdSlot(), expected[i]);
        EXPECT_EQ(follower->get_HerdLeader(), leader);
        const Vector3 slotPoint = HerdFollowerState::FollowPoint(*follower);
        // The leader is not turned, so a slot maps straight to world axes at 2 units a step: slot
        // (1, 0) gives (-10 + 2, 0, -10) = (-8, 0, -10).
        EXPECT_EQ(slotPoint, Vector3(-10.0f + 2.0f * static_cast<float>(expected[i].x), 0,
                                     -10.0f + 2.0f * static_cast<float>(expected[i].z)));
    }
    // A leader is present now, so it is the objective of this actor that keeps it out. With no
    // leader of its own, its follow point is zero.
    AnimalActor* notInHerd = Build("k0", "roam");
    EXPECT_FALSE(HerdFollowerState::TryJoinLeader(*notInHerd, pose));
    EXPECT_EQ(HerdFollowerState::FollowPoint(*notInHerd), Vector3::zero);
}

// The named slots lie one step (2 units) around a leader, turned with it.
TEST_F(HerdStatesTest, TheNamedSlotsLieOneStepAroundTheTurnedLeader) {
    AnimalActor* leader = Build("k0", "lead");
    leader->get_transform()->set_position(Vector3(-10, 0, -10));
    leader->get_transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x, its right is -z
    AnimalActor* follower = Build("k0", "roam");
    // Set by hand instead of by joining, so the follow point depends on nothing but the leader's
    // pose and the slot given in each case.
    follower->set_HerdLeader(leader);
    struct Case {
        const char* name;
        HerdSlot slot;
        Vector3 expected;
    };
    // Forward becomes +x after the turn, so that slot moves from x = -10 to -8 and leaves z alone.
    // The comparison allows a small error because the offsets pass through a rotation.
    for (const Case& c : {Case{"zero", HerdSlot::zero, Vector3(-10, 0, -10)},
                          Case{"forward", HerdSlot::forward, Vector3(-8, 0, -10)},
                          Case{"back", HerdSlot::back, Vector3(-12, 0, -10)},
                          Case{"left", HerdSlot::left, Vector3(-10, 0, -8)},
                          Case{"right", HerdSlot::right, Vector3(-10, 0, -12)}}) {
        SCOPED_TRACE(c.name);
        follower->set_HerdSlot(c.slot);
        const Vector3 at = HerdFollowerState::FollowPoint(*follower);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
    }
}

TEST_F(HerdStatesTest, FormationsByName) {
    AnimalActor* leader = Build("k0", "lead");
    // The order of a formation matters as much as its shape, since followers are handed slots by
    // index; the first and last entries pin it.
    const auto ring = HerdLeaderState::BuildFormation(*leader, HerdLeaderState::kRing);
    EXPECT_EQ(ring[0], (HerdSlot{1, -1}));
    EXPECT_EQ(ring[7], (HerdSlot{-1, 0}));
    const auto abreast = HerdLeaderState::BuildFormation(*leader, HerdLeaderState::kAbreastRight);
    EXPECT_EQ(abreast[0], (HerdSlot{1, 0}));
    EXPECT_EQ(abreast[7], (HerdSlot{-4, 0}));
    // An unknown name gives the default order, whose second slot is the one the second follower
    // takes in the first test.
    EXPECT_EQ(HerdLeaderState::BuildFormation(*leader, "unknown")[1], (HerdSlot{1, 0}));
}

TEST_F(HerdStatesTest, ALeadersFlightTakesItsHerd) {
    AnimalActor* leader = Walker("k3", Vector3(-14, 0, -12));
    leader->ChangeState(7);
    std::vector<AnimalActor*> followers;
    for (int i = 0; i < 3; ++i) followers.push_back(Follower(true));
    std::vector<Vector3> starts;
    // Taken after the followers were warped to their slots, so the distances below measure the
    // walk alone.
    for (const AnimalActor* follower : followers) starts.push_back(follower->get_Position());
    engine::GameObject* end = engine::GameObject::Create("End");
    end->get_transform()->set_position(Vector3(12, 0, -12));
    // The end point lies east of the herd at x = 12, so progress can be read from x alone.
    AnimalActor::Flee(*leader, end->get_transform(), std::any());
    ASSERT_EQ(leader->get_CurrentStateId(), 4);
    StepSeconds(6.0f);
    // The leader set out from x = -14, so this asks for more than 10 units of travel. Without it
    // the follower checks could fail merely because the leader was stuck.
    ASSERT_GT(leader->get_Position().x, -4.0f);  // the leader is well on its way east
    for (std::size_t i = 0; i < followers.size(); ++i) {
        SCOPED_TRACE(i);
        // Followers come along in their own following state; they do not start a flight
        // themselves.
        EXPECT_EQ(followers[i]->get_CurrentStateId(), 8);
        EXPECT_GT(followers[i]->get_Position().x - starts[i].x, 6.0f);  // it came along
        // The slot moves with the leader, so a follower may trail it by some units while walking.
        EXPECT_LT(Flat(followers[i]->get_Position(), HerdFollowerState::FollowPoint(*followers[i])), 6.0f);
    }
}

TEST_F(HerdStatesTest, TheHerdReactsTogetherToAnAlarm) {
    AnimalActor* leader = Build("k0", "lead");
    leader->ChangeState(7);
    AnimalActor* follower = Follower(false);
    // Both members are sent the event directly, so each runs its own timer and the test does not
    // depend on one passing the alarm to the other.
    for (AnimalActor* member : {leader, follower}) member->SendEvent(game::kAlarmEvent, {});
    const auto* leaderState = dynamic_cast<HerdLeaderState*>(leader->get_CurrentState());
    const auto* followerState = dynamic_cast<HerdFollowerState*>(follower->get_CurrentState());
    ASSERT_NE(leaderState, nullptr);
    ASSERT_NE(followerState, nullptr);
    EXPECT_GT(leaderState->get_ReactTimer(), 0.0f);
    EXPECT_GT(followerState->get_ReactTimer(), 0.0f);
    // Long enough for the reaction time to run out under the settings in use here.
    StepSeconds(3.2f);
    EXPECT_EQ(leader->get_CurrentStateId(), 3);
    EXPECT_EQ(follower->get_CurrentStateId(), 3);
}

TEST_F(HerdStatesTest, ADeathTheHerdSeesStartsTheGameWideReactionTime) {
    auto settings = std::make_shared<game::GlobalSettings>();
    // Equal bounds leave a single possible reaction time, so the timers can be compared exactly.
    settings->set_HerdReactMin(2.5f);
    settings->set_HerdReactMax(2.5f);
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    AnimalActor* leader = Build("k0", "lead");
    leader->ChangeState(7);
    AnimalActor* follower = Follower(false);
    AnimalActor* fallen = Build("k0");
    // The body lies 3 units ahead of the unturned leader. The assertion below makes sure it is in
    // view, since the test is about a death that is seen.
    fallen->get_transform()->set_position(leader->get_Position() + Vector3(0, 0, 3));
    ASSERT_TRUE(AnimalActor::CanSee(*leader, *fallen));
    for (AnimalActor* member : {leader, follower}) member->SendEvent(game::kOtherDiedEvent, {std::any(fallen)});
    EXPECT_EQ(dynamic_cast<HerdLeaderState*>(leader->get_CurrentState())->get_ReactTimer(), 2.5f);
    EXPECT_EQ(dynamic_cast<HerdFollowerState*>(follower->get_CurrentState())->get_ReactTimer(), 2.5f);
}

TEST_F(HerdStatesTest, ALeaderOfAKindWithoutAnAlertStateFleesWhenItReacts) {
    AnimalActor* leader = Build("k3", "lead");
    leader->ChangeState(7);
    // The case depends on this kind having no state 3; with one, the reaction would end there and
    // the fallback would go untested.
    ASSERT_FALSE(leader->HasState(3));
    leader->SendEvent(game::kAlarmEvent, {});
    StepSeconds(3.2f);
    EXPECT_EQ(leader->get_CurrentStateId(), 4) << "not left without a state";
}

TEST_F(HerdStatesTest, AHitSendsAHerdMemberFleeing) {
    AnimalActor* leader = Build("k0", "lead");
    leader->ChangeState(7);
    AnimalActor* follower = Follower(false);
    // No time is stepped before the checks: a hit changes the state at once, without a reaction
    // timer. The leader stays in state 7, so the flight of one follower does not pull the herd
    // along.
    follower->SendEvent(game::kHitEvent, {});
    EXPECT_EQ(follower->get_CurrentStateId(), 4);
    EXPECT_EQ(leader->get_CurrentStateId(), 7);
}

}  // namespace

namespace {

TEST_F(HerdStatesTest, FollowersOfALeaderStandingAtItsExitStopEvenFarFromTheirSlots) {
    AnimalActor* leader = Walker("k0", Vector3(-14, 0, -12), "lead");
    auto* slot = leader->get_ObjectiveSlot();
    slot->endPointName = "HerdExit";
    // The true argument makes the leader walk to the exit named in its objective slot, so the name
    // has to be set before this call.
    leader->ChangeState(7, {std::any(true)});
    const auto* leaderState = dynamic_cast<HerdLeaderState*>(leader->get_CurrentState());
    ASSERT_NE(leaderState, nullptr);
    ASSERT_TRUE(leaderState->get_WalkToExit());
    ASSERT_NE(leaderState->get_Move(), nullptr);
    // With the agent off and the motion target at zero the leader stays put, although its state is
    // still the walk to the exit.
    leader->get_Agent()->set_enabled(false);  // it stands where it is
    leader->get_Motion()->SetTargets(false, 0.0f);
    AnimalActor* follower = Follower(true);
    // Follower() has just placed it on its slot, so it is moved off again. A follower that kept
    // following would now close the gap, and staying within 0.5 units for 3 seconds shows that it
    // stopped.
    follower->WarpTo(true, Vector3(-6, 0, -12));  // 8 units from its slot
    const Vector3 start = follower->get_Position();
    StepSeconds(3.0f);
    EXPECT_LT(Flat(follower->get_Position(), start), 0.5f);
}

// Leaving at the exit does not cancel a reaction that runs out in the same update.
TEST_F(HerdStatesTest, ALeaderReactingAsItReachesItsExitStillTurnsAlertBeforeItIsRemoved) {
    auto settings = std::make_shared<game::GlobalSettings>();
    // Shorter than one frame, so a single update uses up the whole reaction.
    settings->set_HerdReactMin(0.001f);
    settings->set_HerdReactMax(0.001f);
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    AnimalActor* leader = Walker("k0", Vector3(-14, 0, -12), "lead");
    leader->get_ObjectiveSlot()->endPointName = "HerdExit";
    leader->ChangeState(7, {std::any(true)});
    auto* leaderState = dynamic_cast<HerdLeaderState*>(leader->get_CurrentState());
    ASSERT_NE(leaderState, nullptr);
    ASSERT_NE(leaderState->get_Move(), nullptr);
    // Gives the clock a real frame time, which the next line checks against the reaction time. The
    // event is sent after this step, so no frame eats into the timer before the direct update
    // below.
    Step();
    ASSERT_GT(engine::Time::get_deltaTime(), 0.001f);
    leader->get_Agent()->set_enabled(false);  // the move keeps the flags set below
    leaderState->get_Move()->set_Arrived(true);
    leaderState->get_Move()->set_ReachedDestination(true);
    AnimalActor* fallen = Build("k0");
    fallen->get_transform()->set_position(leader->get_Position() + Vector3(0, 0, 3));
    ASSERT_TRUE(AnimalActor::CanSee(*leader, *fallen));
    leader->SendEvent(game::kOtherDiedEvent, {std::any(fallen)});
    // The reference reads null once the object is destroyed, so the removal can be checked without
    // touching the leader again.
    const engine::Ref<engine::GameObject> object(leader->get_gameObject());
    // Called directly so that the end of the reaction and the arrival fall into the same update.
    // The leader is still there afterwards and in state 3; the following step takes it away.
    leaderState->Update();
    EXPECT_EQ(leader->get_CurrentStateId(), 3);
    Step();
    EXPECT_EQ(object.get(), nullptr) << "removed at its exit";
}

TEST_F(HerdStatesTest, AQuietShotOrALoudOneLeavesTheHerdCalm) {
    AnimalActor* leader = Build("k0", "lead");
    leader->ChangeState(7);
    const auto* state = dynamic_cast<HerdLeaderState*>(leader->get_CurrentState());
    // The value travels as the event's argument. This shot has to come first: the timer must still
    // be at zero to show that it had no effect, and the shot without arguments then starts it.
    leader->SendEvent(game::kShotFiredEvent, {std::any(game::StateNameValueArgs(game::ActorState::kShotValueName, 2.0f))});
    EXPECT_EQ(state->get_ReactTimer(), 0.0f);  // the shot carries a positive value
    leader->SendEvent(game::kShotFiredEvent, {});
    EXPECT_GT(state->get_ReactTimer(), 0.0f);
}

TEST_F(HerdStatesTest, AShotWhileTheQuietAbilityRunsLeavesTheHerdCalm) {
    (void)StartMission("none");
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
    shooter->Setup({});
    // The shooter is registered at the root before the ability is switched on, so that the herd's
    // rules can reach it when the shot is heard.
    game::AppRoot::get_Instance()->set_Shooter(shooter);
    AnimalActor* leader = Build("k0", "lead");
    leader->ChangeState(7);
    const auto* state = dynamic_cast<HerdLeaderState*>(leader->get_CurrentState());
    ASSERT_NE(state, nullptr);
    shooter->get_AimController()->ActivateAbility(game::ReactionRules::kQuietAbility, nullptr);
    ASSERT_TRUE(shooter->get_AimController()->HasAbilities(game::ReactionRules::kQuietAbility));
    // The same event without arguments starts the timer in the test above, so the running ability
    // is what holds it at zero here.
    leader->SendEvent(game::kShotFiredEvent, {});
    EXPECT_EQ(state->get_ReactTimer(), 0.0f);
    leader->SendEvent(game::kAlarmEvent, {});
    EXPECT_GT(state->get_ReactTimer(), 0.0f) << "the alarm still reaches the herd";
}

}  // namespace
