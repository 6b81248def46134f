/*
 * Exercises flying animals at two levels inside a simulated scene. Path, banking and terrain tests
 * drive a bare mover through StartPath and FlyTo, while the others build whole actors and push
 * them with events or direct state changes. State 9 is the waiting state and 10 the attack, whose
 * phases run from approach through strike (2) to maul (3), with 5 after the mission's end. Frames
 * pass when a test steps the engine, so a check sets the scene, runs a known time and reads the
 * result. The rig, shooter, attack order and animal definition are shared by the fliers of a test,
 * so cases run in a loop must undo what they change.
 */
#include <gtest/gtest.h>

#include "actors/ActorMarker.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorStates.h"
#include "actors/FlierStates.h"
#include "actors/FlyingActor.h"
#include "app/GameEventListener.h"
#include "app/TimeScaleController.h"
#include "common/TempAssets.h"
#include "engine/BoxCollider.h"
#include "core/StateNameValueArgs.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Mathf.h"
#include "engine/RuntimeAnimatorController.h"
#include "gamedata/AnimalDefinition.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;
using game::FlierAttackState;
using game::FlierWaitState;
using game::FlightPathMover;
using game::FlyingActor;
using game::FlyingActorOrder;

// A flier's controller: it flies, and strikes (a one-second state) into a maul.
constexpr const char* kFlierController = R"({
  "parameters": [{"name": "Bank", "type": "Float"}, {"name": "Flying", "type": "Bool"},
                 {"name": "Hit", "type": "Trigger"}, {"name": "Strike", "type": "Bool"}],
  "defaultState": "Fly",
  "states": [
    {"name": "Fly", "tag": "Fly", "length": 1, "loop": true,
     "transitions": [{"to": "Strike", "duration": 0, "conditions": [{"parameter": "Strike", "mode": "If"}]}]},
    {"name": "Strike", "tag": "Strike", "length": 1,
     "transitions": [{"to": "Maul", "duration": 0, "exitTime": 1}]},
    {"name": "Maul", "tag": "Maul", "length": 1, "loop": true}]})";

// A running mission, the rig standing at the origin and the root's shooter.
class FlyingActorTest : public ActorDatabaseFixture {
protected:
    // The base fixture comes first, since the mission and the database lookup build on it. The rig
    // rests at the origin, so a flier's position is also its offset from the player. The group
    // flag and the damage of 10 per second are set before a test builds its first flier; the tick
    // limits of 1.5 and 5 further down depend on that 10.
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        running = StartMission("none");
        GameObject* rigObject = GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        rig->SetRestPose(Vector3::zero, engine::Quaternion::identity);
        shooter = GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        // The attack order is reached through FlyingActorOrder::get_Instance, so an instance has
        // to stand in the scene before a flier is alarmed.
        GameObject::Create("Order")->AddComponent<FlyingActorOrder>();
        controller = engine::RuntimeAnimatorController::Parse(kFlierController, "Flier");
        definition = game::GameDatabase::get_Instance().GetAnimal("k4");
        definition->set_GroupFlag(true);
        definition->set_AttackDamage(10.0f);
    }

    // Builds a whole actor of animal k4. The position and the animator's controller are in place
    // before Build runs, so the actor starts from its real place and with states to play.
    AnimalActor* Flier(const Vector3& at) {
        GameObject* object = GameObject::Create("Flier");
        object->get_transform()->set_position(at);
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        AnimalActor* actor = Build("k4", "", false, object);
        return actor;
    }

    // Gives a mover with no actor, animator or attack state around it, so path and steering
    // results come from the mover alone.
    static FlightPathMover* MoverAt(const Vector3& at) {
        GameObject* object = GameObject::Create("Mover");
        object->get_transform()->set_position(at);
        return object->AddComponent<FlightPathMover>();
    }

    // StartPath takes scene objects rather than coordinates, so each position gets an object of
    // its own, in the order given; that order is the order of flight.
    static std::vector<GameObject*> Points(const std::vector<Vector3>& at) {
        std::vector<GameObject*> points;
        for (const Vector3& p : at) {
            GameObject* point = GameObject::Create("Waypoint");
            point->get_transform()->set_position(p);
            points.push_back(point);
        }
        return points;
    }

    [[nodiscard]] float FrameStep() { return GetEngine().get_frameStep(); }

    // Steps until the attack reaches the phase or the frame budget is spent. The phase is tested
    // before each step, so an attack already there costs no frame, and tested once more at the
    // end, so a phase reached on the very last frame still counts.
    bool WaitUntilPhase(const FlierAttackState* attack, int phase, int frames) {
        for (int frame = 0; frame < frames && attack->get_Phase() != phase; ++frame) Step();
        return attack->get_Phase() == phase;
    }

    RunningMission running;
    game::ShooterRig* rig = nullptr;
    game::PlayerShooter* shooter = nullptr;
    // The animators are handed the raw pointer from this owner, so it has to outlive the fliers
    // that use it.
    std::unique_ptr<engine::RuntimeAnimatorController> controller;
    // Borrowed from the game database, not owned. A test that wants other values changes them here
    // before it builds its flier.
    game::AnimalDefinition* definition = nullptr;
};

