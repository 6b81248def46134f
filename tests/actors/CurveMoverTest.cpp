/*
 * Checks the component that drives kind-5 actors, in two groups. The first covers which speed
 * applies (override, slow-motion option, record or default) and how pausing passes it on to the
 * animator. The second sends a vehicle along waypoints and follows the path from building the
 * curve and the start facing, through steady driving and braking, to the single end report that
 * reaches a listener through the mission's scheduler. Path tests set everything on the explosive
 * and the mover first, then call StartPath, then step time.
 */
#include <gtest/gtest.h>

#include "actors/ActorDatabaseFixture.h"
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/CurveMover.h"
#include "content/ContentLoader.h"
#include "actors/ExplosiveActor.h"
#include "app/GameEventListener.h"
#include "core/EngineUtils.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Quaternion.h"
#include "engine/RuntimeAnimatorController.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::CurveMover;

// Kind-5 actors with an animator; the "roam" behaviour's record speed is 0.5.
class CurveMoverTest : public ActorDatabaseFixture {
protected:
    // The slow-motion option is static and outlives the fixture, so it is switched off here; left
    // on, it would change the speeds that later tests read.
    void TearDown() override {
        CurveMover::SlowMotionOption().set_Value(false);
        ActorDatabaseFixture::TearDown();
    }

    // Builds the actor on an object that already has its animator and keeps both components in the
    // fixture. An empty behaviour id gives an actor without a record speed.
    AnimalActor* Vehicle(const std::string& behaviourId, bool withMover = true) {
        GameObject* object = GameObject::Create("Truck");
        animator = object->AddComponent<engine::Animator>();
        AnimalActor* actor = Build("k5", behaviourId, false, object);
        mover = object->GetComponent<CurveMover>();  // the explosive adds it
        if (!withMover) {
            // Immediate destruction, so that the mover is already gone when the caller pauses the
            // actor.
            engine::Object::DestroyImmediate(mover);
            mover = nullptr;
        }
        return actor;
    }

    engine::Animator* animator = nullptr;
    CurveMover* mover = nullptr;
};

// A vehicle prefab sets its mover's speed override, brake time and reference velocity.
TEST_F(CurveMoverTest, APrefabSetsTheMoversSettings) {
    assets->Write("Resources/Vehicles/Mover.prefab.json", R"({"objects": [{"id": 1, "name": "Mover", "components": [
        {"id": 2, "type": "CurveMover", "fields": {"speedOverride": 3.5, "brakeTime": 1.2,
         "referenceVelocity": [1, 0, -2]}}]}]})");
    GameObject* prefab = game::ContentLoader::LoadGameObject("Vehicles/Mover", game::ContentLoader::kBuiltInResources);
    ASSERT_NE(prefab, nullptr);
    const auto* made = engine::Object::Instantiate(prefab)->GetComponent<CurveMover>();
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->get_SpeedOverride(), 3.5f);
    EXPECT_FLOAT_EQ(made->get_BrakeTime(), 1.2f);
    EXPECT_EQ(made->get_ReferenceVelocity(), engine::Vector3(1, 0, -2));
    // The speed read back is the override itself, although nothing has set a plain speed on this
    // instance.
    EXPECT_FLOAT_EQ(made->get_Speed(), 3.5f);
}

TEST_F(CurveMoverTest, PausingAKindFiveActorScalesItsMoverFromTheRecordSpeed) {
    AnimalActor* actor = Vehicle("roam");
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.5f);  // taken from the record at wake
    // The factor multiplies the record speed: 0.5 x 0.5 = 0.25. The animator follows at a tenth of
    // the mover's speed, here 0.025, and Resume brings back 0.5 and 0.05.
    actor->Pause(0.5f);
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.25f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.025f);
    actor->Resume();
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.5f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.05f);
}

TEST_F(CurveMoverTest, WithoutARecordSpeedPauseScalesTheCurrentSpeedAndResumeGivesTheDefault) {
    AnimalActor* actor = Vehicle("");
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.0f);
    // With no record the current speed is the base: 4 x 0.5 = 2. Resume does not return to 4 but
    // falls back to the default, whose tenth is the 0.8 on the animator.
    mover->set_Speed(4.0f);
    actor->Pause(0.5f);
    EXPECT_FLOAT_EQ(mover->get_Speed(), 2.0f);
    actor->Resume();
    EXPECT_FLOAT_EQ(mover->get_Speed(), CurveMover::kDefaultSpeed);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.8f);
}

