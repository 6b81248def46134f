/*
 * Checks the path helpers on the sample level: a path that stores its points next to a table of
 * running distances, the planner that draws routes and side detours, and a curve that turns a
 * distance into a position. Distance along the path is the shared measure, so most checks compare
 * a distance with a place worked out by hand. Results that depend on chance are drawn repeatedly
 * and tested against bounds or fixed members.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorPath.h"
#include "actors/PlannerLevelFixture.h"
#include "actors/SpawnPose.h"
#include "common/MathAssertions.h"
#include "core/MathUtil.h"
#include "engine/Random.h"

using engine::Vector3;
using game::ActorPath;
using game::ActorPathPlanner;

namespace {

using ActorPathTest = PlannerLevelFixture;

TEST_F(ActorPathTest, APathRoundTheWallKeepsItsDistanceTable) {
    ActorPath path;
    const std::vector<Vector3> waypoints = {Vector3(0, 0, 10)};  // north of the wall's end
    // The waypoint splits the way into two legs, from x = -8 to 0 and from 0 to 8, which is why
    // two segments are expected below.
    ASSERT_TRUE(path.Compute(Vector3(-8, 0, 0), Vector3(8, 0, 0), &waypoints, engine::NavMesh::AllAreas));
    const auto& points = path.get_Points();
    const auto& distances = path.get_Distances();
    ASSERT_GE(points.size(), 3u);
    ASSERT_EQ(points.size(), distances.size());
    EXPECT_EQ(distances.front(), 0.0f);
    EXPECT_FLOAT_EQ(distances.back(), path.get_Length());
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE((points[i] - points[i - 1]).get_magnitude(), ActorPath::kMinPointGap);
        // The table must never decrease, since a pose is looked up by distance.
        EXPECT_GE(distances[i], distances[i - 1]);
    }
    ASSERT_TRUE(path.get_WaypointDistances().has_value());
    ASSERT_EQ(path.get_WaypointDistances()->size(), 1u);  // the end point has none
    // The straight line from (-8, 0, 0) to (0, 0, 10) measures about 12.8; the tolerance leaves
    // room for the mesh moving the corner slightly.
    EXPECT_NEAR((*path.get_WaypointDistances())[0], std::hypot(8.0f, 10.0f), 0.5f);
    EXPECT_EQ(path.get_Segments().size(), 2u);
    EXPECT_GT(path.get_Length(), 2.0f * std::hypot(8.0f, 10.0f) - 0.5f);
}

TEST_F(ActorPathTest, AnUnreachableEndFailsAndAnEndJustOffTheMeshIsMovedOn) {
    ActorPath path;
    EXPECT_FALSE(path.Compute(Vector3(-8, 0, 0), Vector3(60, 0, 0), nullptr, engine::NavMesh::AllAreas));
    ActorPath moved;
    // The end floats 3 units above the ground and is brought down to the mesh, so the last point
    // has a height near 0.
    ASSERT_TRUE(moved.Compute(Vector3(-8, 0, 8), Vector3(-8, 3, 14), nullptr, engine::NavMesh::AllAreas));
    EXPECT_NEAR(moved.get_Points().back().y, 0.0f, 0.3f);
}

TEST_F(ActorPathTest, PosesAlongThePathAreClampedAndFaceAlongIt) {
    ActorPath path;
    path.AddPoint(Vector3(0, 0, 0));
    path.AddPoint(Vector3(0, 0, 0.05f));  // closer than 0.1: dropped
    path.AddPoint(Vector3(0, 0, 10));
    path.AddPoint(Vector3(10, 0, 10));
    ASSERT_EQ(path.get_Points().size(), 3u);
    EXPECT_FLOAT_EQ(path.get_Length(), 20.0f);
    struct Case {
        float distance;
        Vector3 position;
        float yaw;
    };
    // The legs are 10 long each. Distance 15 uses up the first and goes 5 into the second, giving
    // (5, 0, 10) facing east. Values below 0 or above 20 are held at the ends and keep the
    // direction of the nearest leg.
    const Case cases[] = {
        {-5.0f, Vector3(0, 0, 0), 0.0f}, {5.0f, Vector3(0, 0, 5), 0.0f}, {15.0f, Vector3(5, 0, 10), 90.0f},
        {25.0f, Vector3(10, 0, 10), 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const auto pose = path.GetPoseAt(c.distance);
        ASSERT_TRUE(pose.has_value());
        EXPECT_LT((pose->position - c.position).get_magnitude(), 1e-4f);
        EXPECT_NEAR(pose->rotation.get_eulerAngles().y, c.yaw, 1e-3f);
    }
    ActorPath still;
    still.AddPoint(Vector3(-8, 0, 8));
    still.AddPoint(Vector3(-8, 0, 8.05f));
    EXPECT_EQ(still.get_Length(), 0.0f);
    // The second point was dropped as too close, which leaves a single point: no length, no
    // direction and so no pose, even at distance 0.
    EXPECT_FALSE(still.GetPoseAt(0.0f).has_value());
}

TEST_F(ActorPathTest, RoutesTakeOnePointOfEveryGroupInOrder) {
    // A missing group list and an empty one are both answered with no route, not with an empty
    // route.
    EXPECT_FALSE(ActorPathPlanner::BuildRoute(std::nullopt, 1.0f).has_value());
    EXPECT_FALSE(ActorPathPlanner::BuildRoute(std::vector<ActorPathPlanner::PointList>{}, 1.0f).has_value());
    const auto groups = ActorPathPlanner::FindLevelObjectGroups("Way_North,Start_A,Way_East", "");
    // The start is drawn from several points, so the route is built ten times; what all candidates
    // share is x = -15.
    for (int draw = 0; draw < 10; ++draw) {
        const auto route = ActorPathPlanner::BuildRoute(groups, 1.0f);
        ASSERT_TRUE(route.has_value());
        ASSERT_EQ(route->size(), 3u);
        EXPECT_EQ((*route)[0], Vector3(0, 0, 10));
        EXPECT_EQ((*route)[1].x, -15.0f);  // one of the start points
        EXPECT_EQ((*route)[2], Vector3(8, 0, 14));
    }
}

TEST_F(ActorPathTest, ASideDetourLiesBesideTheWayOnTheMesh) {
    // A fixed seed makes the twenty draws repeatable.
    engine::Random::InitState(7);
    for (int draw = 0; draw < 20; ++draw) {
        const auto detour = ActorPathPlanner::FindSideDetour(Vector3(-15, 0, -10), Vector3(15, 0, -10));
        ASSERT_TRUE(detour.has_value());
        // The way is 30 long from x = -15, so its quarter marks are at -7.5 and 7.5, and the
        // detour may stray up to 2 units sideways from z = -10.
        EXPECT_GE(detour->x, -15.0f * 0.5f - 0.01f);  // between a quarter and three quarters of the way
        EXPECT_LE(detour->x, 15.0f * 0.5f + 0.01f);
        EXPECT_LE(std::fabs(detour->z + 10.0f), 2.0f + 1e-3f);
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(*detour, hit, 0.1f, engine::NavMesh::AllAreas));
    }
    EXPECT_FALSE(ActorPathPlanner::FindSideDetour(Vector3(-15, 0, -10), Vector3(60, 0, -10)).has_value());
}

TEST_F(ActorPathTest, APointPathCurveIsKeyedByTheStraightSegments) {
    game::PointPathCurve curve;
    EXPECT_FALSE(curve.Build({}));
    EXPECT_FALSE(curve.get_Curve().has_value());
    ASSERT_TRUE(curve.Build({LevelObject("Points/End_A")}));
    // A single point still makes a valid curve, with one key at distance 0.
    EXPECT_EQ(curve.get_Length(), 0.0f);
    EXPECT_EQ(curve.get_Curve()->get_KeyCount(), 1);
    engine::GameObject* twin = engine::GameObject::Create("Twin");
    twin->get_transform()->set_position(LevelObject("Points/End_A")->get_transform()->get_position());
    ASSERT_TRUE(curve.Build({LevelObject("Points/End_A"), twin}));
    EXPECT_EQ(curve.get_Curve()->get_KeyCount(), 1);  // a curve holds one key per time: the twin adds none
    EXPECT_EQ(curve.get_Length(), 0.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), Vector3(15, 0, 8));
    ASSERT_TRUE(curve.Build(*ActorPathPlanner::FindLevelObject("Road", ActorPathPlanner::kVehiclePathGroupName)));
    EXPECT_FLOAT_EQ(curve.get_Length(), 36.0f);
    // Evaluate takes units travelled, not a fraction: between 12 and 36 the position moves 24
    // units, from x = -6 to x = 18.
    EXPECT_LT((curve.Evaluate(12.0f) - Vector3(-6, 0, 16)).get_magnitude(), 1e-3f);
    EXPECT_LT((curve.Evaluate(36.0f) - Vector3(18, 0, 16)).get_magnitude(), 1e-3f);
    // A point that is gone is left out; a list of nothing but gone points builds nothing.
    ASSERT_TRUE(curve.Build({LevelObject("Points/End_A"), nullptr}));
    EXPECT_EQ(curve.get_Curve()->get_KeyCount(), 1);
    EXPECT_EQ(curve.Evaluate(0.0f), Vector3(15, 0, 8));
    // A failed Build also discards the curve of the previous successful one, so no stale path
    // remains.
    EXPECT_FALSE(curve.Build({nullptr, nullptr}));
    EXPECT_FALSE(curve.get_Curve().has_value());
}

TEST(SpawnPoseTest, ACopiedPoseStartsAtDistanceZero) {
    // A plain pose carries no distance, so the conversion has to fill in 0 instead of leaving the
    // field unset.
    const game::SpawnPose pose(game::Pose(Vector3(1, 2, 3), engine::Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(pose.position, Vector3(1, 2, 3));
    EXPECT_EQ(pose.distance, 0.0f);
    const game::SpawnPose full(1, 2, 3, 0, 0, 0, 1, 7.5f);
    EXPECT_EQ(full.distance, 7.5f);
    EXPECT_EQ(full.rotation.w, 1.0f);
}

}  // namespace
