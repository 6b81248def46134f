/*
 * Checks how ActorPathPlanner finds places for actors in the sample level: whether a spot is
 * taken, random spots in a sector before the rig, and poses taken from named points. The planner
 * is called through static methods and reads the world as it stands, so each test first arranges
 * that world with ActorAt, PlaceRig or a level object. Results come back as optionals that are
 * empty when no place is found, and a shortage of free points shows in the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "actors/PlannerLevelFixture.h"
#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Random.h"

using engine::Vector3;
using game::ActorPathPlanner;
using game::MathUtil;

namespace {

class PlacementTest : public PlannerLevelFixture {
protected:
    // The actor is moved right after it is built, so the planner sees it at this position. An
    // excluded actor does not count as occupying its spot.
    game::AnimalActor* ActorAt(const Vector3& at, bool excluded = false) {
        game::AnimalActor* actor = Build("k1", "", excluded);  // kind 1: no agent to move it
        actor->get_transform()->set_position(at);
        return actor;
    }
};

TEST_F(PlacementTest, ASpotIsOccupiedByAnActorWithinHalfAUnitAndTwoUnitsOfHeight) {
    ActorAt(Vector3(5, 0, 5));
    ActorAt(Vector3(-5, 0, 5), true);
    // Distance is measured flat and diagonally: an offset of (0.3, 0.3) is 0.42 long and inside
    // 0.5, while (0.4, 0.4) is 0.57 and outside, although neither axis alone exceeds 0.5.
    EXPECT_TRUE(ActorPathPlanner::IsOccupied(Vector3(5.3f, 0, 5.3f), 0.5f, 2.0f));
    EXPECT_FALSE(ActorPathPlanner::IsOccupied(Vector3(5.4f, 0, 5.4f), 0.5f, 2.0f));
    // A height difference of exactly 2 is already free, so that limit is exclusive.
    EXPECT_FALSE(ActorPathPlanner::IsOccupied(Vector3(5, 2.0f, 5), 0.5f, 2.0f));
    EXPECT_FALSE(ActorPathPlanner::IsOccupied(Vector3(-5, 0, 5), 0.5f, 2.0f));  // excluded from the mission
}

TEST_F(PlacementTest, RandomPlacementsLieInTheSectorOnTheMeshInView) {
    EXPECT_FALSE(ActorPathPlanner::FindRandomPlacement(0, 0, 0, 0).has_value());  // no rig
    PlaceRig(Vector3(0, 0, -18));
    // A fixed seed makes the twenty draws the same on each run.
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        const auto pose = ActorPathPlanner::FindRandomPlacement(-10.0f, 30.0f, 20.0f, 30.0f);
        ASSERT_TRUE(pose.has_value());
        const Vector3 offset = pose->position - Vector3(0, 0, -18);
        const float yaw = MathUtil::YawDegrees(offset);
        EXPECT_GE(yaw, 10.0f - 0.5f);  // -yawLeft is 10 degrees to the right of the view
        EXPECT_LE(yaw, 30.0f + 0.5f);
        const float distance = std::hypot(offset.x, offset.z);
        // The height is left out of the distance, and one unit of slack on both ends lets the
        // final point differ a little from the distance asked for.
        EXPECT_GE(distance, 19.0f);
        EXPECT_LE(distance, 31.0f);
        EXPECT_FALSE(ActorPathPlanner::IsOccupied(pose->position, 0.5f, 2.0f));
    }
}

TEST_F(PlacementTest, APlacementBehindTheWallIsNeverTaken) {
    // From z -18 looking along +z, distances of 25 to 27 land at z 7 to 9, and 10 to 11 at z -8 to
    // -7. The yaw arguments 1 and 1 open a slice from -1 to 1 degree, so the wall decides the
    // outcome and not the direction.
    PlaceRig(Vector3(0, 0, -18));
    // Straight ahead 25 to 27 units lies just north of the wall: hidden by it.
    EXPECT_FALSE(ActorPathPlanner::FindRandomPlacement(1.0f, 1.0f, 25.0f, 27.0f).has_value());
    // Nearer, in front of the wall, the same sector is in view.
    EXPECT_TRUE(ActorPathPlanner::FindRandomPlacement(1.0f, 1.0f, 10.0f, 11.0f).has_value());
}

TEST_F(PlacementTest, PickedPlacementsPreferFreePoints) {
    const auto three = ActorPathPlanner::PickPlacements("Start_A", 2);
    ASSERT_TRUE(three.has_value());
    ASSERT_EQ(three->size(), 2u);
    EXPECT_NE(three->at(0).position, three->at(1).position);
    // No error so far, so the message expected further down must come from the second call.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);

    // These two actors take the points at z 4 and 8, leaving z 12 as the one free point of the
    // group.
    ActorAt(Vector3(-15, 0, 4));
    ActorAt(Vector3(-15, 0, 8));
    const auto filled = ActorPathPlanner::PickPlacements("Start_A", 3);
    ASSERT_TRUE(filled.has_value());
    ASSERT_EQ(filled->size(), 3u);
    // Three were asked for with one point free: the free point is repeated instead of handing out
    // an occupied one, and the shortage is logged.
    for (const game::Pose& pose : *filled) EXPECT_EQ(pose.position, Vector3(-15, 0, 12));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "too few free points"));

    ActorAt(Vector3(-15, 0, 12));
    // With all points taken the call still returns the full number asked for, now from occupied
    // points, so only their shared x is checked.
    const auto repeated = ActorPathPlanner::PickPlacements("Start_A", 5);
    ASSERT_TRUE(repeated.has_value());
    EXPECT_EQ(repeated->size(), 5u);
    for (const game::Pose& pose : *repeated) EXPECT_EQ(pose.position.x, -15.0f);

    EXPECT_FALSE(ActorPathPlanner::PickPlacements("Nowhere", 1).has_value());
}

TEST_F(PlacementTest, APickedPlacementIsThePointsOwnPose) {
    engine::GameObject* end = LevelObject("Points/End_A");
    // Turned away from the default rotation, so that a pose that copied only the position would be
    // noticed.
    end->get_transform()->set_rotation(engine::Quaternion::Euler(0, 30, 0));
    const auto pose = ActorPathPlanner::PickPlacement("End_A");
    ASSERT_TRUE(pose.has_value());
    EXPECT_EQ(pose->position, Vector3(15, 0, 8));
    EXPECT_NEAR(pose->rotation.get_eulerAngles().y, 30.0f, 1e-3f);
    ActorPathPlanner::PlacementOptions first;
    first.useFirstPoint = true;
    // Asked five times, because a random choice among the group's points could match the first one
    // by luck once.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ActorPathPlanner::PickPlacement("Start_A", &first)->position, Vector3(-15, 0, 4));
    ActorPathPlanner::PlacementOptions road;
    // The point is looked up in the group named here, which is how a vehicle path can serve as a
    // source of placements.
    road.groupName = ActorPathPlanner::kVehiclePathGroupName;
    road.useFirstPoint = true;
    EXPECT_EQ(ActorPathPlanner::PickPlacement("Road", &road)->position, Vector3(-18, 0, 16));
}

}  // namespace

namespace {

TEST_F(PlacementTest, WithThePlacementDebugOnEveryTryIsMarkedAndTheFirstAcceptedIsKept) {
    PlaceRig(Vector3(0, 0, -18));
    // The switch is on the debug page before any placement ran.
    game::DebugOptionBool* option = nullptr;
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    for (int at = 0; at < page.get_Count() && option == nullptr; ++at)
        if (page.GetOption(at).get_Name() == ActorPathPlanner::kPlacementDebugName)
            option = dynamic_cast<game::DebugOptionBool*>(&page.GetOption(at));
    // Same address, not just same name: the entry on the page is the object the planner reads, so
    // setting it here reaches the planner.
    ASSERT_EQ(option, &ActorPathPlanner::PlacementDebug());
    option->SetValue(true, false);
    engine::Random::InitState(9);
    const auto pose = ActorPathPlanner::FindRandomPlacement(40.0f, 40.0f, 20.0f, 28.0f);
    // Switched off before the assertions, since a failed ASSERT returns at once and would leave
    // this shared option on for later tests.
    option->SetValue(false, false);
    ASSERT_TRUE(pose.has_value());
    int markers = 0;
    bool firstMarked = false;
    for (int i = 0; i < level->get_transform()->get_childCount(); ++i) {
        const engine::Transform* child = level->get_transform()->GetChild(i);
        if (child->get_gameObject()->get_name() != "PlacementMarker") continue;
        ++markers;
        // Markers carry no collider, so raycasts pass through them and they cannot influence the
        // tries that follow.
        EXPECT_EQ(child->get_gameObject()->GetComponent<engine::Collider>(), nullptr);
        firstMarked = firstMarked || child->get_position() == pose->position;
    }
    EXPECT_GT(markers, 100);  // every try that reached the ground, not just the first accepted one
    EXPECT_TRUE(firstMarked);
}

}  // namespace