TEST_F(FlyingActorTest, AKindFourActorFliesWithoutAnAgentAndFiltersItsEvents) {
    AnimalActor* actor = Flier(Vector3(0, 5, 20));
    EXPECT_EQ(actor->get_Agent(), nullptr);
    EXPECT_EQ(actor->GetComponent<engine::NavMeshAgent>(), nullptr);
    ASSERT_NE(actor->GetComponent<FlyingActor>(), nullptr);
    ASSERT_NE(actor->GetComponent<FlightPathMover>(), nullptr);
    Step();
    EXPECT_EQ(actor->get_CurrentStateId(), 9);
    // The filter is called directly so that its answer and its side effect can both be seen: event
    // 3 is answered with true and sets the Hit trigger, event 5 is answered with false.
    EXPECT_TRUE(actor->get_EventFilter()(3, {}));
    EXPECT_TRUE(actor->get_Animator()->GetBool("Hit"));
    EXPECT_FALSE(actor->get_EventFilter()(5, {}));
}

// Three waypoints: the loop closes with the first again; a one-way flight ends
// at the last real waypoint (segment 2) with the state broadcast and the object gone.
TEST_F(FlyingActorTest, APathOfThreeWaypointsGetsFourKeysAndAOneWayFlightEndsAtTheLast) {
    const std::vector<GameObject*> points = Points({{0, 0, 0}, {30, 0, 0}, {30, 0, 40}});
    FlightPathMover* mover = MoverAt(Vector3(30, 0, 40));
    mover->StartPath(points, true, 0.0f);
    // The legs measure 30, 40 and, for the closing side of the 3-4-5 triangle, 50. The running
    // distances are therefore 0, 30, 70 and 120, the fourth key being the first waypoint again.
    EXPECT_EQ(mover->get_Curve().get_KeyCount(), 4);
    ASSERT_EQ(mover->get_Distances().size(), 4u);
    EXPECT_FLOAT_EQ(mover->get_Distances()[2], 70.0f);
    EXPECT_FLOAT_EQ(mover->get_PathLength(), 120.0f);
    // The first path has no curve to step on along yet: it starts on the nearest waypoint.
    EXPECT_FLOAT_EQ(mover->get_PathDistance(), 70.0f) << "at the nearest waypoint";
    EXPECT_EQ(mover->get_Mode(), 1);
    EXPECT_TRUE(mover->get_Flying());
    int broadcasts = 0;
    auto listener = std::make_shared<game::GameEventListener>();
    listener->actorStateChanged = [&broadcasts](AnimalActor*) { ++broadcasts; };
    running.scheduler->AddListener(listener);
    // The mover's object is destroyed during the next step, so it is watched through a reference
    // that then reads as null; the plain mover pointer must not be used after that.
    const engine::Ref<GameObject> object = mover->get_gameObject();
    // One frame is enough: the mover starts at distance 70, which is already the last real
    // waypoint.
    Step();
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(broadcasts, 1);
}

// The mover stands at (30, 0, 1) throughout, as no frame runs between the two calls. On the first
// path the waypoint at 50 is about 20 away and the one at 0 about 30, so it starts at 50. On the
// second the nearest waypoint is (30, 0, 0) at path distance 30, and the extra unit makes 31.
TEST_F(FlyingActorTest, ALaterPathStartsOneUnitOnFromItsNearestWaypoint) {
    FlightPathMover* mover = MoverAt(Vector3(30, 0, 1));
    mover->StartPath(Points({{0, 0, 0}, {50, 0, 0}}), false, 0.0f);
    EXPECT_FLOAT_EQ(mover->get_PathDistance(), 50.0f) << "on the nearest waypoint";
    mover->StartPath(Points({{0, 0, 0}, {30, 0, 0}, {30, 0, 40}}), false, 0.0f);
    EXPECT_FLOAT_EQ(mover->get_PathDistance(), 31.0f) << "from the nearest waypoint, one unit on";
    EXPECT_EQ(mover->get_Curve().get_KeyCount(), 4);
}

