/*
 * Checks how a PathMoveState reads its arguments, reacts to a stop, starts its run animation and
 * fires its distance callbacks. Each test places its own actor and binds a local walk to it, which
 * it enters and updates by hand. Because that walk is not the actor's current state, a test that
 * needs the actor to really move also sets the flags on the current state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/AnimatorHashes.h"
#include "actors/FleeAndHerdFixture.h"
#include "actors/PathMoveState.h"
#include "engine/Animator.h"

using engine::Vector3;
using game::PathMoveState;

namespace {

using PathMoveStateTest = FleeAndHerdFixture;

TEST_F(PathMoveStateTest, AWalkWithoutArgumentsHeadsForTheOriginAndEndsThere) {
    game::AnimalActor* actor = Walker("k0", Vector3(-6, 0, -4));
    actor->get_Motion()->SetTargets(true, 0.0f);
    actor->get_CurrentState()->set_Turning(true);  // as an owning state copies it from the walk
    actor->get_CurrentState()->set_PathFollow(true);
    PathMoveState walk(*actor);
    // With an empty argument list the destination falls back to the origin.
    walk.Enter(-1, {});
    // The origin lies inside the wall: the walk goes to the mesh point beside it.
    EXPECT_LT(std::hypot(walk.get_Destination().x, walk.get_Destination().z), 1.2f);
    EXPECT_TRUE(actor->get_AnimParams()->GetBool(game::AnimatorHashes::Walk));
    // Each round lasts 0.05 s, which gives the walk at most 20 s; a walk that takes longer fails
    // the check below.
    for (int i = 0; i < 400 && !walk.get_Arrived(); ++i) {
        walk.Update();
        StepSeconds(0.05f);
    }
    EXPECT_TRUE(walk.get_Arrived());
    EXPECT_TRUE(walk.get_ReachedDestination());
    EXPECT_FALSE(actor->get_AnimParams()->GetBool(game::AnimatorHashes::Walk));
    EXPECT_FALSE(walk.get_Turning());
}

TEST_F(PathMoveStateTest, AStopEndsAWalkJudgedByDistanceButNotOneThatFollowsThePath) {
    game::AnimalActor* actor = Walker("k0", Vector3(-10, 0, -10));
    PathMoveState judged(*actor);
    judged.Enter(-1, {std::any(Vector3(-2, 0, -10)), std::any(1)});  // a non-bool second argument: no cross-fade
    // The goal is still 8 units away, so the arrival below can come from the stop alone. That is
    // why ReachedDestination stays false.
    judged.Stop();
    judged.Update();
    EXPECT_TRUE(judged.get_Arrived());
    EXPECT_FALSE(judged.get_ReachedDestination());

    PathMoveState following(*actor);
    // With this on, the same stop at the same distance does not end the walk.
    following.set_FollowAgentPath(true);
    following.Enter(-1, {std::any(Vector3(-2, 0, -10))});
    following.Stop();
    following.Update();
    EXPECT_FALSE(following.get_Arrived());
}

TEST_F(PathMoveStateTest, ACrossFadedStartRunsIntoTheHurtStateOnlyAfterAZoneOneHit) {
    struct Case {
        std::any flag;
        bool zoneOneHit;
        const char* state;  // null: no cross-fade
    };
    // The last flag holds an int, not a bool: it must count as no request for a cross-fade, even
    // though its value is 1.
    const Case cases[] = {{std::any(true), false, "Run"},
                          {std::any(true), true, "RunHurt"},
                          {std::any(false), true, nullptr},
                          {std::any(1), true, nullptr}};
    for (const Case& c : cases) {
        game::AnimalActor* actor = Walker("k0", Vector3(-10, 0, -10));
        actor->set_ZoneOneHit(c.zoneOneHit);
        PathMoveState walk(*actor);
        walk.Enter(-1, {std::any(Vector3(-2, 0, -10)), c.flag});
        const engine::Animator* animator = actor->get_Animator();
        // Read straight after Enter with no frame between, while a cross-fade begun there is still
        // under way.
        const int next = animator->GetNextAnimatorStateInfo(0).get_shortNameHash();
        if (c.state != nullptr) {
            EXPECT_TRUE(animator->IsInTransition(0)) << c.state;
            EXPECT_EQ(next, engine::Animator::StringToHash(c.state)) << c.state;
        } else {
            // Only the two run states are ruled out here; whether some other transition is running
            // is left open.
            EXPECT_NE(next, engine::Animator::StringToHash("Run"));
            EXPECT_NE(next, engine::Animator::StringToHash("RunHurt"));
        }
        // Removed at once, so the next case's actor has the same starting point to itself.
        engine::Object::DestroyImmediate(actor->get_gameObject());
    }
}

TEST_F(PathMoveStateTest, DistanceCallbacksFireOnceInOrderWhenDue) {
    game::AnimalActor* actor = Walker("k0", Vector3(-10, 0, -10));
    PathMoveState walk(*actor);
    std::vector<std::string> fired;
    walk.AddDistanceCallback([&](PathMoveState&) { fired.push_back("at 5"); }, 5.0f);
    walk.AddDistanceCallback([&](PathMoveState&) { fired.push_back("at 2"); }, 2.0f);
    walk.AddDistanceCallback([&](PathMoveState&) { fired.push_back("at 0"); }, 0.0f);  // not registered
    // The distance is passed in directly, so neither Enter nor a moving agent is needed. At 6
    // nothing is due; at 1.5 both thresholds have been passed and both callbacks run in one call,
    // the 5 before the 2.
    walk.RunCallbacks(6.0f);
    EXPECT_TRUE(fired.empty());
    walk.RunCallbacks(1.5f);
    EXPECT_EQ(fired, std::vector<std::string>({"at 5", "at 2"}));
    // Distance 0 would make all three due; the count stays at 2 because two are spent and the
    // third was refused when added.
    walk.RunCallbacks(0.0f);
    EXPECT_EQ(fired.size(), 2u);
}

}  // namespace
