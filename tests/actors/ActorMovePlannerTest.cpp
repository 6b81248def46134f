/*
 * Exercises ActorMovePlanner against a sample level: Setup gathers the usable move points, the
 * queries pick among them, and booking shifts points between a free and a taken list. Every test
 * builds its own planner, because the lists, the occupants and the rejected points build up as
 * calls are made. A point created by a test counts only once a later Setup has gathered it. Many
 * positions sit just inside or just outside a limit, so moving a point of the sample level can
 * flip a result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/ActorMovePlanner.h"
#include "actors/PlannerLevelFixture.h"
#include "engine/Transform.h"
#include "weapons/ActorMovePoint.h"

using engine::Vector3;
using game::ActorMovePlanner;
using game::ActorMovePoint;

namespace {

// The shooter stands south of the sample level's wall, looking north.
class ActorMovePlannerTest : public PlannerLevelFixture {
protected:
    // The rig is placed after the base SetUp, so this position is the one the tests see. It
    // matters to the results: from (0, 0, -18) the point Open at (-8, 0, 12) is about 31 units
    // away, beyond the 25 that Setup asks for.
    void SetUp() override {
        PlannerLevelFixture::SetUp();
        PlaceRig(Vector3(0, 0, -18));
    }

    // Looks the point up in the level, not in the planner, so a test can also name a point the
    // planner has dropped or rejected. The name must exist, as the result is dereferenced
    // unchecked.
    ActorMovePoint* Point(const std::string& name) const {
        return LevelObject(std::string(ActorMovePlanner::kMovePointsName) + "/" + name)->GetComponent<ActorMovePoint>();
    }

    // The position is set after parenting, so it is a world position whatever the holder's own
    // transform. A planner that is already set up does not list the new point until Setup runs
    // again.
    ActorMovePoint* AddPoint(const std::string& name, const Vector3& at) const {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->get_transform()->SetParent(LevelObject(ActorMovePlanner::kMovePointsName)->get_transform(), false);
        object->get_transform()->set_position(at);
        return object->AddComponent<ActorMovePoint>();
    }

    // Keeps the order of the list, so comparisons against it also pin the order. It reads each
    // point's game object and must not be given a destroyed point.
    static std::vector<std::string> PointNames(const std::vector<ActorMovePoint*>& points) {
        std::vector<std::string> names;
        for (const ActorMovePoint* point : points) names.push_back(point->get_gameObject()->get_name());
        return names;
    }
};

TEST_F(ActorMovePlannerTest, WithoutMovePointsEveryQueryIsNullAndBookingIsIgnored) {
    ActorMovePlanner planner;
    planner.Setup(nullptr, 0);
    EXPECT_FALSE(planner.get_IsEnabled());
    ActorMovePoint* open = Point("Open");
    planner.ClaimPoint(open);
    EXPECT_TRUE(planner.get_TakenPoints().empty());
    // Asked at the very spot where Open stands, so the null cannot come from distance.
    EXPECT_EQ(planner.FindNearestFreePoint(Vector3(-8, 0, 12)), nullptr);
    // A planner without points returns no list at all, while one that merely finds nothing in
    // range returns an empty list.
    EXPECT_FALSE(planner.GetReachablePoints(Vector3(-8, 0, 8), 5, 30, 0).has_value());
    EXPECT_EQ(planner.FindNearestPointAhead(Vector3(-8, 0, 8), Vector3::forward), nullptr);
    EXPECT_EQ(planner.ChooseDestination(Vector3(-8, 0, 8), Vector3::forward, Vector3::zero), nullptr);
    EXPECT_EQ(planner.PickRandomReachablePoint(Vector3(-8, 0, 8), 30), nullptr);
}

TEST_F(ActorMovePlannerTest, SetupKeepsTheFarPointsThatFaceAwayUnlessTheMissionKindDropsTheFacingTest) {
    struct Case {
        int kind;
        std::vector<std::string> points;
    };
    const Case cases[] = {
        {0, {"Open", "BehindWall", "BehindRock"}},
        {8, {"Open", "BehindWall", "BehindRock", "FacingBack"}},  // "Near" is nearer than 25 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ActorMovePlanner planner;
        planner.Setup(level, c.kind);
        EXPECT_TRUE(planner.get_IsEnabled());
        EXPECT_EQ(PointNames(planner.get_FreePoints()), c.points);
    }
    game::ShooterRig::get_Instance()->SetYawLimits(-90.0f, 0.0f);  // the eastern points leave the look limits
    // The limits are changed before this Setup, which applies them while gathering. Only
    // BehindRock drops out, as the other two lie within -90 to 0 degrees.
    ActorMovePlanner planner;
    planner.Setup(level, 0);
    EXPECT_EQ(PointNames(planner.get_FreePoints()), std::vector<std::string>({"Open", "BehindWall"}));
}

// The holder is found level by level: a direct child of the root before one deeper down.
TEST_F(ActorMovePlannerTest, TheMovePointsNearestTheLevelRootAreUsed) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    const auto holder = [root](const char* parentName, const Vector3& at) {
        engine::GameObject* parent = root;
        if (parentName != nullptr) {
            parent = engine::GameObject::Create(parentName);
            parent->get_transform()->SetParent(root->get_transform(), false);
        }
        engine::GameObject* points = engine::GameObject::Create(ActorMovePlanner::kMovePointsName);
        points->get_transform()->SetParent(parent->get_transform(), false);
        points->AddComponent<game::ActorMovePointSet>();
        engine::GameObject* point = engine::GameObject::Create("Point");
        point->get_transform()->SetParent(points->get_transform(), false);
        point->get_transform()->set_position(at);
        return point->AddComponent<ActorMovePoint>();
    };
    // The two holders carry the same name and each has one point, so the single pointer expected
    // below shows that the holders are not merged.
    ActorMovePoint* direct = holder(nullptr, Vector3(-8, 0, 12));
    (void)holder("Deeper", Vector3(8, 0, 12));
    ActorMovePlanner planner;
    planner.Setup(root, 8);
    EXPECT_EQ(planner.get_FreePoints(), std::vector<ActorMovePoint*>({direct}));
}

TEST_F(ActorMovePlannerTest, HiddenPointsAreRejectedForTheRestOfTheMission) {
    ActorMovePlanner planner;
    planner.Setup(level, 0);
    // The query has a side effect: points hidden from the shooter go into the rejected set as the
    // list is built. Here three free points yield one result and two rejections.
    const auto reachable = planner.GetReachablePoints(Vector3(-8, 0, 8), 5, 30, 0);
    ASSERT_TRUE(reachable.has_value());
    EXPECT_EQ(PointNames(*reachable), std::vector<std::string>({"Open"}));
    const std::vector<ActorMovePoint*> rejected(planner.get_RejectedPoints().begin(),
                                                planner.get_RejectedPoints().end());
    EXPECT_EQ(rejected.size(), 2u);
    EXPECT_TRUE(planner.get_RejectedPoints().contains(Point("BehindWall")));
    EXPECT_TRUE(planner.get_RejectedPoints().contains(Point("BehindRock")));
    // Clearing the view does not bring them back.
    engine::Object::DestroyImmediate(SceneRoot("Obstacles"));
    // Proves that the view really is open now, so the unchanged result of the next query can only
    // come from the remembered rejection.
    EXPECT_TRUE(ActorMovePlanner::IsVisibleFromShooter(Vector3(0, 0, -18), *Point("BehindWall")));
    EXPECT_EQ(PointNames(*planner.GetReachablePoints(Vector3(-8, 0, 8), 5, 30, 0)), std::vector<std::string>({"Open"}));
    // The plain nearest-point query does not consult them.
    EXPECT_EQ(planner.FindNearestFreePoint(Vector3(0, 0, 9)), Point("BehindWall"));
}

TEST_F(ActorMovePlannerTest, ReachablePointsKeepToTheDistanceBand) {
    ActorMovePlanner planner;
    planner.Setup(level, 0);
    EXPECT_TRUE(planner.GetReachablePoints(Vector3(-8, 0, 8), 5, 3.9f, 0)->empty());  // Open is 4 away
    // Both ends of the band are inclusive: with maximum and minimum both 4.0, a point exactly 4
    // away still passes.
    EXPECT_EQ(planner.GetReachablePoints(Vector3(-8, 0, 8), 5, 4.0f, 4.0f)->size(), 1u);
    EXPECT_TRUE(planner.GetReachablePoints(Vector3(-8, 0, 8), 5, 30, 4.1f)->empty());
}

TEST_F(ActorMovePlannerTest, BookingMovesPointsBetweenTheListsOnce) {
    ActorMovePlanner planner;
    planner.Setup(level, 0);
    ActorMovePoint* open = Point("Open");
    planner.ClaimPoint(open);
    // The repeated claim must not enter the point twice, or one release would leave a copy behind
    // in the taken list.
    planner.ClaimPoint(open);
    EXPECT_EQ(PointNames(planner.get_TakenPoints()), std::vector<std::string>({"Open"}));
    EXPECT_EQ(PointNames(planner.get_FreePoints()), std::vector<std::string>({"BehindWall", "BehindRock"}));
    planner.ReleasePoint(open);
    planner.ReleasePoint(open);
    EXPECT_TRUE(planner.get_TakenPoints().empty());
    // A released point goes to the end of the free list instead of back to its old place, so Open
    // now comes last.
    EXPECT_EQ(PointNames(planner.get_FreePoints()), std::vector<std::string>({"BehindWall", "BehindRock", "Open"}));
    planner.ClaimPoint(nullptr);
    planner.SetOccupant(nullptr, nullptr);
    EXPECT_EQ(planner.get_FreePoints().size(), 3u);
}

TEST_F(ActorMovePlannerTest, AnOccupantFreesItsPointAtTwoUnitsOrWhenGone) {
    ActorMovePlanner planner;
    planner.Setup(level, 0);
    ActorMovePoint* open = Point("Open");
    ActorMovePoint* wall = Point("BehindWall");
    engine::GameObject* stayer = engine::GameObject::Create("Stayer");
    engine::GameObject* leaver = engine::GameObject::Create("Leaver");
    // 1.99 units keeps the booking and 2.0 ends it, so the limit itself already counts as having
    // left.
    stayer->get_transform()->set_position(open->get_Position() + Vector3(1.99f, 0, 0));
    leaver->get_transform()->set_position(wall->get_Position() + Vector3(0, 0, 2.0f));
    planner.ClaimPoint(open);
    planner.ClaimPoint(wall);
    planner.SetOccupant(open, stayer->get_transform());
    planner.SetOccupant(wall, leaver->get_transform());
    // Leaving is noticed by Update, which compares each occupant's position with its point;
    // SetOccupant alone only records the pair when the occupant still exists.
    planner.Update();
    EXPECT_EQ(PointNames(planner.get_TakenPoints()), std::vector<std::string>({"Open"}));
    engine::Object::DestroyImmediate(stayer);
    planner.Update();
    EXPECT_TRUE(planner.get_TakenPoints().empty());

    // An occupant already destroyed frees its point at once.
    planner.ClaimPoint(open);
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    gone->get_transform()->set_position(open->get_Position());
    engine::Object::DestroyImmediate(gone);
    planner.SetOccupant(open, gone->get_transform());
    EXPECT_TRUE(planner.get_TakenPoints().empty());
}

TEST_F(ActorMovePlannerTest, AnOccupiedPointThatIsDestroyedDropsItsOccupantAndStaysBooked) {
    ActorMovePlanner planner;
    planner.Setup(level, 0);
    ActorMovePoint* open = Point("Open");
    engine::GameObject* stayer = engine::GameObject::Create("Stayer");
    stayer->get_transform()->set_position(open->get_Position());
    planner.ClaimPoint(open);
    planner.SetOccupant(open, stayer->get_transform());
    engine::Object::DestroyImmediate(open->get_gameObject());
    planner.Update();  // the pair goes; a point that is gone is not released
    // Compared by pointer, since PointNames would have to read the destroyed point.
    EXPECT_EQ(planner.get_TakenPoints(), std::vector<ActorMovePoint*>({open}));
    EXPECT_EQ(planner.get_FreePoints().size(), 2u);
    // Five units would be far enough to free the point if the pair were still being watched.
    stayer->get_transform()->set_position(stayer->get_transform()->get_position() + Vector3(5, 0, 0));
    planner.Update();  // no pair is left to free it
    EXPECT_EQ(planner.get_TakenPoints(), std::vector<ActorMovePoint*>({open}));
    EXPECT_EQ(planner.get_FreePoints().size(), 2u);
}

TEST_F(ActorMovePlannerTest, AShortPathHasTwoCornersUpToTheMaximum) {
    // Straight across open ground: two corners. Round the wall's southern end: more.
    EXPECT_TRUE(ActorMovePlanner::HasShortPath(Vector3(-8, 0, 8), Vector3(-8, 0, 12), 2));
    EXPECT_FALSE(ActorMovePlanner::HasShortPath(Vector3(-8, 0, 8), Vector3(-8, 0, 12), 1));
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(Vector3(-4, 0, -2), Vector3(4, 0, -2), engine::NavMesh::AllAreas, path));
    const int corners = static_cast<int>(path.get_corners().size());
    // Guards the checks below: the way must really bend round the wall. The count is taken from
    // the mesh itself, so the limit is tested at exactly that number and at one less.
    ASSERT_GT(corners, 2);
    EXPECT_TRUE(ActorMovePlanner::HasShortPath(Vector3(-4, 0, -2), Vector3(4, 0, -2), corners));
    EXPECT_FALSE(ActorMovePlanner::HasShortPath(Vector3(-4, 0, -2), Vector3(4, 0, -2), corners - 1));
    EXPECT_FALSE(ActorMovePlanner::HasShortPath(Vector3(-4, 0, -2), Vector3(40, 0, -2), 10));  // off the mesh
}

TEST_F(ActorMovePlannerTest, ThePointAheadMustLieBelowTenUnitsInsideTheCone) {
    ActorMovePlanner planner;
    planner.Setup(level, 0);
    const Vector3 from(-8, 0, 2);  // Open lies exactly 10 units ahead
    // Ten units is already too far, and ChooseDestination is bound by the same limit.
    EXPECT_EQ(planner.FindNearestPointAhead(from, Vector3::forward), nullptr);
    EXPECT_EQ(planner.ChooseDestination(from, Vector3::forward, Vector3(-8, 0, 30)), nullptr);
    // From z = 2 this point is 9.9 units ahead, just under the limit.
    ActorMovePoint* nearer = AddPoint("Nearer", Vector3(-8, 0, 11.9f));
    // Setup is repeated so that the planner gathers the point just added.
    planner.Setup(level, 0);
    EXPECT_EQ(planner.FindNearestPointAhead(from, Vector3::forward), nearer);
    EXPECT_EQ(planner.FindNearestPointAhead(from, Vector3::right), nullptr);  // outside the cone
}

TEST_F(ActorMovePlannerTest, ChooseDestinationTakesAPointThatFacesBackAgainstTheHeadingAndTheReference) {
    ActorMovePoint* back = AddPoint("Back", Vector3(-6, 0, 12));
    back->get_transform()->set_rotation(engine::Quaternion::Euler(0, 180, 0));  // faces south
    ActorMovePlanner planner;
    // Kind 8 drops the facing test; with kind 0 a point facing south toward the shooter would not
    // be gathered.
    planner.Setup(level, 8);
    const Vector3 from(-6, 0, 4);
    // The reference north of the point: the facing turns away from it.
    EXPECT_EQ(planner.ChooseDestination(from, Vector3::forward, Vector3(-6, 0, 20)), back);
    // The reference south of it: the facing turns toward it.
    EXPECT_EQ(planner.ChooseDestination(from, Vector3::forward, Vector3(-6, 0, 0)), nullptr);
    // Back is exactly 8 away, so it is the one point within 8.05 and the random pick has a certain
    // outcome.
    EXPECT_EQ(planner.PickRandomReachablePoint(from, 8.05f), back);  // Open lies 8.2 away
}

}  // namespace