// The expected speeds fall in a straight line with the gap, 10 * (1 - gap / 6): a gap of 3 gives 5
// and a gap of 6 gives 0. The gap of 9 checks that the result stops at 0 and does not send the
// curve point backwards.
TEST_F(FlyingActorTest, TheCurvePointRunsAtTenUnitsAndWaitsForAFlierSixUnitsBehind) {
    struct Case {
        float gap;
        float speed;
    };
    for (const Case c : {Case{0.0f, 10.0f}, Case{3.0f, 5.0f}, Case{6.0f, 0.0f}, Case{9.0f, 0.0f}}) {
        FlightPathMover* mover = MoverAt(Vector3::zero);
        mover->StartPath(Points({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}}), false, 0.0f);
        mover->set_PathDistance(20.0f);
        // The flier is placed relative to the curve's own point at 20, not to the straight line
        // between waypoints, so the gap is exact whatever shape the curve has there.
        mover->get_transform()->set_position(mover->get_Curve().Evaluate(20.0f) + Vector3(0, 0, c.gap));
        Step();
        EXPECT_NEAR(mover->get_PathDistance(), 20.0f + c.speed * FrameStep(), 1e-4f) << "gap " << c.gap;
        engine::Object::DestroyImmediate(mover->get_gameObject());
    }
}

// The bank is the wanted turn divided by 70 degrees and held within -1 and 1: 35 gives 0.5, -35
// gives -0.5 and 100 gives 1. With slow banking the bank has moved just 0.25 after a quarter of a
// second, although the same turn of 100 would allow 1.
TEST_F(FlyingActorTest, TheBankFollowsTheTurnItWantsUpToSeventyDegrees) {
    struct Case {
        float turn;
        bool slow;
        float seconds;
        float bank;
    };
    for (const Case c : {Case{35.0f, false, 1.0f, 0.5f}, Case{100.0f, false, 1.0f, 1.0f},
                         Case{-35.0f, false, 1.0f, -0.5f}, Case{100.0f, true, 0.25f, 0.25f}}) {
        FlightPathMover* mover = MoverAt(Vector3::zero);
        mover->slowBanking = c.slow;
        const float radians = c.turn * engine::Mathf::Deg2Rad;
        // Sine on x and cosine on z measure the turn from +z, the way a new object faces. At 50
        // units the point is well outside the 5 at which it would count as reached.
        mover->FlyTo(Vector3(std::sin(radians), 0.0f, std::cos(radians)) * 50.0f);
        StepSeconds(c.seconds);
        EXPECT_NEAR(mover->get_Bank(), c.bank, 0.02f) << "turn " << c.turn;
        engine::Object::DestroyImmediate(mover->get_gameObject());
    }
}

// Paused or during a cinematic shot the mover stands still: its path does not
// advance, its bank does not move, and a point reached is not noticed.
TEST_F(FlyingActorTest, WhilePausedOrDuringACinematicShotTheMoverNeitherAdvancesNorSteers) {
    // The playing flag belongs to the whole application, so its old value is kept here and put
    // back after the loop.
    const bool playing = engine::Application::get_isPlaying();
    engine::Application::SetPlaying(true);  // the controller is made on first use while playing
    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    ASSERT_NE(time, nullptr);
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "cinematic shot");
        // Switches the hold on or off in the way the case asks for: through the time controller,
        // or by giving the rig an added component. The rig's own transform serves for that, since
        // what matters is that one is set.
        const auto hold = [&](bool on) {
            if (paused) {
                if (on) time->Pause(); else time->Resume();
            } else {
                rig->set_AddedComponent(on ? rig->get_gameObject()->get_transform() : nullptr);
            }
        };
        FlightPathMover* mover = MoverAt(Vector3::zero);
        mover->StartPath(Points({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}}), false, 0.0f);
        const float start = mover->get_PathDistance();
        // This second mover is 2 units from its point, inside the range of 5, so the first frame
        // it is free to run must notice the arrival and switch terrain avoidance off. While held,
        // avoidance staying on shows that the check did not run.
        FlightPathMover* arriving = MoverAt(Vector3(0, 0, 40));
        arriving->FlyTo(Vector3(2, 0, 40));
        hold(true);
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(mover->get_PathDistance(), start);
        EXPECT_FLOAT_EQ(mover->get_Bank(), 0.0f);
        EXPECT_TRUE(arriving->get_AvoidTerrain()) << "the point within 5 is not noticed";
        hold(false);
        // A single frame after the release must move the path and notice the arrival, which shows
        // that the hold alone kept both back.
        Step();
        EXPECT_GT(mover->get_PathDistance(), start);
        EXPECT_FALSE(arriving->get_AvoidTerrain());
        engine::Object::DestroyImmediate(mover->get_gameObject());
        engine::Object::DestroyImmediate(arriving->get_gameObject());
    }
    engine::Application::SetPlaying(playing);
}

