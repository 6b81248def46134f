/*
 * Checks what happens to an actor's rigidbodies when it enters state 5. The tests put a killing
 * shot, a blast or nothing into the state change and read the body velocities afterwards: which
 * body takes the impulse, how strongly, and what the others keep of the actor's motion. Impulse
 * speeds come from the global settings or from the running mission, so those are put in place
 * before the kill. Where chance is involved, a test fixes the range, bounds the result or seeds
 * the generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorSpawner.h"
#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "actors/PhysicsBodyPart.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/NavMeshAgent.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "weapons/ModelAttachment.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;

// The shipped deer (body 60, neck 8, head 4, hind legs 10), spawned at the
// origin facing +z, with a fixed impulse speed.
class DeathStateTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        ShipDeer();
        engine::Resources::UnloadAll();
        // Set once the deer's data is in place, so that the fixed speed is what the kill finds in
        // the database.
        UseImpulseSpeed(4.0f);
        game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
        deer = spawner.Spawn();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the deer
        // without checking it again.
        ASSERT_NE(deer, nullptr);
        Step();
    }
    void TearDown() override {
        ActorDatabaseFixture::TearDown();
    }

    // With minimum and maximum equal, the drawn speed can only be this one. The settings object is
    // new, so its other values are the defaults.
    static void UseImpulseSpeed(float speed) {
        auto settings = std::make_shared<game::GlobalSettings>();
        settings->set_DeathImpulseMin(speed);
        settings->set_DeathImpulseMax(speed);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    }

    // Gives null for a name the deer does not have. Callers use the result at once, so the names
    // must match the shipped prefab.
    [[nodiscard]] engine::Rigidbody* Body(const std::string& name) const {
        for (engine::Rigidbody* body : deer->get_gameObject()->GetComponentsInChildren<engine::Rigidbody>())
            if (body->get_gameObject()->get_name() == name) return body;
        return nullptr;
    }

    // A killing record whose shot comes from the front at the height.
    static std::shared_ptr<game::ActorHitRecord> ShotFromFront(AnimalActor* actor, float height) {
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        // Starts 10 in front of the deer and runs along -z, so a push along the shot shows as
        // negative z velocity.
        const engine::Ray ray(Vector3(0.0f, height, 10.0f), Vector3::back);
        // The hit is labelled "Neck" at each height, yet a shot at 1.3 moves the main body: the
        // line of the shot picks the body, not this label.
        record->zoneHits.push_back(game::ShotHitRecord::FromMeshHit(nullptr, {}, ray, "Neck"));
        return record;
    }

    AnimalActor* deer = nullptr;
};

TEST_F(DeathStateTest, TheShotImpulseLandsOnTheBodyTheShotLineMeetsFirstBoostedByItsLightness) {
    // Has to exist before the kill, since it is the one that receives the death event.
    AnimalActor* neighbour = Build("k0");
    const auto record = ShotFromFront(deer, 1.81f);  // neck height: the neck is met before the body
    deer->ChangeState(5, {std::any(record)});
    EXPECT_EQ(deer->get_CurrentStateId(), 5);
    EXPECT_FALSE(deer->get_Agent()->get_enabled());
    EXPECT_TRUE(deer->get_IsPhysicsActive());
    EXPECT_EQ(neighbour->get_LastEventId(), 5) << "another actor hears of the death";
    ASSERT_EQ(neighbour->get_LastEventArgs().size(), 1u);
    // any_cast needs the exact stored type, so this also pins that the event carries a plain
    // AnimalActor pointer.
    EXPECT_EQ(std::any_cast<AnimalActor*>(neighbour->get_LastEventArgs()[0]), deer);
    Step();
    // 4 along -z, boosted by (60 / 8 - 1) x 0.5: 17 units per second on the neck.
    const Vector3 neck = Body("Neck")->get_velocity();
    // Bounds are loose because a step has already run since the impulse. -8 is still twice the
    // unboosted speed of 4, so the boost must have been applied.
    EXPECT_LT(neck.z, -8.0f);
    EXPECT_GT(Body("Body")->get_velocity().z, neck.z + 4.0f);
}

TEST_F(DeathStateTest, AtBodyHeightTheMainBodyTakesTheUnboostedImpulse) {
    // For the main body the mass ratio is 60 / 60 = 1, which makes the boost (1 - 1) x 0.5 = 0 and
    // leaves the speed at 4.
    deer->ChangeState(5, {std::any(ShotFromFront(deer, 1.3f))});
    Step();
    const float body = Body("Body")->get_velocity().z;
    EXPECT_LT(body, -2.0f);
    EXPECT_GT(body, -4.5f) << "no boost on the main body itself";
}

TEST_F(DeathStateTest, ALootShotGivesNoImpulseButTheRunningMomentumStays) {
    auto record = ShotFromFront(deer, 1.81f);
    record->grantsLoot = true;
    // Sideways to the shot line, so that momentum shows on x and a shot impulse on z without
    // mixing.
    deer->set_SmoothedVelocity(Vector3(3.0f, 0.0f, 0.0f));
    deer->ChangeState(5, {std::any(record)});
    Step();
    EXPECT_NEAR(Body("Neck")->get_velocity().z, 0.0f, 0.5f);
    EXPECT_GT(Body("Head")->get_velocity().x, 1.5f) << "the other bodies keep the actor's momentum";
    EXPECT_GT(Body("Body")->get_velocity().x, 1.5f);
}

TEST_F(DeathStateTest, AMissionsOwnDeathImpulseReplacesTheGlobalRange) {
    // The deer from SetUp goes first; each case below spawns its own once its mission runs.
    engine::Object::DestroyImmediate(deer->get_gameObject());
    LoadMissions({{{"id", "strong"}, {"tuningFloat3", "20"}}, {{"id", "plain"}}});
    // Applied again after the missions are loaded, so that the plain mission is sure to meet a
    // global speed of 4.
    UseImpulseSpeed(4.0f);
    struct Case {
        const char* mission;
        float slowest;
        float fastest;
    };
    // At body height the main body takes the speed unboosted: 16 to 20 in the mission of its own, else 4.
    for (const Case c : {Case{"strong", 14.0f, 20.5f}, Case{"plain", 2.0f, 4.5f}}) {
        SCOPED_TRACE(c.mission);
        const RunningMission running = StartMission(c.mission);
        // Without a definition both cases would use the global range, so this is settled before
        // the kill.
        ASSERT_NE(running.session->get_CurrentDefinition(), nullptr);
        game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
        deer = spawner.Spawn();
        ASSERT_NE(deer, nullptr);
        Step();
        deer->ChangeState(5, {std::any(ShotFromFront(deer, 1.3f))});
        Step();
        // The push runs along -z; the sign is flipped so that the limits can be written as plain
        // speeds.
        const float body = -Body("Body")->get_velocity().z;
        EXPECT_GT(body, c.slowest);
        EXPECT_LT(body, c.fastest);
        engine::Object::DestroyImmediate(deer->get_gameObject());
        // The mission's root goes too, so that the next case starts its mission without the
        // previous one still in the scene.
        engine::Object::DestroyImmediate(engine::GameObject::Find("Root"));
    }
}

TEST_F(DeathStateTest, TheImpulseSpeedAndLightBodyBoostComeFromTheGameData) {
    engine::Object::DestroyImmediate(deer->get_gameObject());
    WriteActorIndex(*assets, {"GlobalSettings"});
    // A mass factor of 0 switches the boost off: 1 + (7.5 - 1) x 0 = 1, so even the light neck
    // gets just 9.
    assets->WriteResource("GameData/GlobalSettings",
                          DataAssetDocument("GlobalSettings", {{{"deathImpulseMin", "9"},
                                                                {"deathImpulseMax", "9"},
                                                                {"deathImpulseMassFactor", "0"}}}));
    // Replaces the settings that SetUp placed in the database with those read from the written
    // file.
    ReloadDatabase();
    const game::GlobalSettings& settings = game::GlobalSettings::GetCurrentOrDefaults();
    // Confirms that the file was read; with the values from SetUp the checks further down would
    // say nothing about the data.
    ASSERT_EQ(settings.get_DeathImpulseMax(), 9.0f);
    EXPECT_EQ(settings.get_DeathLiftImpulse(), 10.0f) << "a value the data leaves out keeps its default";
    game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
    deer = spawner.Spawn();
    ASSERT_NE(deer, nullptr);
    Step();
    deer->ChangeState(5, {std::any(ShotFromFront(deer, 1.81f))});
    Step();
    // 9 along -z on the neck without a boost for its lightness (17 with the default factor at speed 4).
    const float neck = -Body("Neck")->get_velocity().z;
    // With the default factor of 0.5 the neck would get 9 x 4.25, about 38, far above the upper
    // limit.
    EXPECT_GT(neck, 5.0f);
    EXPECT_LT(neck, 9.5f);
}

TEST_F(DeathStateTest, WithoutAShotTheImpulseComesFromThePlayersStandingPoint) {
    // The rig's object stands off to the side; its standing point is in front of the deer.
    GameObject* object = GameObject::Create("Rig");
    object->get_transform()->set_position(Vector3(50.0f, 1.3f, 0.0f));
    object->AddComponent<engine::Camera>();
    object->AddComponent<game::ShooterRig>()->SetRestPose(Vector3(0.0f, 1.81f, 10.0f), engine::Quaternion::identity);
    // Placed at the side again after SetRestPose, so that the object's position and the standing
    // point differ whatever that call did to the transform.
    object->get_transform()->set_position(Vector3(50.0f, 1.3f, 0.0f));
    deer->ChangeState(5, {});
    Step();
    const Vector3 body = Body("Body")->get_velocity();
    const Vector3 neck = Body("Neck")->get_velocity();
    // Either body may take the push, so the stronger of the two along -z is checked.
    EXPECT_LT(std::min(body.z, neck.z), -2.0f) << "pushed away from the standing point";
    // A push from the rig's object at x = 50 would show up here as sideways speed.
    EXPECT_LT(std::abs(body.x), 0.5f);
    EXPECT_LT(std::abs(neck.x), 0.5f);
}

// A blast's push sets the speed and the direction; with no shot line to follow
// one of the bodies is drawn and takes it, boosted for its lightness.
TEST_F(DeathStateTest, ABlastKillPushesOneDrawnBodyAlongThePushAtItsLength) {
    auto blast = std::make_shared<game::BlastHit>();
    blast->fromBlast = true;
    blast->push = Vector3(12.0f, 0.0f, 0.0f);
    deer->KillByBlast(blast);
    ASSERT_EQ(deer->get_CurrentStateId(), 5);
    const float mainMass = Body("Body")->get_mass();
    int pushed = 0;
    for (engine::Rigidbody* body : deer->get_gameObject()->GetComponentsInChildren<engine::Rigidbody>()) {
        SCOPED_TRACE(body->get_gameObject()->get_name());
        const Vector3 v = body->get_velocity();
        // An exact comparison works because no step has run since the kill: a body that was not
        // pushed has had no gravity yet.
        if (v == Vector3::zero) continue;
        ++pushed;
        // The ratio is held at 1 or more, so no body gets less than the push itself. For the neck
        // it is 60 / 8 = 7.5, a boost of 1 + 6.5 x 0.5 = 4.25 and a speed of 51; the main body
        // gets 12.
        const float boost = 1.0f + (std::max(1.0f, mainMass / body->get_mass()) - 1.0f) * 0.5f;
        EXPECT_NEAR(v.x, 12.0f * boost, 1e-3f);
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
        EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    }
    EXPECT_EQ(pushed, 1);
}

// A carried actor's bodies keep its running momentum and are lifted by the
// lift impulse drawn between 0.7 and 1.2 of the setting (10).
TEST_F(DeathStateTest, ACarriedRunnersOtherBodiesKeepItsMomentumAndAreLifted) {
    GameObject* carrier = GameObject::Create("Carrier");
    deer->get_transform()->SetParent(carrier->get_transform());
    // Parent and override together make the deer a carried actor; entering state 5 then has to
    // free it from the carrier.
    deer->set_RootMotionOverride(carrier);
    deer->set_SmoothedVelocity(Vector3(3.0f, 0.0f, 0.0f));
    auto record = ShotFromFront(deer, 1.81f);
    record->grantsLoot = true;  // no shot impulse on the neck
    deer->ChangeState(5, {std::any(record)});
    EXPECT_EQ(deer->get_transform()->get_parent(), nullptr);
    int carried = 0;
    for (engine::Rigidbody* body : deer->get_gameObject()->GetComponentsInChildren<engine::Rigidbody>()) {
        SCOPED_TRACE(body->get_gameObject()->get_name());
        const Vector3 v = body->get_velocity();
        if (body->get_gameObject()->get_name() == "Neck") {
            EXPECT_EQ(v, Vector3::zero) << "the body the shot met keeps no momentum of its own";
            continue;
        }
        ++carried;
        EXPECT_NEAR(v.x, 3.0f, 1e-4f);
        // The draw spans 10 x 0.7 = 7 to 10 x 1.2 = 12, with a small margin for rounding.
        EXPECT_GE(v.y, 7.0f - 1e-4f);
        EXPECT_LE(v.y, 12.0f + 1e-4f);
        EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    }
    // Keeps the loop from passing on a deer with hardly any bodies besides the neck.
    EXPECT_GE(carried, 3);
}

// While the rig has its added camera a fifth of deaths throw the freed model
// toward the rig; the others only drop it.
TEST_F(DeathStateTest, WhileTheRigHasItsAddedCameraADrawBelowAFifthThrowsTheModelTowardTheRig) {
    GameObject* rigObject = GameObject::Create("Rig");
    // Level with the model at height 1.5 and 4 ahead of it, so a throw toward the rig runs along
    // +z.
    rigObject->get_transform()->set_position(Vector3(0.0f, 1.5f, 4.0f));
    auto* camera = rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    rig->set_AddedComponent(camera);
    int thrown = 0;
    int dropped = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
        AnimalActor* actor = spawner.Spawn();
        ASSERT_NE(actor, nullptr);
        GameObject* model = GameObject::Create("Antlers");
        model->get_transform()->SetParent(actor->get_transform(), false);
        model->get_transform()->set_localPosition(Vector3(0.0f, 1.5f, 0.0f));
        actor->get_gameObject()->AddComponent<game::ModelAttachment>()->SetModel(model);
        Step();

        // The draw is predicted by taking the first value of the seed and then seeding again. This
        // holds only as long as the death state's first random draw is the one that decides the
        // throw.
        engine::Random::InitState(seed);
        const bool throws = engine::Random::get_value() < 0.2f;
        engine::Random::InitState(seed);
        ASSERT_EQ(game::ShooterRig::get_Instance(), rig);
        actor->ChangeState(5, {});
        // The model was created without a rigidbody, so finding one shows that the death freed it.
        const auto* body = model->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << "seed " << seed;
        if (throws) {
            ++thrown;
            EXPECT_GT(body->get_velocity().z, 1.0f) << "seed " << seed << ": toward the rig";
        } else {
            ++dropped;
            // Read before any step, so a model that is only dropped has not yet been moved by
            // gravity.
            EXPECT_EQ(body->get_velocity(), Vector3::zero) << "seed " << seed;
        }
    }
    // Both outcomes must occur among the twelve seeds, or one branch above would go unchecked.
    EXPECT_GT(thrown, 0);
    EXPECT_GT(dropped, 0);
}

}  // namespace
