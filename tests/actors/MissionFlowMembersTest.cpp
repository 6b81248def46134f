/*
 * Covers the parts a running mission draws on: random placement around a point, the move planner's
 * destinations and claimed points, group membership, and the session's clock. The last test joins
 * two of them, since the session owns the planner and advances it from its own Update, but only
 * once the mission is marked as set up. Frames are driven by hand, with Step before each Update.
 */
#include <gtest/gtest.h>

#include "actors/ActorGroup.h"
#include "actors/ActorMovePlanner.h"
#include "actors/PlannerLevelFixture.h"
#include "core/MathUtil.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "weapons/ActorMovePoint.h"

using engine::Vector3;
using game::ActorPathPlanner;

namespace {

using MissionFlowMembersTest = PlannerLevelFixture;

TEST_F(MissionFlowMembersTest, APlacementAroundAPointLiesOnTheMeshWithinTheRadius) {
    // A fixed seed makes the 30 random draws the same on every run.
    engine::Random::InitState(11);
    for (int i = 0; i < 30; ++i) {
        const auto pose = ActorPathPlanner::FindPlacementAround(0, 0, 0, 3.0f);  // the wall runs through the point
        ASSERT_TRUE(pose.has_value());
        // The small margin allows for float rounding at the edge of the radius.
        EXPECT_LE(game::MathUtil::DistanceXZ(pose->position, Vector3::zero), 3.0f + 1e-4f);
        EXPECT_GE(std::fabs(pose->position.x), 0.9f);  // beside the wall, never in it
    }
    EXPECT_FALSE(ActorPathPlanner::FindPlacementAround(60, 0, 60, 3.0f).has_value());  // off the level
}

TEST_F(MissionFlowMembersTest, TheMovePlannerKeepsTheDestinationsItIsGivenUntilReset) {
    game::ActorMovePlanner planner;
    EXPECT_FALSE(planner.get_CurrentTarget().has_value());
    planner.AddDestination(Vector3(1, 0, 2));
    planner.AddDestination(Vector3(3, 0, 4));
    // The current target is the destination added first; adding another does not replace it.
    EXPECT_EQ(planner.get_CurrentTarget(), Vector3(1, 0, 2));
    EXPECT_EQ(planner.get_Destinations().size(), 2u);
    planner.Reset();
    EXPECT_FALSE(planner.get_CurrentTarget().has_value());
    EXPECT_TRUE(planner.get_Destinations().empty());
}

TEST_F(MissionFlowMembersTest, AGroupListsEachMemberOnce) {
    game::AnimalActor* head = Build("k0");
    EXPECT_EQ(head->get_Group(), nullptr);
    // Adding the component makes the head report this group but does not list it as a member, so
    // the count below is 1 and not 2.
    auto* group = head->get_gameObject()->AddComponent<game::ActorGroup>();
    EXPECT_EQ(head->get_Group(), group);
    game::AnimalActor* member = Build("k0");
    group->AddMember(member);
    group->AddMember(member);
    group->AddMember(nullptr);
    ASSERT_EQ(group->get_Members().size(), 1u);
    EXPECT_EQ(group->get_Members()[0].get(), member);
}

}  // namespace

namespace {

TEST_F(MissionFlowMembersTest, TheSessionCountsMissionTimeAndRunsTheMovePlannerWhileSetUp) {
    PlaceRig(Vector3(0, 0, -18));
    auto planner = std::make_unique<game::ActorMovePlanner>();
    planner->Setup(level, 0);
    // Taken before the move, since the unique_ptr is null afterwards; the session then keeps the
    // planner alive.
    game::ActorMovePlanner* movePlanner = planner.get();
    Session().set_MovePlanner(std::move(planner));
    game::ActorMovePoint* open = movePlanner->get_FreePoints().front();
    engine::GameObject* occupant = engine::GameObject::Create("Occupant");
    occupant->get_transform()->set_position(open->get_Position() + Vector3(3, 0, 0));
    // The point is claimed before its occupant is named, and it then counts as taken.
    movePlanner->ClaimPoint(open);
    movePlanner->SetOccupant(open, occupant->get_transform());
    const auto run = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            Session().Update();
        }
    };
    run(10);
    EXPECT_EQ(Session().get_MissionTime(), 0.0f);  // no mission is set up
    // The occupant is already 3 units away, yet the claim stands because the planner has not been
    // run.
    EXPECT_EQ(movePlanner->get_TakenPoints().size(), 1u);
    Session().set_IsMissionSetUp(true);
    run(10);
    EXPECT_NEAR(Session().get_MissionTime(), 10.0f * engine::Time::get_deltaTime(), 1e-4f);
    // Guards the check above, which would also pass with a frame time of zero.
    EXPECT_GT(Session().get_MissionTime(), 0.0f);
    EXPECT_TRUE(movePlanner->get_TakenPoints().empty());  // its occupant stands 3 units away
}

}  // namespace