// Flying at a point the flier keeps 1 above the terrain of layer 20 under it,
// keeps that height for a second after the terrain ends, and then sinks back
// to the point's height; other layers are not terrain.
TEST_F(FlyingActorTest, FlyingAtAPointTheFlierClimbsOverTheTerrainAndHoldsThatHeightASecond) {
    // The same box is tried on layer 20 and on layer 0. The second run shows that the climb comes
    // from the layer and not from there being a collider.
    for (const int layer : {20, 0}) {
        SCOPED_TRACE(testing::Message() << "layer " << layer);
        // Centred at z 10 and 40 long, the box covers z from -10 to 30, so the flier starting at z
        // 0 is over it from the first frame. Its top at 10 plus the clearance of 1 gives the
        // expected height of 11.
        auto* ground = Place<engine::BoxCollider>("Ground", Vector3(0, 5, 10));
        ground->set_size(Vector3(20, 10, 40));  // its top at 10
        ground->get_gameObject()->set_layer(layer);
        FlightPathMover* mover = MoverAt(Vector3(0, 5, 0));
        mover->FlyTo(Vector3(0, 5, 100));
        StepSeconds(3.0f);
        const float climbed = mover->get_transform()->get_position().y;
        if (layer != 20) {
            EXPECT_FLOAT_EQ(climbed, 5.0f);
        } else {
            EXPECT_NEAR(climbed, 11.0f, 0.05f);
            // Removing the box in mid-flight stands for the terrain ending. The pointer is cleared
            // so that the cleanup at the end of the loop does not destroy the box a second time.
            engine::Object::DestroyImmediate(ground->get_gameObject());
            ground = nullptr;
            // Half a second lies inside the one-second hold. The further 1.5 seconds bring the
            // total to 2, leaving about a second of sinking, in which more than one unit of height
            // must be lost.
            StepSeconds(0.5f);
            EXPECT_GE(mover->get_transform()->get_position().y, climbed - 1e-3f) << "the height is held";
            StepSeconds(1.5f);
            EXPECT_LT(mover->get_transform()->get_position().y, climbed - 1.0f) << "then it sinks";
        }
        // Avoidance still being on means the point has not counted as reached, so the heights
        // above were measured while the flier was still minding the terrain.
        EXPECT_TRUE(mover->get_AvoidTerrain());
        if (ground != nullptr) engine::Object::DestroyImmediate(ground->get_gameObject());
        engine::Object::DestroyImmediate(mover->get_gameObject());
    }
}

// The frame a one-way flight ends in still steers at the curve point; the
// object goes at the end of that frame.
TEST_F(FlyingActorTest, TheLastFrameOfAOneWayFlightStillSteersAtItsCurvePoint) {
    FlightPathMover* mover = MoverAt(Vector3(30, 0, 40));
    mover->get_transform()->set_eulerAngles(Vector3(0, 90, 0));  // facing +x, the point straight ahead
    mover->StartPath(Points({{0, 0, 0}, {30, 0, 0}, {30, 0, 40}}), true, 0.0f);
    rig->set_AddedComponent(rig->get_gameObject()->get_transform());
    Step();  // a frame time, the flight held
    rig->set_AddedComponent(nullptr);
    const engine::Ref<GameObject> object = mover->get_gameObject();
    // Three units too high and one short of the waypoint, the flier has both a height and a
    // heading to correct, so a frame that skipped the steering would show in the checks below.
    mover->get_transform()->set_position(Vector3(30, 3, 39));
    // The target still being zero proves that the held frame did not steer, so whatever is read
    // below comes from the one PathStep call.
    ASSERT_EQ(mover->get_Target(), Vector3::zero);
    // PathStep is called directly because a full engine step would also destroy the object at its
    // end, leaving nothing to inspect. After the call the end has been handled, yet the object is
    // still alive until the next step.
    mover->PathStep();
    EXPECT_FALSE(mover->get_DestroyAtEnd());
    EXPECT_EQ(mover->get_Segment(), 2);
    EXPECT_EQ(mover->get_Target(), Vector3(30, 0, 40)) << "the curve point at the last waypoint";
    EXPECT_LT(mover->get_transform()->get_position().y, 3.0f) << "the height moved toward the point's";
    EXPECT_LT(mover->get_Bank(), 0.0f) << "banked toward the point, a quarter turn left";
    ASSERT_NE(object.get(), nullptr);
    Step();
    EXPECT_EQ(object.get(), nullptr);
}

