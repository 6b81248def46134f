#include <gtest/gtest.h>

#include "actors/ActorGroup.h"
#include "actors/ActorMovePlanner.h"
#include "actors/PlannerLevelFixture.h"
#include "core/MathUtil.h"
#include "engine/Random.h"

using engine::Vector3;
using game::ActorPathPlanner;

namespace {

using MissionFlowMembersTest = PlannerLevelFixture;

TEST_F(MissionFlowMembersTest, APlacementAroundAPointLiesOnTheMeshWithinTheRadius) {
    engine::Random::InitState(11);
    for (int i = 0; i < 30; ++i) {
        const auto pose = ActorPathPlanner::FindPlacementAround(0, 0, 0, 3.0f);  // the wall runs through the point
        ASSERT_TRUE(pose.has_value());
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
    EXPECT_EQ(planner.get_CurrentTarget(), Vector3(1, 0, 2));
    EXPECT_EQ(planner.get_Destinations().size(), 2u);
    planner.Reset();
    EXPECT_FALSE(planner.get_CurrentTarget().has_value());
    EXPECT_TRUE(planner.get_Destinations().empty());
}

TEST_F(MissionFlowMembersTest, AGroupListsEachMemberOnce) {
    game::AnimalActor* head = Build("k0");
    EXPECT_EQ(head->get_Group(), nullptr);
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
