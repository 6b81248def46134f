/*
 * Tests the explosive part of an actor: its settings, riders and props, and the blast that follows
 * its death. A vehicle whose health is gone counts down its delay, then strikes its riders, the
 * actors in reach and the hits queued on it, and is removed. The queue can be filled directly or
 * by a shot that kills the vehicle, and the listener counts the explosions. Settings records are
 * global and are added before the vehicle that should use them is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorRecords.h"
#include "actors/CurveMover.h"
#include "actors/ExplosiveActor.h"
#include "actors/ShotContext.h"
#include "app/AppRoot.h"
#include "app/GameEventListener.h"
#include "engine/Collider.h"
#include "engine/NavMeshObstacle.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "presentation/SoundEventQueue.h"
#include "services/GameClock.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;
using game::BlastHit;
using game::ExplosiveActor;

// Leaves out the height, so the outward push can be checked apart from the lift.
float Horizontal(const Vector3& v) { return std::hypot(v.x, v.z); }

// Vehicles (kind 5) with the default explosion settings of the given radius
// and strength, riders and bystanders of the fixture's kinds, a mission root
// with a listener that counts the explosions.
class ExplosiveActorTest : public ActorDatabaseFixture {
protected:
    // The mission is started first, since the listener is added to its scheduler. The callback
    // captures the fixture, which holds the listener and the counter for the length of a test.
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        running = StartMission("none");
        listener = std::make_shared<game::GameEventListener>();
        listener->propDestroyed = [this](engine::Component*) { ++explosions; };
        running.scheduler->AddListener(listener);
    }

    // The record is stored under the default id, which is where a vehicle without settings of its
    // own ends up. Tests that want these values call this before Vehicle.
    static void Settings(float radius, float strength, float delay = 0.5f) {
        game::ExplosionSettings settings;
        settings.id = ExplosiveActor::kDefaultSettingsId;
        settings.radius = radius;
        settings.strength = strength;
        settings.delay = delay;
        game::ActorRecords::AddExplosionSettings(settings);
    }

    // A kind-5 vehicle at the origin with `points` numbered rider points.
    ExplosiveActor* Vehicle(int points) {
        GameObject* object = GameObject::Create("Vehicle");
        // The points are numbered from 1 and attached before Build, so they are there when the
        // first rider looks for its seat.
        for (int i = 1; i <= points; ++i) {
            engine::Transform* point = GameObject::Create(ExplosiveActor::kRiderPointPrefix + std::to_string(i))->get_transform();
            point->SetParent(object->get_transform(), false);
            point->set_localPosition(Vector3(1.5f, 1.0f, 0.0f));
        }
        AnimalActor* actor = Build("k5", "", false, object);
        Step();  // started: full health
        return actor->get_Explosive();
    }

    // A default-kind rider, built far off and seated on the vehicle's next point.
    AnimalActor* Ride(ExplosiveActor* vehicle) {
        AnimalActor* rider = At("k0", Vector3(50, 0, 0));
        vehicle->AttachRider(rider);
        return rider;
    }

    AnimalActor* At(const std::string& id, const Vector3& position) {
        AnimalActor* actor = Build(id);
        actor->get_transform()->set_position(position);
        return actor;
    }

    // Kept for the whole test because the scheduler takes the listener and the session's progress
    // is read after a shot.
    RunningMission running;
    std::shared_ptr<game::GameEventListener> listener;
    int explosions = 0;
};

TEST_F(ExplosiveActorTest, TheSettingsFallBackToTheDefaultRecordAndAVehicleDrivesOnACurve) {
    // This has to run before the default record is added: with no default to fall back on, an
    // unknown id gives null, and afterwards the same id gives the default.
    EXPECT_EQ(ExplosiveActor::GetSettings("unknown"), nullptr);
    Settings(10.0f, 10.0f);
    game::ActorRecords::AddExplosionSettings({"big", false, 30.0f});
    EXPECT_EQ(ExplosiveActor::GetSettings("")->id, ExplosiveActor::kDefaultSettingsId);
    EXPECT_EQ(ExplosiveActor::GetSettings("unknown")->id, ExplosiveActor::kDefaultSettingsId);
    EXPECT_EQ(ExplosiveActor::GetSettings("big")->radius, 30.0f);
    ExplosiveActor* vehicle = Vehicle(0);
    EXPECT_NE(vehicle->GetComponent<game::CurveMover>(), nullptr);
    EXPECT_EQ(vehicle->get_Settings(), ExplosiveActor::GetSettings(""));
    // A default kind with explosion settings keeps its agent and gets no mover.
    AnimalActor* bomb = Build("k0_bomb");
    EXPECT_EQ(bomb->GetComponent<game::CurveMover>(), nullptr);
}

TEST_F(ExplosiveActorTest, ACarvingBehaviourTurnsOnTheObstaclesOfTheVehicleAndItsActiveChildren) {
    game::SpawnBehaviourDefinition carving;
    carving.id = "carve";
    carving.carving = true;
    game::ActorRecords::AddSpawnBehaviour(carving);
    carving.id = "plain";
    carving.carving = false;
    game::ActorRecords::AddSpawnBehaviour(carving);
    // Only the behaviour with the flag turns carving on; one without it and an empty behaviour
    // name leave it off. The inactive spare child stays off in all three cases, even when its
    // parent carves.
    const std::pair<const char*, bool> cases[] = {{"carve", true}, {"plain", false}, {"", false}};
    for (const auto& [behaviour, carves] : cases) {
        SCOPED_TRACE(behaviour);
        GameObject* object = GameObject::Create("Vehicle");
        // The obstacles and children are put in place before Build, because the behaviour is
        // applied to what it finds on the object then.
        auto* own = object->AddComponent<engine::NavMeshObstacle>();
        GameObject* cab = GameObject::Create("Cab");
        cab->get_transform()->SetParent(object->get_transform(), false);
        auto* cabObstacle = cab->AddComponent<engine::NavMeshObstacle>();
        GameObject* spare = GameObject::Create("Spare");
        spare->get_transform()->SetParent(object->get_transform(), false);
        spare->SetActive(false);
        auto* spareObstacle = spare->AddComponent<engine::NavMeshObstacle>();
        Build("k5", behaviour, false, object);
        Step();
        EXPECT_EQ(own->get_carving(), carves);
        EXPECT_EQ(cabObstacle->get_carving(), carves);
        EXPECT_FALSE(spareObstacle->get_carving());
    }
}

// The blast record of an actor at a distance: the horizontal push is the
// weight (strength × [0.8, 1] × the distance factor) and the lift its multiple.
TEST_F(ExplosiveActorTest, ABlastPushesByDistanceAndLifts) {
    struct Case {
        float radius;
        float distance;
        bool reached;
        float distanceFactor;
        float lift;
    };
    // Up to the near reach of 5 the distance factor is 1, and from there it falls to 0.5 at radius
    // 10, so 7.5 gives 0.75. The lift falls from 4 at the centre to 0.5 at the near reach and
    // stays there, so 2.5 gives 4 - 3.5 × 0.5 = 2.25. A radius of 4 lies within the near reach:
    // its factor is 0.5 throughout and its lift runs over the whole radius.
    const Case cases[] = {
        {10.0f, 10.0f, true, 0.5f, 0.5f},    // exactly at the radius is reached
        {10.0f, 10.01f, false, 0.0f, 0.0f},  // just past it is not
        {10.0f, 5.0f, true, 1.0f, 0.5f},     // at the near reach
        {10.0f, 7.5f, true, 0.75f, 0.5f},
        {10.0f, 2.5f, true, 1.0f, 2.25f},    // within the near reach the lift grows
        {4.0f, 2.0f, true, 0.5f, 2.25f},     // radius at most 5: factor 0.5, lift over [0, radius]
        {4.0f, 4.0f, true, 0.5f, 0.5f},
    };
    constexpr float kStrength = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " at " << c.distance);
        // The last case's actors and settings are removed first, so each vehicle is built with the
        // radius of its own case.
        ClearScene();
        game::ActorRecords::Clear();
        Settings(c.radius, kStrength);
        ExplosiveActor* vehicle = Vehicle(0);
        // The direction (0.6, 0.8) has length 1, so the actor stands exactly at the case's
        // distance. The push must then keep 0.6 of its horizontal length on x.
        AnimalActor* other = At("k0", Vector3(c.distance * 0.6f, 0.0f, c.distance * 0.8f));
        const std::shared_ptr<BlastHit> hit = vehicle->MakeBlastHit(other);
        ASSERT_EQ(hit != nullptr, c.reached);
        // Out of reach there is no record at all, so the checks that read it must be skipped.
        if (!c.reached) continue;
        EXPECT_EQ(hit->actor.get(), other);
        EXPECT_TRUE(hit->fromBlast);
        ASSERT_TRUE(hit->push.has_value());
        const float weight = Horizontal(*hit->push);
        // The weight is random, so it is held to a range. At 7.5 units with strength 10 it lies
        // between 6 and 7.5, and the lift is half of whatever was drawn.
        EXPECT_GE(weight, kStrength * 0.8f * c.distanceFactor - 1e-3f);
        EXPECT_LE(weight, kStrength * c.distanceFactor + 1e-3f);
        EXPECT_NEAR(hit->push->y, weight * c.lift, 1e-3f);
        EXPECT_NEAR(hit->push->x / weight, 0.6f, 1e-3f);  // away from the blast
    }
}

TEST_F(ExplosiveActorTest, AnActorAtTheBlastGetsOnlyTheLiftAndTheDeadAndItselfNone) {
    Settings(10.0f, 10.0f);
    ExplosiveActor* vehicle = Vehicle(0);
    AnimalActor* under = At("k0", Vector3::zero);
    const std::shared_ptr<BlastHit> hit = vehicle->MakeBlastHit(under);
    ASSERT_NE(hit, nullptr);
    // At zero distance there is no direction to push in, so only the lift remains. Its multiple is
    // at its highest there, 4, which gives 10 × 0.8 × 4 = 32 up to 40.
    EXPECT_EQ(Horizontal(*hit->push), 0.0f);
    EXPECT_GE(hit->push->y, 10.0f * 0.8f * 4.0f - 1e-3f);
    EXPECT_LE(hit->push->y, 10.0f * 4.0f + 1e-3f);
    // The vehicle itself, a null actor and a dead one each give no record. The dead one is the
    // actor that was hit a moment ago, so only its death can make the difference.
    EXPECT_EQ(vehicle->MakeBlastHit(vehicle->get_Actor()), nullptr);
    EXPECT_EQ(vehicle->MakeBlastHit(nullptr), nullptr);
    under->set_IsDead(true);
    EXPECT_EQ(vehicle->MakeBlastHit(under), nullptr);
}

TEST_F(ExplosiveActorTest, AMissingRiderPointUsesUpItsNumber) {
    Settings(10.0f, 10.0f);
    ExplosiveActor* vehicle = Vehicle(0);
    ASSERT_EQ(vehicle->get_AttachRoot(), nullptr);  // no model folder: the points sit on the vehicle itself
    // Only point 2 exists, so the first rider is given number 1 and finds no seat.
    GameObject::Create("RiderPoint2")->get_transform()->SetParent(vehicle->get_transform(), false);
    AnimalActor* first = At("k0", Vector3(20, 0, 0));
    AnimalActor* second = At("k0", Vector3(30, 0, 0));
    vehicle->AttachRider(nullptr);  // ignored
    vehicle->AttachRider(first);
    vehicle->AttachRider(second);
    // The count is of numbers handed out, not of seated riders: two actors came, but only the
    // second is in the list. The null rider before them took no number, otherwise the second actor
    // would have missed point 2.
    EXPECT_EQ(vehicle->get_RiderCount(), 2);
    ASSERT_EQ(vehicle->get_Riders().size(), 1u);
    EXPECT_EQ(vehicle->get_Riders()[0].get(), second);
    // A rider without a seat is left as it was, with no parent, no override and its agent on. A
    // seated one hangs on its point, takes its root motion from the vehicle and has its agent
    // turned off, so the two do not both move it.
    EXPECT_EQ(first->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(first->get_RootMotionOverride(), nullptr);
    EXPECT_TRUE(first->get_Agent()->get_enabled());
    EXPECT_EQ(second->get_transform()->get_parent()->get_gameObject()->get_name(), "RiderPoint2");
    EXPECT_EQ(second->get_RootMotionOverride(), vehicle);
    EXPECT_FALSE(second->get_Agent()->get_enabled());
    EXPECT_LT((second->get_Position() - Vector3::zero).get_magnitude(), 1e-4f);  // the point sits at the pivot
}

// Riders first (no push), then the actors in reach that ride nothing, with the
// kind-3 ones moved before all others and the rest keeping that order.
TEST_F(ExplosiveActorTest, TheBlastTargetsPutKindThreeFirstAndKeepTheOrderOfTheRest) {
    Settings(10.0f, 10.0f);
    ExplosiveActor* vehicle = Vehicle(1);
    AnimalActor* rider = Ride(vehicle);
    AnimalActor* near = At("k2", Vector3(3, 0, 0));
    AnimalActor* protectedOne = At("k3", Vector3(4, 0, 0));
    At("k0", Vector3(40, 0, 0));  // out of reach
    const std::vector<std::shared_ptr<BlastHit>> targets = vehicle->GetBlastTargets();
    // Before the reordering the list is rider, near, protected; moving the kind-3 actor up gives
    // protected, rider, near. The rider is within reach too but appears once, as a rider without a
    // push.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0]->actor.get(), protectedOne);
    EXPECT_EQ(targets[1]->actor.get(), rider);
    EXPECT_FALSE(targets[1]->push.has_value());
    EXPECT_EQ(targets[2]->actor.get(), near);
    EXPECT_TRUE(targets[2]->push.has_value());
}

TEST_F(ExplosiveActorTest, ADeadVehicleWaitsItsDelayThenKillsRidersBystandersAndQueuedHitsInOneBlast) {
    Settings(10.0f, 10.0f, 0.5f);
    ExplosiveActor* vehicle = Vehicle(1);
    // The reference shows when the vehicle is gone. Its collider may be looked at only while the
    // object still exists, which the check after the blast takes care of.
    const engine::Ref<GameObject> object = vehicle->get_gameObject();
    engine::Collider* collider = object->AddComponent<engine::SphereCollider>();
    AnimalActor* rider = Ride(vehicle);
    AnimalActor* bystander = At("k0", Vector3(6, 0, 0));
    AnimalActor* far = At("k0", Vector3(60, 0, 0));
    // At 70 units this actor is far beyond the radius of 10, so it can die only through the queue.
    // The one at 60 units is not queued and has to live.
    AnimalActor* queued = At("k0", Vector3(70, 0, 0));
    auto pending = std::make_shared<BlastHit>();
    pending->actor = queued;
    pending->fromBlast = true;
    const std::vector<std::shared_ptr<BlastHit>> queue = {pending};
    vehicle->AddPendingHit(&queue);
    // A null list adds nothing, so the count stays at the single hit from before.
    vehicle->AddPendingHit(nullptr);
    ASSERT_EQ(vehicle->get_PendingHits().size(), 1u);

    Step();
    // A countdown of -1 means that none is running; it starts only once the health is gone.
    EXPECT_EQ(vehicle->get_BlastCountdown(), -1.0f);  // alive: no countdown
    EXPECT_EQ(rider->get_transform()->get_parent()->get_gameObject()->get_name(), "RiderPoint1");
    vehicle->get_Actor()->set_Health(0.0f);
    // At 0.4 s the delay of 0.5 s is still running and the rider lives and stays seated. The next
    // 0.2 s carry it past the end.
    StepSeconds(0.4f);
    EXPECT_GT(vehicle->get_BlastCountdown(), 0.0f);
    EXPECT_FALSE(rider->get_IsDead());
    StepSeconds(0.2f);
    EXPECT_TRUE(rider->get_IsDead());
    EXPECT_EQ(rider->get_transform()->get_parent(), nullptr);
    ASSERT_NE(rider->get_KillingBlast(), nullptr);
    // The target list gives riders no push, so this one comes from the blast itself, which has
    // settings here. Without settings the rider falls unpushed, as the next test shows.
    ASSERT_TRUE(rider->get_KillingBlast()->push.has_value());
    const Vector3 push = *rider->get_KillingBlast()->push;
    // Away from the vehicle (its point is off to +x) and twice as much up as out, 0.7 to 1.2 times the strength.
    EXPECT_GT(push.x, 0.0f);
    EXPECT_NEAR(push.y, 2.0f * push.x, 1e-3f);
    EXPECT_GE(push.get_magnitude(), 7.0f - 1e-3f);
    EXPECT_LE(push.get_magnitude(), 12.0f + 1e-3f);
    EXPECT_TRUE(bystander->get_IsDead());
    EXPECT_TRUE(bystander->get_KilledByBlast());
    EXPECT_TRUE(queued->get_IsDead());
    EXPECT_FALSE(far->get_IsDead());
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(object.get() == nullptr || !collider->get_enabled());
    // The object is gone within three more steps, and the count of 1 shows that the vehicle does
    // not explode again while it waits to be removed.
    Step(3);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(explosions, 1);
}

// Without a settings record the blast waits 0.33 s and reaches only its riders
// (which fall unpushed) and the hits queued on it.
TEST_F(ExplosiveActorTest, ABlastWithoutSettingsKillsItsRidersUnpushed) {
    ExplosiveActor* vehicle = Vehicle(1);
    ASSERT_EQ(vehicle->get_Settings(), nullptr);
    AnimalActor* rider = Ride(vehicle);
    // One unit away would be within almost any radius, so the bystander living through the blast
    // shows that without settings there is no reach at all.
    AnimalActor* bystander = At("k0", Vector3(1, 0, 0));
    EXPECT_EQ(vehicle->MakeBlastHit(bystander), nullptr);
    vehicle->get_Actor()->set_Health(0.0f);
    // The wait falls between the two checks: 0.3 s is short of 0.33 s and 0.4 s is past it.
    StepSeconds(0.3f);
    EXPECT_FALSE(rider->get_IsDead());
    StepSeconds(0.1f);
    EXPECT_TRUE(rider->get_IsDead());
    ASSERT_NE(rider->get_KillingBlast(), nullptr);
    EXPECT_FALSE(rider->get_KillingBlast()->push.has_value());
    EXPECT_FALSE(bystander->get_IsDead());
    EXPECT_EQ(explosions, 1);
}

TEST_F(ExplosiveActorTest, AQueuedHitOnADestroyedActorIsSkipped) {
    Settings(1.0f, 10.0f, 0.1f);
    ExplosiveActor* vehicle = Vehicle(0);
    AnimalActor* gone = At("k0", Vector3(50, 0, 0));
    auto pending = std::make_shared<BlastHit>();
    pending->actor = gone;
    const std::vector<std::shared_ptr<BlastHit>> queue = {pending};
    vehicle->AddPendingHit(&queue);
    // The actor is destroyed at once, while its hit is still queued, so the blast meets a record
    // whose actor is gone. It has to pass over it and still count as one explosion.
    engine::Object::DestroyImmediate(gone->get_gameObject());
    vehicle->get_Actor()->set_Health(0.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(explosions, 1);
    game::GameClock::ResetState();
}

TEST_F(ExplosiveActorTest, AModelPathWithoutAFolderAttachesNoProps) {
    Settings(10.0f, 10.0f);
    // A prefab path without a slash is taken whole as the folder name. Nothing is stored under
    // "Truck", so each prop entry stays in the list with its show mode but without an instance.
    assets->WriteResource("GameData/AnimalModels",
                          DataAssetDocument("AnimalModelDefinition", {{{"key", "m"}, {"prefabPath", "Truck"}}}));
    ReloadDatabase();
    game::AnimalModelDefinition* model = game::GameDatabase::get_Instance().GetAnimalModel("m");
    ASSERT_NE(model, nullptr);
    GameObject* object = GameObject::Create("Vehicle");
    auto* actor = object->AddComponent<AnimalActor>();
    auto info = std::make_shared<game::ActorSpawnInfo>(std::make_shared<game::ObjectiveSlot>());
    info->set_Model(model);
    actor->set_SpawnInfo(info);
    actor->ApplyDefinition("k5");
    ExplosiveActor* vehicle = actor->get_Explosive();
    EXPECT_EQ(vehicle->get_ModelFolder(), "Truck");
    EXPECT_EQ(vehicle->get_AttachRoot(), nullptr);
    for (const auto& prop : vehicle->get_Props()) EXPECT_EQ(prop.instance.get(), nullptr);
    EXPECT_EQ(vehicle->get_Props()[2].showMode, 1);
    EXPECT_EQ(vehicle->get_Props()[5].showMode, 2);
}

// A shot that kills a vehicle queues what its blast will reach and counts those
// actors among the shot's kills: a protected (kind-3) one flags the mission.
TEST_F(ExplosiveActorTest, AKillingShotOnAVehicleQueuesItsBlastTargetsAndCountsThem) {
    Settings(10.0f, 10.0f);
    ExplosiveActor* vehicle = Vehicle(1);
    AnimalActor* rider = Ride(vehicle);
    AnimalActor* protectedOne = At("k3", Vector3(4, 0, 0));
    game::ShotContext shot;
    auto record = std::make_shared<game::ActorHitRecord>(vehicle->get_Actor());
    // The record is made to kill whatever the health, so the test rests on the kill and not on
    // damage numbers.
    record->killsOutright = true;
    shot.hits.push_back(record);
    AnimalActor::EvaluateShot(*vehicle->get_Actor(), shot);
    ASSERT_TRUE(record->killed);
    // The queue has the order of the target list, with the protected actor before the rider. Both
    // already count as kills of the shot and the mission is flagged, although the rider dies only
    // when the blast comes.
    ASSERT_EQ(vehicle->get_PendingHits().size(), 2u);
    EXPECT_EQ(vehicle->get_PendingHits()[0]->actor.get(), protectedOne);
    EXPECT_EQ(vehicle->get_PendingHits()[1]->actor.get(), rider);
    EXPECT_TRUE(shot.killedActors.contains(rider));
    EXPECT_TRUE(shot.killedActors.contains(protectedOne));
    EXPECT_EQ(rider->get_ShotKillKind(), 1);
    EXPECT_TRUE(running.session->get_Progress()->forbiddenKill);
    EXPECT_FALSE(rider->get_IsDead());  // not before the blast
}

// The blast counts game time, not the interface clock that runs on while paused.
TEST_F(ExplosiveActorTest, APausedGameHoldsTheBlastBack) {
    Settings(10.0f, 10.0f, 0.2f);
    GameObject::Create("Clock")->AddComponent<game::GameClock>();
    ExplosiveActor* vehicle = Vehicle(0);
    vehicle->get_Actor()->set_Health(0.0f);
    // One step with the clock running starts the countdown before the pause. A full second at time
    // scale 0 must then use up none of the 0.2 s, and the 0.3 s after the pause finishes them.
    Step();
    engine::Time::set_timeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(explosions, 0);
    engine::Time::set_timeScale(1.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(explosions, 1);
    // The clock's state is shared between tests, so it is put back before the next one.
    game::GameClock::ResetState();
}

// The props of a vehicle come from its model's folder: each that loads is made,
// riding the attach root when its name carries the marker; the active look
// shows one set and hides the other, and the always-shown one stays.
TEST_F(ExplosiveActorTest, AVehiclesPropsComeFromItsModelFolderAndShowByTheActiveLook) {
    // Only three of the six props have a prefab here. The ending "_Attach" sends the idle one to
    // the attach root, while the other two hang on the vehicle itself.
    for (const char* name : {"Body", "Idle_Attach", "Active"})
        assets->Write(std::string("Resources/Vehicles/") + name + ".prefab.json",
                      std::string(R"({"objects": [{"id": 1, "name": ")") + name + R"("}]})");
    assets->WriteResource("GameData/AnimalModels",
                          DataAssetDocument("AnimalModelDefinition", {{{"key", "mv"}, {"prefabPath", "Vehicles/Truck"}}}));
    ReloadDatabase();
    GameObject* object = GameObject::Create("Vehicle");
    const auto child = [](GameObject* parent, const char* name) {
        GameObject* made = GameObject::Create(name);
        made->get_transform()->SetParent(parent->get_transform(), false);
        return made;
    };
    // The attach root and the points must exist before ApplyDefinition, which looks them up by
    // name and hangs the props.
    GameObject* attachRoot = child(object, ExplosiveActor::kDefaultAttachRootName);
    GameObject* front = child(child(object, "Cab"), ExplosiveActor::kFrontPointName);  // a grandchild is found
    GameObject* rear = child(object, ExplosiveActor::kRearPointName);
    auto* actor = object->AddComponent<AnimalActor>();
    // The actor is put together by hand instead of through Build, because the model has to be in
    // its spawn info before the definition is applied; the props folder is taken from the model's
    // path.
    auto info = std::make_shared<game::ActorSpawnInfo>(std::make_shared<game::ObjectiveSlot>());
    info->set_Model(game::GameDatabase::get_Instance().GetAnimalModel("mv"));
    actor->set_SpawnInfo(info);
    actor->ApplyDefinition("k5");
    ExplosiveActor* vehicle = actor->get_Explosive();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->get_ModelFolder(), "Vehicles");
    EXPECT_EQ(vehicle->get_FrontPoint(), front);
    EXPECT_EQ(vehicle->get_RearPoint(), rear);
    EXPECT_EQ(vehicle->get_AttachRoot(), attachRoot->get_transform());
    const auto& props = vehicle->get_Props();
    // Each prop keeps its fixed place in the list even when its prefab is missing, so the indexes
    // used below hold whichever props load.
    for (const std::size_t missing : {1u, 2u, 5u}) EXPECT_EQ(props[missing].instance.get(), nullptr) << missing;
    GameObject* body = props[0].instance.get();
    GameObject* idle = props[3].instance.get();
    GameObject* active = props[4].instance.get();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(body->get_transform()->get_parent(), object->get_transform());
    EXPECT_EQ(idle->get_transform()->get_parent(), attachRoot->get_transform());
    EXPECT_EQ(active->get_transform()->get_parent(), object->get_transform());
    // Attached with the active look off.
    EXPECT_TRUE(body->get_activeSelf());
    EXPECT_TRUE(idle->get_activeSelf());
    EXPECT_FALSE(active->get_activeSelf());
    // The switch swaps the idle prop for the active one and leaves the body alone. No step is
    // needed before the change shows.
    vehicle->SetActiveLook(true);
    EXPECT_TRUE(body->get_activeSelf());
    EXPECT_FALSE(idle->get_activeSelf());
    EXPECT_TRUE(active->get_activeSelf());
}

// A killed vehicle calls, a kind-6 one keeps quiet; the filter never consumes an event.
TEST_F(ExplosiveActorTest, AKilledVehicleCallsUnlessItIsOfKindSix) {
    game::SoundEventQueue* queue = game::AppRoot::get_Instance()->GetHelperComponent();
    ASSERT_NE(queue, nullptr);
    const std::pair<const char*, std::size_t> cases[] = {{"k5", 1u}, {"k6", 0u}};
    for (const auto& [animal, calls] : cases) {
        SCOPED_TRACE(animal);
        AnimalActor* actor = Build(animal);
        ExplosiveActor* vehicle = actor->get_Explosive();
        ASSERT_NE(vehicle, nullptr);
        // The queue is shared by both cases, so each is measured against its own starting size.
        // Event 3 adds nothing for either kind, and event 4 adds one call for k5 and none for k6.
        const std::size_t before = queue->get_Pending().size();
        EXPECT_FALSE(vehicle->OnActorEvent(3, {}));
        EXPECT_EQ(queue->get_Pending().size(), before);
        EXPECT_FALSE(vehicle->OnActorEvent(4, {}));
        EXPECT_EQ(queue->get_Pending().size(), before + calls);
    }
}

// The blast leaves its effect a metre above the vehicle, made sure to clear
// itself away, and queues the explosion sound.
TEST_F(ExplosiveActorTest, TheBlastLeavesASelfClearingEffectAboveTheVehicleAndItsSound) {
    // The prefab holds a bare object without a cleanup component, so the one found later must have
    // been added by the blast.
    assets->Write(std::string("Resources/") + ExplosiveActor::kDefaultEffectPath + ".prefab.json",
                  R"({"objects": [{"id": 1, "name": "Blast"}]})");
    Settings(10.0f, 10.0f, 0.1f);
    ExplosiveActor* vehicle = Vehicle(0);
    vehicle->get_transform()->set_position(Vector3(3, 0, 4));
    game::SoundEventQueue* queue = game::AppRoot::get_Instance()->GetHelperComponent();
    const std::size_t before = queue->get_Pending().size();
    // Calling this directly skips the death and the countdown, so the effect and the sound can be
    // checked at once.
    vehicle->Explode();
    ASSERT_EQ(explosions, 1);
    ASSERT_GT(queue->get_Pending().size(), before);
    EXPECT_EQ(queue->get_Pending().back().EventName, ExplosiveActor::kExplosionSound);
    const std::vector<game::EffectCleanup*> effects = engine::Object::FindObjectsOfType<game::EffectCleanup>();
    ASSERT_EQ(effects.size(), 1u);
    // The vehicle stands off the origin at (3, 0, 4), so the expected (3, 1, 4) shows both that
    // the effect follows it and that it is raised by one.
    EXPECT_EQ(effects[0]->get_transform()->get_position(), Vector3(3, 1, 4));
    const engine::Ref<GameObject> effect = effects[0]->get_gameObject();
    // The wait is taken from the effect's own lifetime plus a margin, so it holds whatever
    // lifetime the blast gives it.
    StepSeconds(effects[0]->lifetime + 0.1f);
    EXPECT_EQ(effect.get(), nullptr);
}

}  // namespace