// At wake-up the flier hangs its model folder's prop (else the fallback) and
// its two props, hidden, under its attach point (else under itself); the drop
// prop stands apart, hidden, until it is dropped where the flier is.
TEST_F(FlyingActorTest, AtWakeUpTheFlierHangsItsPropsAndKeepsTheDropPropApart) {
    // Makes the smallest prefab that will do, one named object with a transform. The names tell
    // the test which of the prefabs was hung.
    const auto prefab = [](const std::string& name) {
        return R"({"objects": [{"id": 1, "name": ")" + name +
               R"(", "components": [{"id": 2, "type": "engine.Transform", "fields": {}}]}]})";
    };
    assets->Write(std::string("Resources/") + FlyingActor::kFallbackPropPath + ".prefab.json", prefab("Fallback"));
    for (const char* path : {FlyingActor::kPropAPath, FlyingActor::kPropBPath, FlyingActor::kDropPropPath})
        assets->Write(std::string("Resources/") + path + ".prefab.json", prefab(std::string("Own") + path));
    struct Case {
        const char* modelKey;   // m_deer's prefab is Actors/Deer: its folder is Actors/
        bool writeFolderProp;   // Actors/FlierProp
        bool attachPoint;
        const char* hung;
    };
    // The order of the cases matters: the fallback case has to run before the folder's prop is
    // written, as that file then stays. The last case expects the fallback even with the file
    // present, because its model does not lead to that folder.
    for (const Case& c : {Case{"m_deer", false, true, "Fallback"}, Case{"m_deer", true, true, "Folder"},
                          Case{"m", true, false, "Fallback"}}) {
        SCOPED_TRACE(testing::Message() << c.modelKey << " " << c.writeFolderProp);
        if (c.writeFolderProp) {
            assets->Write("Resources/Actors/FlierProp.prefab.json", prefab("Folder"));
            // The first case ran before this prefab existed, so what was loaded is forgotten and
            // the new file can be found.
            TempAssets::ForgetLoaded();
        }
        GameObject* object = GameObject::Create("Flier");
        object->get_transform()->set_position(Vector3(1, 2, 3));
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        engine::Transform* parent = object->get_transform();
        if (c.attachPoint) {
            GameObject* point = GameObject::Create(FlyingActor::kAttachPointName);
            point->get_transform()->SetParent(object->get_transform(), false);
            parent = point->get_transform();
        }
        // The actor is put together by hand here, because its spawn info, which carries the model,
        // must be set before ApplyDefinition; the flier component is looked up after that call.
        auto* actor = object->AddComponent<AnimalActor>();
        auto slot = std::make_shared<game::ObjectiveSlot>();
        slot->animalId = "k4";
        auto info = std::make_shared<game::ActorSpawnInfo>(slot);
        info->set_Model(game::GameDatabase::get_Instance().GetAnimalModel(c.modelKey));
        actor->set_SpawnInfo(info);
        actor->ApplyDefinition("k4");
        auto* flier = object->GetComponent<FlyingActor>();
        ASSERT_NE(flier, nullptr);

        std::vector<std::string> hung;
        for (int i = 0; i < parent->get_childCount(); ++i) {
            const GameObject* child = parent->GetChild(i)->get_gameObject();
            if (child->get_name().starts_with(FlyingActor::kAttachPointName)) continue;
            hung.push_back(child->get_name());
            EXPECT_EQ(child->get_transform()->get_position(), Vector3(1, 2, 3)) << child->get_name();
        }
        // The folder or fallback prop hangs first, followed by props A and B. All three share the
        // flier's position, so they are hung without an offset.
        ASSERT_EQ(hung.size(), 3u);
        EXPECT_TRUE(hung[0].starts_with(c.hung)) << hung[0];
        ASSERT_NE(flier->get_PropA(), nullptr);
        ASSERT_NE(flier->get_PropB(), nullptr);
        EXPECT_EQ(flier->get_PropA()->get_transform()->get_parent(), parent);
        EXPECT_EQ(flier->get_PropB()->get_transform()->get_parent(), parent);
        EXPECT_FALSE(flier->get_PropA()->get_activeSelf());
        EXPECT_FALSE(flier->get_PropB()->get_activeSelf());
        // The speed is checked against a range because it may lie anywhere from 0.8 to 1.2.
        const float speed = actor->get_Animator()->get_speed();
        EXPECT_GE(speed, 0.8f);
        EXPECT_LE(speed, 1.2f);

        // DropProp makes the flier let go of the prop, so the test keeps its own reference to
        // follow the object afterwards.
        const engine::Ref<GameObject> drop = flier->get_DropPropObject();
        ASSERT_NE(drop.get(), nullptr);
        EXPECT_EQ(drop->get_transform()->get_parent(), nullptr);
        EXPECT_FALSE(drop->get_activeSelf());
        object->get_transform()->set_position(Vector3(7, 8, 9));
        flier->DropProp();
        EXPECT_EQ(flier->get_DropPropObject(), nullptr);
        ASSERT_NE(drop.get(), nullptr);
        EXPECT_TRUE(drop->get_activeSelf());
        EXPECT_EQ(drop->get_transform()->get_position(), Vector3(7, 8, 9));
        engine::Object::DestroyImmediate(object);
        // The drop prop has no parent, so destroying the flier does not take it along and it must
        // be destroyed separately.
        engine::Object::DestroyImmediate(drop.get());
    }
}