TEST_F(CurveMoverTest, AnOverrideAndTheSlowOptionComeBeforeTheSpeed) {
    Vehicle("roam");
    CurveMover::SlowMotionOption().set_Value(true);
    EXPECT_FLOAT_EQ(mover->get_Speed(), CurveMover::kSlowMotionSpeed);
    // The override is set while the slow option is still on, which shows the full order: override
    // first, then the slow option, then the record's 0.5.
    mover->set_SpeedOverride(3.0f);
    EXPECT_FLOAT_EQ(mover->get_Speed(), 3.0f);
    // The animator speed is brought up to date by this call, to a tenth of the override: 3.0 / 10
    // = 0.3.
    mover->ApplyAnimatorSpeed();
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.3f);
}

TEST_F(CurveMoverTest, AKindFiveActorWithoutAMoverKeepsItsAnimatorSpeedWhenPaused) {
    AnimalActor* actor = Vehicle("roam", false);
    // 0.7 is not a tenth of any speed in play here, so a write to the animator by Pause or Resume
    // would show.
    animator->set_speed(0.7f);
    actor->Pause(0.0f);
    EXPECT_TRUE(actor->get_IsPaused());
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.7f);
    actor->Resume();
    EXPECT_FALSE(actor->get_IsPaused());
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.7f);
}

}  // namespace

namespace {

using engine::Vector3;

// A vehicle at the origin whose front point is 1 ahead of its pivot and its
// rear point 1 behind, on a path of waypoints, driven at 8 m/s; a listener
// counts the path-end broadcasts.
class CurvePathTest : public ActorDatabaseFixture {
protected:
    // The mission comes first because its scheduler carries the broadcasts to the listener. The
    // listener's callback captures the fixture and counts each arrival.
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        const RunningMission running = StartMission("none");
        listener = std::make_shared<game::GameEventListener>();
        listener->actorStateChanged = [this](AnimalActor*) { ++arrivals; };
        running.scheduler->AddListener(listener);
        GameObject* object = GameObject::Create("Truck");
        for (const auto& [name, z] : {std::pair{"FrontPoint", 1.0f}, std::pair{"RearPoint", -1.0f}}) {
            GameObject* point = GameObject::Create(name);
            point->get_transform()->SetParent(object->get_transform(), false);
            point->get_transform()->set_localPosition(Vector3(0, 0, z));
        }
        actor = Build("k5", "", false, object);
        explosive = actor->get_Explosive();
        // The points can only be assigned after Build, since the explosive that holds them does
        // not exist before.
        explosive->set_FrontPoint(game::EngineUtils::FindChild(object, "FrontPoint"));
        explosive->set_RearPoint(game::EngineUtils::FindChild(object, "RearPoint"));
        // The actor has to survive its arrival so that tests can inspect it at the path end; the
        // removal test turns this back on.
        explosive->destroyAtPathEnd = false;
        mover = object->GetComponent<CurveMover>();
        // An override beats the other sources of speed, so the distances expected below follow
        // from 8 m/s alone.
        mover->set_SpeedOverride(8.0f);
    }

    // Creates one object for each position, in path order. Tests that need a gap destroy an entry
    // and null it afterwards.
    std::vector<GameObject*> Points(const std::vector<Vector3>& at) {
        std::vector<GameObject*> points;
        for (const Vector3& p : at) {
            points.push_back(GameObject::Create("Waypoint"));
            points.back()->get_transform()->set_position(p);
        }
        return points;
    }
    // It is this point, not the actor's pivot 1 behind it, that has to lie on the curve at the
    // travelled distance.
    [[nodiscard]] Vector3 Front() const { return explosive->get_FrontPoint()->get_transform()->get_position(); }

    std::shared_ptr<game::GameEventListener> listener;
    int arrivals = 0;
    AnimalActor* actor = nullptr;
    game::ExplosiveActor* explosive = nullptr;
    CurveMover* mover = nullptr;
};

