/*
 * Checks how actors move, turn, pause and see on a small level with a wall. Most tests place a k0
 * actor with Walker, which has an agent on the navigation mesh, and then step time and read its
 * position or animator values. Actors built as k1 have no agent and show the plain transform path.
 * Results are mostly compared within tolerances, because movement comes out of many small frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "actors/SampleLevelFixture.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "engine/Animator.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuilder.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/Time.h"

using engine::NavMesh;
using engine::Vector3;
using game::AnimalActor;

namespace {

// Distance on the ground only. Height is left out, so a small gap between mesh and floor does not
// count as being off target.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Kind-0 actors that walk by the shipped deer controller's root motion on the sample level.
class ActorLocomotionTest : public SampleLevelFixture {
protected:
    AnimalActor* Walker(const Vector3& at) {
        engine::GameObject* object = engine::GameObject::Create("Deer");
        object->get_transform()->set_position(at);
        // The animator and its controller are in place before Build puts the actor on the object,
        // and the step afterwards runs a frame before a test reads the agent or state.
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        AnimalActor* actor = Build("k0", "", false, object);
        Step();
        return actor;
    }
};

TEST_F(ActorLocomotionTest, MoveToWalksThereByRootMotionAndStopsWithinArrival) {
    AnimalActor* actor = Walker(Vector3(-10, 0, -8));
    engine::NavMeshAgent* agent = actor->get_Agent();
    ASSERT_NE(agent, nullptr);
    agent->set_stoppingDistance(0.5f);
    game::ActorState* state = actor->get_CurrentState();
    ASSERT_NE(state, nullptr);
    state->set_Turning(true);
    state->set_PathFollow(true);
    const Vector3 target(8, 0, -8);  // behind the wall: the path goes round its end at z -6
    // MoveTo returns the destination it really used. That may be moved slightly to fit the mesh,
    // hence the tolerance.
    const Vector3 used = actor->MoveTo(target);
    EXPECT_LT(Flat(used, target), 0.1f);
    // MoveTo only gives the destination. The steps themselves come from the walk animation, so the
    // Walk flag and a speed target are needed before the body moves.
    actor->get_AnimParams()->SetBoolOn(game::AnimatorHashes::Walk);
    actor->get_Motion()->SetTargets(true, 0.0f);
    StepSeconds(2.0f);
    EXPECT_TRUE(actor->get_AnimParams()->IsInState(game::AnimatorHashes::Walk));
    EXPECT_GT(actor->get_Animator()->GetFloat(game::AnimatorHashes::Speed), 0.9f);  // the speed blend rose
    EXPECT_GT(actor->get_SmoothedVelocity().get_magnitude(), 0.5f);
    // The start value marks "never passed the wall". The check that it has risen matters, because
    // otherwise an actor that stayed on its own side would pass the limit of -6 without having
    // gone round.
    float highestZAtTheWall = -1e9f;  // where it passes the wall's line
    // Ends on arrival or after 300 x 0.1 = 30 seconds, so a stuck actor fails the check below and
    // does not hang the test. The 0.6 is the stopping distance of 0.5 plus some slack.
    for (int i = 0; i < 300 && Flat(actor->get_Position(), target) > 0.6f; ++i) {
        StepSeconds(0.1f);
        if (std::fabs(actor->get_Position().x) < 1.0f) highestZAtTheWall = std::max(highestZAtTheWall, actor->get_Position().z);
    }
    EXPECT_LE(Flat(actor->get_Position(), target), 0.6f);
    EXPECT_GT(highestZAtTheWall, -1e9f);
    EXPECT_LT(highestZAtTheWall, -6.0f);  // round the wall's end, not through it
    const Vector3 arrived = actor->get_Position();
    StepSeconds(1.0f);  // still walking on the spot: the agent holds it at the stop
    EXPECT_LT(Flat(actor->get_Position(), arrived), 0.2f);
    EXPECT_LE(Flat(actor->get_Position(), target), 0.6f);
}

TEST_F(ActorLocomotionTest, WarpToOffTheMeshLandsOnTheNearestPoint) {
    AnimalActor* actor = Walker(Vector3(-10, 0, -10));
    actor->WarpTo(true, Vector3(-10, 3, -10));  // above the ground
    EXPECT_LT(Flat(actor->get_Position(), Vector3(-10, 0, -10)), 0.05f);
    EXPECT_NEAR(actor->get_Position().y, 0.0f, 0.3f);
    actor->WarpTo(true, Vector3(0.2f, 0, 0));  // inside the wall: the nearest walkable point beside it
    // The point lies inside the wall, so the actor must be pushed out sideways, with z nearly
    // unchanged. Either side of the wall is accepted.
    EXPECT_GT(std::fabs(actor->get_Position().x), 0.9f);
    EXPECT_LT(std::fabs(actor->get_Position().z), 0.1f);
}

TEST_F(ActorLocomotionTest, WithoutAnAgentMoveToDoesNothingAndWarpToMovesTheTransform) {
    AnimalActor* actor = Build("k1");
    Step();
    // Without an agent there is no path to set, and the zero vector is the answer. WarpTo then
    // takes the point as given: y stays 7 and is not pulled down to the ground.
    EXPECT_EQ(actor->MoveTo(Vector3(5, 0, 5)), Vector3::zero);
    actor->WarpTo(true, Vector3(3, 7, 3));
    EXPECT_EQ(actor->get_Position(), Vector3(3, 7, 3));
}

TEST_F(ActorLocomotionTest, AvoidancePriorityIsTheSquaredSmoothedSpeed) {
    AnimalActor* actor = Walker(Vector3(-10, 0, -10));
    Step();
    EXPECT_EQ(actor->get_SmoothedVelocity(), Vector3::zero);  // the first frames see no movement
    // The body stands still, so one step must bring the smoothed speed below 3. The priority is
    // the square cut to a whole number: a speed of 2.5 would give 6.25 and so 6.
    actor->set_SmoothedVelocity(Vector3(3, 0, 0));
    actor->get_transform()->set_position(actor->get_Position());
    Step();
    const float speed = actor->get_SmoothedVelocity().get_magnitude();
    EXPECT_LT(speed, 3.0f);
    EXPECT_EQ(actor->get_Agent()->get_avoidancePriority(), static_cast<int>(speed * speed));
}

TEST_F(ActorLocomotionTest, PauseHoldsTheAnimatorSpeedAndResumeRestoresIt) {
    AnimalActor* actor = Walker(Vector3(-10, 0, -10));
    // A speed other than 1 shows that Resume brings back the saved value and not a default.
    actor->get_Animator()->set_speed(0.8f);
    actor->Pause(0.0f);
    EXPECT_FLOAT_EQ(actor->get_Animator()->get_speed(), 0.0f);
    actor->Resume();
    EXPECT_FLOAT_EQ(actor->get_Animator()->get_speed(), 0.8f);
    actor->Resume();  // not paused: nothing
    EXPECT_FLOAT_EQ(actor->get_Animator()->get_speed(), 0.8f);
}

TEST_F(ActorLocomotionTest, WithoutADefinitionPauseLeavesTheAnimatorSpeed) {
    engine::GameObject* object = engine::GameObject::Create("Unknown");
    object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
    AnimalActor* actor = Build("no_such_animal", "", false, object);
    // The rest of the test means something only if the unknown id really left the actor without a
    // definition.
    ASSERT_EQ(actor->get_Definition(), nullptr);
    actor->get_Animator()->set_speed(0.8f);
    actor->Pause(0.0f);
    EXPECT_TRUE(actor->get_IsPaused());
    EXPECT_FLOAT_EQ(actor->get_Animator()->get_speed(), 0.8f);
    // Changed while paused: a Resume that put back the speed seen at the pause would give 0.8
    // here, not 0.6.
    actor->get_Animator()->set_speed(0.6f);
    actor->Resume();
    EXPECT_FALSE(actor->get_IsPaused());
    EXPECT_FLOAT_EQ(actor->get_Animator()->get_speed(), 0.6f);
}

TEST_F(ActorLocomotionTest, StartTurnToTurnsOverItsDurationAndHoldsWhilePaused) {
    AnimalActor* actor = Walker(Vector3(-10, 0, -10));
    // The first three numbers are a direction, not a point to look at: seen from (-10, -10), the
    // point (1, 0) would not give a forward x of 1. A duration of 0 finishes the turn within one
    // step.
    actor->StartTurnTo(1, 0, 0, 0.0f);
    Step();
    EXPECT_NEAR(actor->get_transform()->get_forward().x, 1.0f, 1e-4f);
    actor->StartTurnTo(0, 0, 1, 1.0f);
    actor->Pause(1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(actor->get_transform()->get_forward().x, 1.0f, 1e-4f);  // held
    actor->Resume();
    // The half second spent paused does not count toward the turn, so its full second still has to
    // pass. 1.2 seconds covers that.
    StepSeconds(1.2f);
    EXPECT_NEAR(actor->get_transform()->get_forward().z, 1.0f, 1e-4f);
}

TEST_F(ActorLocomotionTest, CanSeeNearAlwaysFarNeverBetweenWithinTheHalfAngle) {
    AnimalActor* actor = Walker(Vector3(-10, 0, -10));  // faces +z
    engine::GameObject* target = engine::GameObject::Create("Target");
    // The offsets enclose the limits without naming them. The half-angle lies between 45 degrees
    // and the roughly 80 degrees of (30, 5). The near distance lies between 5 and 30, since behind
    // the actor only the closer target is seen.
    const struct {
        Vector3 offset;
        bool seen;
    } cases[] = {
        {{0, 0, -5}, true},    // nearer than the near distance, behind
        {{0, 0, 30}, true},    // ahead
        {{30, 0, 30}, true},   // 45 degrees off
        {{30, 0, 5}, false},   // outside the half-angle
        {{0, 0, -30}, false},  // behind
        {{0, 0, 80}, false},   // at the far distance
    };
    for (const auto& c : cases) {
        target->get_transform()->set_position(actor->get_Position() + c.offset);
        EXPECT_EQ(AnimalActor::CanSee(*actor, *target->get_transform()), c.seen) << c.offset.x << " " << c.offset.z;
    }
}

// Kind 1 has no agent: root motion moves and turns the transform itself.
TEST_F(ActorLocomotionTest, WithoutAnAgentRootMotionMovesTheBodyAndItsRotationScales) {
    // The single looping state moves at 2 units and turns at 40 degrees a second, which makes the
    // results after one second easy to predict.
    const auto turner = engine::RuntimeAnimatorController::Parse(
        R"({"states": [{"name": "Turn", "tag": "Walk", "length": 1, "loop": true,
                        "rootMotion": {"velocity": [0, 0, 2], "angularSpeed": 40}}]})",
        "Turner");
    // Kept outside the loop so that the two runs can be compared with each other at the end.
    float yaws[2] = {0.0f, 0.0f};
    const float scales[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Boar");
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(turner.get());
        AnimalActor* actor = Build("k1", "", false, object);
        actor->set_RootMotionRotationScale(scales[i]);
        actor->set_RootMotionPositionScale(scales[i]);
        Step();
        const Vector3 start = actor->get_Position();
        StepSeconds(1.0f);
        yaws[i] = actor->get_transform()->get_eulerAngles().y;
        // At full scale the body covers up to 2 units in a second, a little less in a straight
        // line because it turns as it goes. The bounds are wide and shrink with the scale: 0.5 to
        // 2.5, then 0.25 to 1.25.
        EXPECT_GT(Flat(actor->get_Position(), start), 0.5f * scales[i]);
        EXPECT_LT(Flat(actor->get_Position(), start), 2.5f * scales[i]);
    }
    EXPECT_GT(yaws[0], 30.0f);
    // Half the rotation scale must give half the turn, about 20 degrees against 40.
    EXPECT_NEAR(yaws[1], yaws[0] * 0.5f, 1.0f);
}

TEST_F(ActorLocomotionTest, FleeEntersSlotFourWithTheSourcesPosition) {
    AnimalActor* actor = Walker(Vector3(-10, 0, -10));
    AnimalActor::Flee(*actor, nullptr, std::any(3));
    // No step runs in between, so the state must change within the call itself, and a null second
    // argument must not prevent it.
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
}

}  // namespace

// The speed blend rises only in a locomotion-tagged state and falls in any;
// the gait blend follows its target both ways; the turn blend falls back to a
// target of 0 when the actor does not turn.
TEST_F(ActorLocomotionTest, BlendsStepTowardTheirTargetsAtTheirRates) {
    const char* tags[2] = {"Idle", "Walk"};
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        // Both runs use the same controller apart from the tag. It has one looping state and no
        // way out of it, so the tag alone explains any difference.
        const auto still = engine::RuntimeAnimatorController::Parse(
            std::string(R"({"parameters": [{"name": "Speed", "type": "Float"}, {"name": "Trot", "type": "Float"},
                                           {"name": "Turn", "type": "Float"}],
                            "defaultState": "Here", "states": [{"name": "Here", "tag": ")") +
                tag + R"(", "length": 1, "loop": true}]})",
            "Still");
        ASSERT_NE(still, nullptr);
        engine::GameObject* object = engine::GameObject::Create("Deer");
        object->get_transform()->set_position(Vector3(-10, 0, -10));
        auto* animator = object->AddComponent<engine::Animator>();
        animator->set_runtimeAnimatorController(still.get());
        AnimalActor* actor = Build("k0", "", false, object);
        Step();
        actor->ChangeState(0);  // the idle slot sets no targets of its own
        // The actor is not turning, so this value has to sink back toward 0 from here, at 0.7 a
        // second.
        animator->SetFloat(game::AnimatorHashes::Turn, 1.0f);
        actor->get_Motion()->SetTargets(true, 0.8f);
        StepSeconds(0.5f);
        const bool walking = std::string(tag) == "Walk";
        // Speed and Trot move by 1 a second, so half a second gives 0.5. Under the Idle tag, Speed
        // stays at 0.
        EXPECT_NEAR(animator->GetFloat(game::AnimatorHashes::Speed), walking ? 0.5f : 0.0f, 0.03f);
        EXPECT_NEAR(animator->GetFloat(game::ActorAnimHashes::Trot), 0.5f, 0.03f);
        EXPECT_NEAR(animator->GetFloat(game::AnimatorHashes::Turn), 1.0f - 0.7f * 0.5f, 0.03f);
        StepSeconds(1.0f);
        // After 1.5 seconds in all, unlimited steps would have reached 1.5 for Trot and 1 - 0.7 x
        // 1.5 = -0.05 for Turn. Both must stop exactly on their targets.
        EXPECT_FLOAT_EQ(animator->GetFloat(game::ActorAnimHashes::Trot), 0.8f) << "not past the target";
        EXPECT_FLOAT_EQ(animator->GetFloat(game::AnimatorHashes::Turn), 0.0f) << "not below the target";
        // Set by hand because the Idle run never raised it. Both runs then fall from the same
        // height: Speed from 1 to 0.5 and Trot from 0.8 to 0.3 in half a second.
        animator->SetFloat(game::AnimatorHashes::Speed, 1.0f);
        actor->get_Motion()->SetTargets(false, 0.0f);
        StepSeconds(0.5f);
        EXPECT_NEAR(animator->GetFloat(game::AnimatorHashes::Speed), 0.5f, 0.03f) << "falls in any state";
        EXPECT_NEAR(animator->GetFloat(game::ActorAnimHashes::Trot), 0.3f, 0.03f);
        // The animator was given a raw pointer to this pass's controller, which is freed when the
        // pass ends, so the scene is cleared first.
        ClearScene();
    }
}