// A path of one waypoint has no length: the mover stays where it is (the
// remainder by the length would make every distance not a number).
TEST_F(FlyingActorTest, APathOfOneWaypointLeavesTheDistanceANumber) {
    FlightPathMover* mover = MoverAt(Vector3(3, 2, 1));
    mover->StartPath(Points({{0, 2, 0}}), false, 0.0f);
    EXPECT_FLOAT_EQ(mover->get_PathDistance(), 0.0f);
    // The direct call asks for movement whatever the gap. The frames after it do so too: the flier
    // is about 3.2 from the waypoint, under the 6 at which the curve point would wait.
    mover->Advance(4.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(mover->get_PathDistance(), 0.0f);
    const Vector3 at = mover->get_transform()->get_position();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
}

TEST_F(FlyingActorTest, AnAlertIsSwallowedUnderTheCalmAbilityOrForAnUnheardShot) {
    shooter->Setup({});
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    struct Case {
        bool calm;
        std::vector<float> shots;  // the event's shot values, in order
        bool attacks;
    };
    // Only the first shot value counts: a later one above 0 keeps no flier calm.
    for (const Case& c : {Case{false, {0.0f}, true}, Case{true, {0.0f}, false}, Case{false, {1.0f}, false},
                          Case{false, {0.0f, 1.0f}, true}, Case{false, {1.0f, 0.0f}, false}}) {
        AnimalActor* actor = Flier(Vector3(0, 5, 20));
        Step();
        // Out of the waiting slot an alert goes straight to the attack.
        actor->ChangeState(0);
        if (c.calm) aim->ActivateAbility(FlyingActor::kCalmAbility);
        ASSERT_EQ(aim->HasAbilities(FlyingActor::kCalmAbility), c.calm);
        // An alert's arguments begin with the name of the shot value, followed by one
        // name-and-value pair for each shot.
        game::StateArgs args{std::any(std::string(game::ActorState::kShotValueName))};
        for (const float shot : c.shots) args.emplace_back(game::StateNameValueArgs(game::ActorState::kShotValueName, shot));
        // The filter answers true whether the alert is swallowed or acted on, so the outcome has
        // to be read from the state and from the shared order.
        EXPECT_TRUE(actor->get_EventFilter()(0, args));
        EXPECT_EQ(actor->get_CurrentStateId() == 10, c.attacks)
            << "calm " << c.calm << ", shots " << c.shots.size() << ", first " << c.shots.front();
        EXPECT_EQ(FlyingActorOrder::get_Instance()->get_Ordered(), c.attacks);
        // The order is shared by all fliers, so it is reset, and the calm ability switched off,
        // before the next case; otherwise that case would start already ordered or calmed.
        FlyingActorOrder::get_Instance()->ResetOrder();
        if (c.calm) aim->DeactivateAbility(FlyingActor::kCalmAbility);
        engine::Object::DestroyImmediate(actor->get_gameObject());
    }
}

// Fliers at 20, 30 and 40 from the rig: the nearest attacks first, each
// next one only once those ahead are gone.
TEST_F(FlyingActorTest, AfterTheAlarmTheFliersAttackInTurnByTheirDistance) {
    // The fliers are created and alarmed in an order that differs from their distances, so neither
    // can produce the expected turns by accident. Their height of 5 adds the same amount to each
    // squared distance and leaves the ranking as it is.
    AnimalActor* far = Flier(Vector3(0, 5, 40));
    AnimalActor* near = Flier(Vector3(0, 5, 20));
    AnimalActor* middle = Flier(Vector3(0, 5, 30));
    Step();
    for (AnimalActor* actor : {far, near, middle}) actor->SendEvent(2, {});
    EXPECT_EQ(near->GetComponent<FlyingActor>()->get_OrderIndex(), 0);
    EXPECT_EQ(middle->GetComponent<FlyingActor>()->get_OrderIndex(), 1);
    EXPECT_EQ(far->GetComponent<FlyingActor>()->get_OrderIndex(), 2);
    StepSeconds(0.25f);
    EXPECT_EQ(near->get_CurrentStateId(), 10);
    EXPECT_EQ(middle->get_CurrentStateId(), 9);
    EXPECT_EQ(far->get_CurrentStateId(), 9);
    StepSeconds(1.0f);
    EXPECT_EQ(middle->get_CurrentStateId(), 9) << "the first still attacks";

    // Event 4 kills the flier and its object goes, so only the reference may be read afterwards.
    // The next in line must then start within a quarter of a second, while the one behind it keeps
    // waiting.
    const engine::Ref<AnimalActor> nearRef = near;
    near->SendEvent(4, {});
    StepSeconds(0.25f);
    EXPECT_EQ(nearRef.get(), nullptr) << "the killed flier is gone";
    EXPECT_EQ(middle->get_CurrentStateId(), 10);
    EXPECT_EQ(far->get_CurrentStateId(), 9);
    middle->SendEvent(4, {});
    StepSeconds(0.25f);
    EXPECT_EQ(far->get_CurrentStateId(), 10);
}

TEST_F(FlyingActorTest, AFlierOutsideTheGroupNeverAttacks) {
    // The flag is cleared before the flier is built. Both the alarm and a direct alert are then
    // tried, and the wait state must not even have gathered the fliers ahead of it.
    definition->set_GroupFlag(false);
    AnimalActor* actor = Flier(Vector3(0, 5, 20));
    Step();
    actor->SendEvent(2, {});
    EXPECT_TRUE(actor->get_EventFilter()(0, {}));
    StepSeconds(1.0f);
    EXPECT_EQ(actor->get_CurrentStateId(), 9);
    auto* wait = dynamic_cast<FlierWaitState*>(actor->get_CurrentState());
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->get_AheadCollected());
}