TEST_F(CurvePathTest, BrakingFromFullSpeedStopsAtThePathEndWithTheFrontPointOnTheCurve) {
    mover->StartPath(Points({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}), true, 0.0f);
    EXPECT_FLOAT_EQ(mover->get_PathLength(), 20.0f);
    // Slowing evenly from 8 m/s to 0 over 0.6 s covers half of 8 x 0.6, which is 2.4, so braking
    // has to begin at 20 - 2.4 = 17.6.
    EXPECT_NEAR(mover->get_BrakeDistance(), 20.0f - 0.5f * 8.0f * 0.6f, 1e-4f);
    EXPECT_NEAR(actor->get_transform()->get_eulerAngles().y, 90.0f, 1e-3f);  // facing along the path
    StepSeconds(1.0f);
    EXPECT_NEAR(mover->get_Distance(), 8.0f, 0.2f);
    EXPECT_NEAR((Front() - Vector3(8, 0, 0)).get_magnitude(), 0.0f, 0.2f);
    EXPECT_TRUE(mover->get_IsMoving());
    // Braking starts after 17.6 / 8 = 2.2 s and ends at about 2.8 s, so 4 s in total also cover
    // more than a second at rest, in which the arrival must not be reported again.
    StepSeconds(3.0f);
    EXPECT_NEAR(mover->get_Distance(), 20.0f, 0.2f);
    EXPECT_FLOAT_EQ(mover->get_SpeedFactor(), 0.0f);
    EXPECT_FALSE(mover->get_IsMoving());
    EXPECT_TRUE(mover->get_EndReported());
    EXPECT_TRUE(actor->get_HasLeftScene());
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR((Front() - Vector3(20, 0, 0)).get_magnitude(), 0.0f, 0.2f);
}

