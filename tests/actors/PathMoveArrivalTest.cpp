/*
 * Walks one actor over the sample level's mesh and checks when a PathMoveState says it has
 * arrived, and why. The fixture puts the actor in state 0 and keeps the walk beside it as a
 * separate object, so nothing here updates the walk except the tests themselves. A test enters the
 * walk with its arguments, then alternates a frame, in which the agent moves, with an Update, in
 * which the walk judges the result. Flags that the actor's own state has to carry are set on that
 * state by hand.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/SampleLevelFixture.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/PathMoveState.h"
#include "engine/Animator.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuilder.h"
#include "engine/RuntimeAnimatorController.h"

namespace {

using engine::NavMesh;
using engine::Vector3;
using game::AnimalActor;
using game::PathMoveState;

// Height is left out, so a mesh surface above or below the asked point does not count as distance:
// (-10, 2, -10) and (-4, 0, -10) are 6 apart.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How a walk arrives: a kind-0 actor with the shipped deer controller on the
// sample level's mesh, held in its idle slot so that only the walk moves it.
class PathMoveArrivalTest : public SampleLevelFixture {
protected:
    // The base SetUp must run first, because it provides the controller handed to the animator.
    // The walk comes last, as it is bound to the finished actor.
    void SetUp() override {
        SampleLevelFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Deer");
        object->get_transform()->set_position(Vector3(-10, 0, -10));
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        actor = Build("k0", "", false, object);
        Step();
        actor->ChangeState(0);
        // Told to move, the actor must come within 1 unit to arrive; told to stand, 1.3 is enough.
        // Tests that say nothing else get the stricter radius.
        actor->get_Motion()->SetTargets(true, 0.0f);
        walk = std::make_unique<PathMoveState>(*actor);
    }

    // Steps frames, updating the walk after each, until it arrives (or the frames run out).
    void WalkFor(int frames) {
        // Running out of frames ends the loop as quietly as arriving does, so callers assert
        // get_Arrived afterwards.
        for (int i = 0; i < frames && !walk->get_Arrived(); ++i) {
            Step();
            walk->Update();
        }
    }

    AnimalActor* actor = nullptr;
    std::unique_ptr<PathMoveState> walk;
};

TEST_F(PathMoveArrivalTest, AWalkSwitchesWalkingOnAndEndsAtItsDestinationWithWalkingOff) {
    const Vector3 target(-4, 0, -10);
    walk->Enter(-1, {std::any(target), std::any(true)});
    EXPECT_FALSE(walk->get_Arrived());
    EXPECT_TRUE(walk->get_Turning());
    // Compared with a tolerance, since the walk keeps a point on the mesh rather than the asked
    // one.
    EXPECT_LT(Flat(walk->get_Destination(), target), 0.1f);
    EXPECT_TRUE(actor->get_AnimParams()->GetBool(game::AnimatorHashes::Walk));
    // The walk is not the actor's current state, so its turning flag is copied over by hand.
    actor->get_CurrentState()->set_Turning(true);
    WalkFor(600);
    ASSERT_TRUE(walk->get_Arrived());
    EXPECT_TRUE(walk->get_ReachedDestination());
    EXPECT_FALSE(walk->get_Turning());
    // The bound is the arrival radius for a moving actor: the walk may end up to 1 unit short of
    // the target.
    EXPECT_LT(Flat(actor->get_Position(), target), 1.0f);
    EXPECT_FALSE(actor->get_AnimParams()->GetBool(game::AnimatorHashes::Walk));
    EXPECT_FLOAT_EQ(actor->get_Motion()->gaitTarget, 0.0f);
}

TEST_F(PathMoveArrivalTest, ArrivalIsWithinOneUnitWhileToldToMoveAndOnePointThreeWhileToldToStand) {
    struct Case {
        bool moving;
        float distance;
        bool arrives;
    };
    // The distances lie on both sides of each limit: 0.9 and 1.1 around 1, 1.2 and 1.4 around 1.3.
    for (const Case& c : {Case{true, 0.9f, true}, Case{true, 1.1f, false}, Case{false, 1.2f, true},
                          Case{false, 1.4f, false}}) {
        SCOPED_TRACE(std::to_string(c.moving) + " " + std::to_string(c.distance));
        PathMoveState probe(*actor);
        actor->get_Motion()->SetTargets(c.moving, 0.0f);
        // No frame passes between this reading and the Update, so the distance judged is the one
        // from the table.
        const Vector3 here = actor->get_Position();
        probe.Enter(-1, {std::any(here + Vector3(c.distance, 0, 0))});
        probe.Update();
        EXPECT_EQ(probe.get_Arrived(), c.arrives);
        EXPECT_EQ(probe.get_ReachedDestination(), c.arrives);
        // A probe that did not arrive leaves its walking bool on, which would leak into the next
        // case.
        actor->get_AnimParams()->ClearBools();
    }
}

TEST_F(PathMoveArrivalTest, AnAgentStoppedShortOfTheAskedPointIsSentAgainUpToThreeTimes) {
    // 2.5 units is outside both arrival radii, so the walk cannot end here by distance.
    const Vector3 asked = actor->get_Position() + Vector3(2.5f, 0, 0);
    walk->Enter(-1, {std::any(asked)});
    engine::NavMeshAgent* agent = actor->get_Agent();
    for (int resend = 1; resend <= 3; ++resend) {
        agent->SetDestination(actor->get_Position());  // the agent thinks it is there
        walk->Update();
        EXPECT_FALSE(walk->get_Arrived());
        EXPECT_EQ(walk->get_Retries(), resend);
        EXPECT_LT(Flat(agent->get_destination(), asked), 0.1f);  // the asked point went out again
    }
    // Retries has reached 3 and the actor has not moved, so the walk accepts a place 2.5 units
    // short and still reports its destination as reached.
    agent->SetDestination(actor->get_Position());
    walk->Update();  // the fourth arrival there ends the walk
    EXPECT_TRUE(walk->get_Arrived());
    EXPECT_TRUE(walk->get_ReachedDestination());
}

TEST_F(PathMoveArrivalTest, AWalkAlongTheAgentsPathRunsItsCallbacksAndIgnoresAStop) {
    std::vector<float> remaining;
    walk->set_FollowAgentPath(true);
    // The first callback records the distance left when it runs, the second a marker of -1, so the
    // list shows how many ran and how early the first did.
    walk->AddDistanceCallback([&](PathMoveState&) { remaining.push_back(actor->get_Agent()->get_remainingDistance()); },
                             3.0f);
    walk->AddDistanceCallback([&](PathMoveState&) { remaining.push_back(-1.0f); }, 0.5f);
    walk->Enter(-1, {std::any(Vector3(-4, 0, -10))});
    walk->Stop();
    Step();
    walk->Update();
    EXPECT_FALSE(walk->get_Arrived());  // the stop is no end of a path walk
    walk->Update();
    EXPECT_FALSE(walk->get_Arrived());  // and it was cleared
    actor->get_CurrentState()->set_Turning(true);
    WalkFor(600);
    ASSERT_TRUE(walk->get_Arrived());
    ASSERT_EQ(remaining.size(), 2u);
    EXPECT_LE(remaining[0], 3.0f);
    // More than 0.5 left means the first callback ran before the second was due, not together with
    // it at the end.
    EXPECT_GT(remaining[0], 0.5f);
}

}  // namespace