// Behind a live flier the animation speed keeps the spacing; once that flier
// is gone the link reads as none and the speed is left alone.
TEST_F(FlyingActorTest, TheSpacingFollowsALiveLinkAndSkipsAKilledOne) {
    AnimalActor* ahead = Flier(Vector3(0, 5, 20));
    AnimalActor* behind = Flier(Vector3(0, 5, 30));
    Step();
    behind->GetComponent<FlyingActor>()->set_Link(ahead->GetComponent<FlyingActor>());
    behind->ChangeState(10);
    Step();
    EXPECT_FLOAT_EQ(behind->get_Animator()->get_speed(), 1.5f) << "ten behind, spacing 5";
    ahead->SendEvent(4, {});
    Step();
    EXPECT_EQ(behind->GetComponent<FlyingActor>()->get_Link(), nullptr);
    // The speed is set by hand to a value other than the 1.5 from before, so a further step that
    // still adjusted the spacing would show.
    behind->get_Animator()->set_speed(1.0f);
    Step();
    EXPECT_FLOAT_EQ(behind->get_Animator()->get_speed(), 1.0f);
}

// Within reach the flier strikes (one second of its strike animation), then
// mauls in ticks of 0.15 to 0.5 s, each worth the attack damage per second;
// it counts as an attacker until its attack state is left.
TEST_F(FlyingActorTest, AFlierInReachStrikesThenMaulsInTicksOfItsDamagePerSecond) {
    // At 2 units the flier is within reach at once, so the attack passes over the approach and is
    // in its strike after a single frame.
    AnimalActor* actor = Flier(Vector3(0, 0, 2));
    Step();
    actor->ChangeState(10);
    Step();
    auto* attack = dynamic_cast<FlierAttackState*>(actor->get_CurrentState());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->get_Phase(), 2);
    EXPECT_TRUE(attack->get_Counted());
    EXPECT_EQ(running.session->attackerCount, 1);
    ASSERT_TRUE(WaitUntilPhase(attack, 3, 120));
    float health = shooter->get_Health();
    float lastDelay = 0.0f;
    int ticks = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        // A delay that has risen means a new tick was drawn. The step just run has already taken
        // one frame off it, so that frame is added back: a draw of 0.3 s must be worth 10 * 0.3 =
        // 3 damage.
        if (attack->get_HitDelay() > lastDelay) {
            EXPECT_NEAR(attack->get_HitDamage(), 10.0f * (attack->get_HitDelay() + FrameStep()), 1e-3f);
        }
        lastDelay = attack->get_HitDelay();
        if (shooter->get_Health() < health) {
            EXPECT_NEAR(health - shooter->get_Health(), attack->get_HitDamage(), 1e-3f);
            // The limits are the shortest and longest delay times the damage per second: 0.15 * 10
            // = 1.5 and 0.5 * 10 = 5.
            EXPECT_GE(attack->get_HitDamage(), 1.5f - 1e-3f);
            EXPECT_LE(attack->get_HitDamage(), 5.0f + 1e-3f);
            health = shooter->get_Health();
            ++ticks;
        }
    }
    EXPECT_GE(ticks, 6);
    actor->ChangeState(0);
    EXPECT_EQ(running.session->attackerCount, 0);
}

TEST_F(FlyingActorTest, LeavingTheAttackGivesThePlayerTheAimBack) {
    shooter->Setup({});
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    // Alternate mode is entered and input switched off beforehand, so that leaving the attack has
    // something to give back. The exit must both offer the controls and enable the input again.
    aim->EnterAlternateMode();
    aim->set_InputEnabled(false);
    AnimalActor* actor = Flier(Vector3(0, 0, 2));
    Step();
    actor->ChangeState(10);
    Step();
    EXPECT_FALSE(aim->get_ControlsOffered());
    actor->ChangeState(0);
    EXPECT_TRUE(aim->get_ControlsOffered());
    EXPECT_TRUE(aim->get_InputEnabled());
}