TEST_F(CurvePathTest, AVehicleThatAsksForItIsRemovedAtThePathEnd) {
    explosive->destroyAtPathEnd = true;
    // The Ref reads as null once the object is destroyed, whereas a raw pointer would dangle. On
    // this path of 4, braking starts at 1.6 after 0.2 s and ends at about 0.8 s, inside the second
    // stepped below.
    const engine::Ref<GameObject> object = actor->get_gameObject();
    mover->StartPath(Points({{0, 0, 0}, {4, 0, 0}}), true, 0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(arrivals, 1);
}

// The start facing looks ahead on the curve up to half its length and back beyond it.
TEST_F(CurvePathTest, TheStartFacingUsesTheForwardDifferenceAtHalfTheLength) {
    // Two legs of 10 make a length of 20, so the start at 10.0 lies exactly on the half, which
    // still counts as forward, and 10.5 lies just past it. The bend at the middle waypoint gives
    // the two differences distinct headings.
    const std::vector<GameObject*> points = Points({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    for (const float start : {10.0f, 10.5f}) {
        SCOPED_TRACE(start);
        // Building a path adds to the length already there. With the old mover the second case
        // would have a length of 40, and 10.5 would fall in its first half.
        engine::Object::DestroyImmediate(mover);  // a fresh length for each case
        mover = actor->get_gameObject()->AddComponent<CurveMover>();
        mover->StartPath(points, true, start);
        const game::Vector3Curve& curve = mover->get_Curve();
        // For 10.0 this is the curve at 11 minus the curve at 10; for 10.5 it is the curve at 10.5
        // minus the curve at 9.5.
        Vector3 expected = start <= 10.0f ? curve.Evaluate(start + 1.0f) - curve.Evaluate(start)
                                          : curve.Evaluate(start) - curve.Evaluate(start - 1.0f);
        const Vector3 other = start <= 10.0f ? curve.Evaluate(start) - curve.Evaluate(start - 1.0f)
                                             : curve.Evaluate(start + 1.0f) - curve.Evaluate(start);
        // Only the heading in the ground plane counts, so height is dropped before the yaw is
        // taken.
        expected.y = 0.0f;
        const float expectedYaw = engine::Quaternion::LookRotation(expected).get_eulerAngles().y;
        const float otherYaw = engine::Quaternion::LookRotation(other).get_eulerAngles().y;
        // Without this gap the check below would pass whichever difference the mover used.
        ASSERT_GT(std::abs(expectedYaw - otherYaw), 5.0f);  // the two differences tell apart
        EXPECT_NEAR(actor->get_transform()->get_eulerAngles().y, expectedYaw, 1e-2f);
    }
}

TEST_F(CurvePathTest, OnlyAPositiveStartDistanceIsAdded) {
    // A negative start is ignored rather than clamped from the far end: the mover begins at 0.
    mover->StartPath(Points({{0, 0, 0}, {10, 0, 0}}), true, -3.0f);
    EXPECT_EQ(mover->get_Distance(), 0.0f);
    mover->StartPath(Points({{0, 0, 0}, {10, 0, 0}}), true, 2.5f);
    EXPECT_EQ(mover->get_Distance(), 2.5f);
    EXPECT_FLOAT_EQ(mover->get_PathLength(), 20.0f);  // a second build adds to the length
}

// With no brake time the mover runs to the path's end and stops there at once.
TEST_F(CurvePathTest, ABrakeTimeOfZeroStopsAtThePathEnd) {
    for (const float brakeTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(brakeTime);
        mover->set_BrakeTime(brakeTime);
        // For zero and for negative times alike the brake distance equals the path length, so no
        // braking stretch is left before the end.
        EXPECT_FLOAT_EQ(mover->GetBrakeDistance(12.0f), 12.0f);
    }
    // The loop leaves the brake time at -1, so the drive sets its own value.
    mover->set_BrakeTime(0.0f);
    mover->StartPath(Points({{0, 0, 0}, {6, 0, 0}, {12, 0, 0}}), true, 0.0f);
    // 12 at 8 m/s takes 1.5 s: after one second the vehicle is still under way, after two it has
    // arrived.
    StepSeconds(1.0f);
    EXPECT_LT(mover->get_Distance(), 12.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(mover->get_EndReported());
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(mover->get_SpeedFactor(), 0.0f);
    // The tolerance is what 8 m/s covers in a thirtieth of a second, about 0.27, since the stop
    // may come up to a frame past the end.
    EXPECT_NEAR(mover->get_Distance(), 12.0f, 8.0f / 30.0f);
}

TEST_F(CurvePathTest, AMoverStartedWithOneWaypointStaysIdle) {
    // Away from both the origin and the waypoint, so that a snap to either would show in the
    // position.
    actor->get_transform()->set_position(Vector3(5, 0, 5));
    mover->StartPath(Points({{20, 0, 0}}), true, 0.0f);
    // One waypoint makes no curve, and a query then gives zero instead of failing.
    EXPECT_EQ(mover->GetCurvePoint(false, 0.0f), Vector3::zero);
    StepSeconds(0.5f);
    EXPECT_EQ(actor->get_Position(), Vector3(5, 0, 5));
    EXPECT_FALSE(mover->get_IsMoving());
    EXPECT_EQ(arrivals, 0);
}

// A waypoint destroyed before the start leaves no key: the path runs through the others.
TEST_F(CurvePathTest, AWaypointThatIsGoneIsLeftOutOfThePath) {
    // The middle point lies 30 off the straight line. If it still counted, the length would be
    // about 61 instead of 10.
    std::vector<GameObject*> points = Points({{0, 0, 0}, {5, 0, 30}, {10, 0, 0}});
    engine::Object::DestroyImmediate(points[1]);
    // The destroyed entry is nulled so that the path builder meets a null and not a dangling
    // pointer.
    points[1] = nullptr;
    mover->StartPath(points, true, 0.0f);
    EXPECT_FLOAT_EQ(mover->get_PathLength(), 10.0f);
    EXPECT_EQ(mover->get_Curve().get_KeyCount(), 2);
    EXPECT_LT((mover->get_Curve().Evaluate(5.0f) - Vector3(5, 0, 0)).get_magnitude(), 1e-3f);
}

// A path that starts straight up gives no heading, so the actor keeps its own facing.
TEST_F(CurvePathTest, AVerticalStartKeepsTheActorsFacing) {
    // 45 differs from the yaw of 0 that an unset rotation would give, so a reset of the facing
    // would be noticed.
    actor->get_transform()->set_rotation(engine::Quaternion::Euler(0, 45, 0));
    mover->StartPath(Points({{0, 0, 0}, {0, 10, 0}}), true, 0.0f);
    EXPECT_NEAR(actor->get_transform()->get_eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(CurvePathTest, AStopBrakesOverTheBrakeTimeAndResumeGoesOnAtFullSpeed) {
    // Long enough that braking for the path end, due at 97.6, plays no part in this test.
    mover->StartPath(Points({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}), true, 0.0f);
    StepSeconds(0.5f);
    mover->RequestStop();
    const float before = mover->get_Distance();
    StepSeconds(0.3f);
    EXPECT_TRUE(mover->get_IsStopping());
    // 0.3 s is half of the 0.6 s brake time, so half of the speed is left.
    EXPECT_NEAR(mover->get_SpeedFactor(), 0.5f, 0.05f);
    StepSeconds(0.4f);
    EXPECT_EQ(mover->get_SpeedFactor(), 0.0f);
    EXPECT_NEAR(mover->get_Distance() - before, 0.5f * 8.0f * 0.6f, 0.3f);
    mover->Resume();
    StepSeconds(0.5f);
    // 2.4 from the braking plus 0.5 s x 8 m/s = 4 after Resume: full speed is back at once,
    // without a ramp.
    EXPECT_NEAR(mover->get_Distance() - before, 2.4f + 4.0f, 0.4f);
    EXPECT_FALSE(mover->get_EndReported());
}

// A dead vehicle brakes while it waits for its blast.
TEST_F(CurvePathTest, ADeadVehicleBrakes) {
    mover->StartPath(Points({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}), true, 0.0f);
    StepSeconds(0.5f);
    actor->set_Health(0.0f);
    StepSeconds(0.3f);
    EXPECT_NEAR(mover->get_SpeedFactor(), 0.5f, 0.05f);
    // Death slows the vehicle on the same ramp, but without being recorded as a requested stop.
    EXPECT_FALSE(mover->get_IsStopping());
}

TEST_F(CurvePathTest, FollowingTheGroundPutsTheCurvePointOnLayerSixteen) {
    auto* ground = GameObject::Create("Ground");
    ground->set_layer(CurveMover::kGroundLayer);
    ground->get_transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->set_size(Vector3(100, 1, 100));
    auto* wall = GameObject::Create("Wall");  // another layer is passed through
    // The wall spans x from 4.5 to 5.5 and y from 0.5 to 1.5, right under the start at distance 5.
    // A query that took other layers into account would return the wall's height instead of the
    // ground's 0.
    wall->get_transform()->set_position(Vector3(5, 1.0f, 0));
    wall->AddComponent<engine::BoxCollider>()->set_size(Vector3(1, 1, 1));
    Step();
    mover->StartPath(Points({{0, 1.5f, 0}, {10, 1.5f, 0}}), true, 5.0f);
    EXPECT_NEAR(mover->GetCurvePoint(false, 0.0f).y, 1.5f, 1e-3f);
    EXPECT_NEAR(mover->GetCurvePoint(true, 0.0f).y, 0.0f, 1e-3f);
    // The second argument looks ahead along the curve: 5 + 1 gives x = 6.
    EXPECT_NEAR(mover->GetCurvePoint(true, 1.0f).x, 6.0f, 1e-3f);
}

// The animator hears whether the vehicle drives and which way it turns:
// negative for a left turn, positive for a right one.
TEST_F(CurvePathTest, TheAnimatorGetsTheMovingFlagAndTheTurnValue) {
    // The controller declares the two parameters the mover writes, and it is kept here because the
    // animators receive only a raw pointer to it.
    const auto controller = engine::RuntimeAnimatorController::Parse(
        R"({"parameters": [{"name": "Moving", "type": "Bool"}, {"name": "Turn", "type": "Float"}],
            "defaultState": "Drive", "states": [{"name": "Drive", "length": 1, "loop": true}]})",
        "Truck");
    ASSERT_NE(controller, nullptr);
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        GameObject* object = GameObject::Create("Truck2");
        for (const auto& [name, z] : {std::pair{"FrontPoint", 1.0f}, std::pair{"RearPoint", -1.0f}}) {
            GameObject* point = GameObject::Create(name);
            point->get_transform()->SetParent(object->get_transform(), false);
            point->get_transform()->set_localPosition(Vector3(0, 0, z));
        }
        auto* animator = object->AddComponent<engine::Animator>();
        animator->set_runtimeAnimatorController(controller.get());
        AnimalActor* truck = Build("k5", "", false, object);
        game::ExplosiveActor* own = truck->get_Explosive();
        own->set_FrontPoint(game::EngineUtils::FindChild(object, "FrontPoint"));
        own->set_RearPoint(game::EngineUtils::FindChild(object, "RearPoint"));
        own->destroyAtPathEnd = false;
        auto* drive = object->GetComponent<CurveMover>();
        drive->set_SpeedOverride(8.0f);
        // The path runs along +x and then bends to +z for side 1, a left turn, or to -z for side
        // -1, a right turn.
        drive->StartPath(Points({{0, 0, 0}, {10, 0, 0}, {10, 0, 10 * side}, {10, 0, 20 * side}}), true, 0.0f);
        // The flag is set by StartPath itself, before any frame has run.
        EXPECT_TRUE(animator->GetBool(engine::Animator::StringToHash(CurveMover::kMovingParameter)));
        float turn = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            const float value = animator->GetFloat(engine::Animator::StringToHash(CurveMover::kTurnParameter));
            // The turn value comes and goes with the bend, so the strongest value is kept along
            // with its sign.
            if (std::abs(value) > std::abs(turn)) turn = value;
        }
        // A left turn gives negative x 1 and a right turn positive x -1, so one comparison serves
        // both sides.
        EXPECT_LT(turn * side, -0.05f);
        // The path is 30 long: 27.6 at 8 m/s takes 3.45 s and braking 0.6 s, so the extra time
        // sees the vehicle at rest.
        StepSeconds(3.0f);
        EXPECT_FALSE(animator->GetBool(engine::Animator::StringToHash(CurveMover::kMovingParameter)));
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
