#include <gtest/gtest.h>

#include <cmath>

#include "actors/AnimatorHashes.h"
#include "actors/FleeAndHerdFixture.h"
#include "actors/PathMoveState.h"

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
    walk.Enter(-1, {});
    // The origin lies inside the wall: the walk goes to the mesh point beside it.
    EXPECT_LT(std::hypot(walk.get_Destination().x, walk.get_Destination().z), 1.2f);
    EXPECT_TRUE(actor->get_AnimParams()->GetBool(game::AnimatorHashes::Walk));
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
    judged.Stop();
    judged.Update();
    EXPECT_TRUE(judged.get_Arrived());
    EXPECT_FALSE(judged.get_ReachedDestination());

    PathMoveState following(*actor);
    following.set_FollowAgentPath(true);
    following.Enter(-1, {std::any(Vector3(-2, 0, -10))});
    following.Stop();
    following.Update();
    EXPECT_FALSE(following.get_Arrived());
}

TEST_F(PathMoveStateTest, DistanceCallbacksFireOnceInOrderWhenDue) {
    game::AnimalActor* actor = Walker("k0", Vector3(-10, 0, -10));
    PathMoveState walk(*actor);
    std::vector<std::string> fired;
    walk.AddDistanceCallback([&](PathMoveState&) { fired.push_back("at 5"); }, 5.0f);
    walk.AddDistanceCallback([&](PathMoveState&) { fired.push_back("at 2"); }, 2.0f);
    walk.AddDistanceCallback([&](PathMoveState&) { fired.push_back("at 0"); }, 0.0f);  // not registered
    walk.RunCallbacks(6.0f);
    EXPECT_TRUE(fired.empty());
    walk.RunCallbacks(1.5f);
    EXPECT_EQ(fired, std::vector<std::string>({"at 5", "at 2"}));
    walk.RunCallbacks(0.0f);
    EXPECT_EQ(fired.size(), 2u);
}

}  // namespace