TEST_F(FlyingActorTest, TheAlarmShowsAWaitingFliersSpottedIndicator) {
    AnimalActor* actor = Flier(Vector3(0, 5, 20));
    GameObject* label = GameObject::Create("Label");
    auto* marker = label->AddComponent<game::ActorMarker>();
    marker->timedIndicator = GameObject::Create("Timed");
    // The indicator starts hidden and must stay so on entering the waiting state. The alarm shows
    // it within the event call itself, without another frame.
    marker->timedIndicator->SetActive(false);
    actor->AttachMarker(label);
    Step();
    ASSERT_EQ(actor->get_CurrentStateId(), 9);
    EXPECT_FALSE(marker->timedIndicator->get_activeSelf());
    actor->SendEvent(2, {});
    EXPECT_TRUE(marker->timedIndicator->get_activeSelf());
}

TEST_F(FlyingActorTest, WithoutAShooterTheMaulAndTheExitDoNothingToThePlayer) {
    AnimalActor* actor = Flier(Vector3(0, 0, 2));
    Step();
    actor->ChangeState(10);
    auto* attack = dynamic_cast<FlierAttackState*>(actor->get_CurrentState());
    ASSERT_NE(attack, nullptr);
    // The shooter is withdrawn once the attack has begun, so the maul and the exit both find none.
    // The object itself lives on, which lets the test read its untouched health, and the attacker
    // count must still return to 0.
    game::AppRoot::get_Instance()->set_Shooter(nullptr);
    ASSERT_TRUE(WaitUntilPhase(attack, 3, 120));
    StepSeconds(2.0f);
    actor->ChangeState(0);
    EXPECT_FLOAT_EQ(shooter->get_Health(), shooter->get_MaxHealth());
    EXPECT_EQ(running.session->attackerCount, 0);
}

// While the rig carries its added camera the attack neither steers nor counts
// its time; the approach goes on once the camera is gone.
TEST_F(FlyingActorTest, WhileTheRigCarriesItsAddedCameraTheAttackStandsStill) {
    AnimalActor* actor = Flier(Vector3(0, 5, 40));
    Step();
    actor->ChangeState(10);
    auto* attack = dynamic_cast<FlierAttackState*>(actor->get_CurrentState());
    ASSERT_NE(attack, nullptr);
    // The camera is added before the attack has had a frame, so none of the first leg's second has
    // run yet. The held 2 seconds would have been enough to finish that leg; afterwards 1.1
    // seconds must suffice.
    rig->set_AddedComponent(rig->get_gameObject()->get_transform());
    StepSeconds(2.0f);
    EXPECT_EQ(attack->get_ApproachStep(), 0) << "the first leg waits for its timer of 1 s";
    rig->set_AddedComponent(nullptr);
    StepSeconds(1.1f);
    EXPECT_EQ(attack->get_ApproachStep(), 1);
}

// The mission's end during the maul hides the prop and stops the damage; the
// flier still turns to face the player.
TEST_F(FlyingActorTest, TheMissionsEndDuringTheMaulHidesThePropAndStopsTheDamage) {
    // Prop A is made from a prefab, so the shipped one is copied into the test's assets before the
    // flier is built; the checks on its visibility need a real object.
    const std::string propPath = std::string(FlyingActor::kPropAPath) + ".prefab.json";
    assets->Write("Resources/" + propPath, Shipped(propPath));
    AnimalActor* actor = Flier(Vector3(0, 0, 2));
    Step();
    actor->ChangeState(10);
    auto* attack = dynamic_cast<FlierAttackState*>(actor->get_CurrentState());
    ASSERT_NE(attack, nullptr);
    ASSERT_TRUE(WaitUntilPhase(attack, 3, 120));
    auto* flier = actor->GetComponent<FlyingActor>();
    ASSERT_NE(flier->get_PropA(), nullptr);
    EXPECT_TRUE(flier->get_PropA()->get_activeSelf());
    running.session->EndMission(false, true, true, 0, 0.0f);
    Step();
    EXPECT_EQ(attack->get_Phase(), 5);
    EXPECT_FALSE(flier->get_PropA()->get_activeSelf());
    // Health is read after the frame that entered phase 5, so damage from the maul before the
    // mission's end does not disturb the comparison.
    const float health = shooter->get_Health();
    actor->get_transform()->set_eulerAngles(Vector3(0, 90, 0));  // facing away along +x
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(shooter->get_Health(), health);
    const Vector3 forward = actor->get_transform()->get_forward();
    EXPECT_LT(forward.z, -0.9f) << "turned back toward the rig at the origin";
}

}  // namespace
