#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/SampleLevelFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorPart.h"
#include "actors/ActorSpawner.h"
#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "missions/MissionStats.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshBuilder.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/TargetActivationDirector.h"
#include "presentation/ItemFoundPopup.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;

// The shipped deer spawned on the sample level's mesh, warped to (-10, 0, -8) facing +z,
// its ground on layer 16, a mission on it ("any": one kill of any kind;
// "gut": a gut kill), an application root with its session and a listener of
// the hit (1), death (2), final-kill (9) and announced-kill (10) broadcasts,
// and a shooter whose rig looks along -z.
class ShotKillTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        log = std::make_unique<LogCapture>();  // the small database lacks the tables a game needs
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        ActorDatabaseFixture::WriteActorTables(*assets);
        ActorDatabaseFixture::WriteActorIndex(*assets, {"Missions", "StoreItems"});
        assets->WriteResource("GameData/Missions",
                              DataAssetDocument("MissionDefinition",
                                                {{{"id", "any"}, {"killType", "100"}, {"targetId", "deer"}, {"targetCount", "1"}},
                                                 {{"id", "gut"}, {"killType", "1"}, {"targetId", "deer"}, {"targetCount", "5"}}}));
        assets->WriteResource("GameData/StoreItems", DataAssetDocument("StoreItemDefinition", {{{"id", "trophy"}}}));
        ActorDatabaseFixture::ShipDeer(*assets);
        for (const char* path : {"Effects/Decals/Ground.prefab.json", "Effects/DeathDecal.prefab.json",
                                 "Effects/AimPointHit.prefab.json"})
            assets->Write(std::string("Resources/") + path, ActorDatabaseFixture::Shipped(path));
        ActorDatabaseFixture::ReloadDatabase();
        ActorDatabaseFixture::AddActorRecords();
        game::ActorRecords::AddLootTable({"loot_default", {{"trophy", 1.0f}}});
        game::ItemFoundPopup::ClearFinds();

        ASSERT_TRUE(SampleLevelFixture::LoadSampleLevelMesh());
        auto* ground = Place<engine::BoxCollider>("Ground", Vector3(0, -0.5f, 0));
        ground->set_size(Vector3(40, 1, 40));
        ground->get_gameObject()->set_layer(kObstacleLayer);

        const ActorDatabaseFixture::RunningMission running = ActorDatabaseFixture::StartMission("any");
        scheduler = running.scheduler;
        session = running.session;
        listener = std::make_shared<game::GameEventListener>();
        listener->actorHit = [this](AnimalActor*, game::ActorHitRecord* hit) {
            seen.push_back("hit " + std::to_string(hit != nullptr ? hit->info.killCode : -1));
        };
        listener->actorKilled = [this](AnimalActor*) { seen.emplace_back("died"); };
        listener->shotHitRecorded = [this](game::ActorHitRecord*) { seen.emplace_back("final"); };
        listener->actorKilledFlagged = [this](AnimalActor*) { seen.emplace_back("announced"); };
        scheduler->AddListener(listener);

        game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
        deer = spawner.Spawn();
        ASSERT_NE(deer, nullptr);
        Step();
        deer->WarpTo(true, Vector3(-10, 0, -8));  // clear of the level's wall
        deer->get_transform()->set_rotation(engine::Quaternion::identity);
        deer->ChangeState(0);  // it stays put: no roaming
        auto settings = std::make_shared<game::GlobalSettings>();
        settings->set_DeathImpulseMin(4.0f);
        settings->set_DeathImpulseMax(4.0f);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        StepSeconds(3.0f);  // the warp's jump out of the smoothed velocity
        deer->set_Health(50.0f);
    }
    void TearDown() override {
        game::ItemFoundPopup::ClearFinds();
        engine::NavMesh::Unload();
        WeaponFixture::TearDown();
        game::ActorRecords::Clear();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
        log.reset();
    }

    // A gun of 100 damage (collecting parts at part level 1) whose rig stands 10
    // back from the point along the direction, looking along it.
    void ArmAt(const Vector3& point, const Vector3& direction = Vector3::back, int partLevel = 0) {
        rig = MakeRig(point - direction.get_normalized() * 10.0f);
        gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
        gun->get_Definition()->set_PartLevel(partLevel);
        shooter = MakeShooter({gun});
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        Step(1);
        // Without a camera shot the rig faces the world axes; held, it stays as turned here.
        rig->set_Hold(true);
        rig->get_transform()->set_rotation(engine::Quaternion::LookRotation(direction));
    }
    void Fire() { gun->get_Controller()->get_Machine()->ChangeState(2); }

    [[nodiscard]] engine::Transform* Bone(const std::string& name) const {
        for (engine::Rigidbody* body : deer->get_gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
            if (body->get_gameObject()->get_name() == name) return body->get_transform();
        return nullptr;
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<LogCapture> log;
    game::EventScheduler* scheduler = nullptr;
    game::MissionSession* session = nullptr;
    std::shared_ptr<game::GameEventListener> listener;
    std::vector<std::string> seen;
    AnimalActor* deer = nullptr;
    game::ShooterRig* rig = nullptr;
    game::RangedWeapon* gun = nullptr;
    game::PlayerShooter* shooter = nullptr;
};

TEST_F(ShotKillTest, AShotAtTheNeckKillsTheDeerAnnouncesItAndPushesTheNeckFirst) {
    ASSERT_NE(Bone("Neck"), nullptr);
    // Through the trigger sphere at neck height: the line meets the neck before the body.
    ArmAt(Bone("Body")->get_position() + Vector3(0, 0.3f, 0));
    const std::size_t spawned = session->get_SpawnedObjects().size();
    Fire();
    // The final kill is raised while the shot is evaluated, the rest as it is applied.
    EXPECT_EQ(seen, (std::vector<std::string>{"final", "hit 0", "died", "announced"}));
    EXPECT_TRUE(deer->get_IsDead());
    EXPECT_FLOAT_EQ(deer->get_Health(), 0.0f);
    EXPECT_FALSE(deer->get_WrongKill());
    ASSERT_EQ(deer->get_Hits().size(), 1u);
    EXPECT_EQ(deer->get_Hits()[0].killCode, 0);
    EXPECT_EQ(deer->get_CurrentStateId(), 5);
    EXPECT_TRUE(deer->get_IsPhysicsActive());
    EXPECT_EQ(session->get_SpawnedObjects().size(), spawned + 1);  // the death decal on the ground
    Step();
    const Vector3 neck = Bone("Neck")->GetComponent<engine::Rigidbody>()->get_velocity();
    const Vector3 body = Bone("Body")->GetComponent<engine::Rigidbody>()->get_velocity();
    EXPECT_LT(neck.z, -1.0f);
    EXPECT_LT(neck.z, body.z);
}

TEST_F(ShotKillTest, AHeadShotOfAPartCollectingGunGrantsTheLootAndIsAWrongKillForAGutMission) {
    session->set_CurrentMissionId("gut");
    engine::Transform* head = Bone("Head");
    ASSERT_NE(head, nullptr);
    // The head's zone collider (the ragdoll's own colliders wait disabled for the death).
    GameObject* zone = GameObject::Create("HeadZone");
    zone->get_transform()->SetParent(head, false);
    auto* sphere = zone->AddComponent<engine::SphereCollider>();
    sphere->set_radius(0.2f);
    sphere->set_isTrigger(true);
    auto* part = zone->AddComponent<game::ActorPart>();
    part->set_Zone(game::HitZone::Head);
    part->set_Count(1);
    auto* receiver = deer->get_gameObject()->AddComponent<game::ActorHitReceiver>();
    deer->set_HitReceiver(receiver);
    // The marker set-up (no marker here) gathers the new part into the actor's list and the receiver's.
    deer->AttachMarker(nullptr);
    ASSERT_TRUE(receiver->parts.has_value());
    ASSERT_EQ(receiver->parts->size(), 1u);
    const std::int32_t granted = game::StoreItemDefinition::GetPurchaseCount("trophy");
    // Down through the head into the trigger sphere, which the shot's physics ray meets.
    ArmAt(head->get_position(), Bone("Body")->get_position() - head->get_position(), 1);
    Fire();
    EXPECT_EQ(seen, (std::vector<std::string>{"hit 2", "died"}));  // not the mission's last target: no announcement
    EXPECT_TRUE(deer->get_IsDead());
    EXPECT_TRUE(deer->get_WrongKill());
    EXPECT_EQ(game::ItemFoundPopup::get_Finds(), std::vector<std::string>{"trophy"});
    EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("trophy"), granted + 1);
    ASSERT_NE(game::PlayerProfile::get_Instance(), nullptr);
    EXPECT_TRUE(game::PlayerProfile::get_Instance()->HasLootFromMission("gut"));
    EXPECT_FALSE(head->get_gameObject()->get_activeSelf());  // the aim child collapsed
}

TEST_F(ShotKillTest, EveryShotIsRecordedInTheMissionStatisticsWithItsClassScopeAndFocus) {
    session->set_Stats(std::make_unique<game::MissionStats>());
    const game::MissionStats& stats = *session->get_Stats();
    deer->set_Health(500.0f);
    ArmAt(Bone("Body")->get_position());
    game::WeaponController* controller = gun->get_Controller();
    Fire();  // a hit that leaves the deer alive, out of focus and unscoped
    EXPECT_EQ(stats.tallyA.misses, 0);
    EXPECT_EQ(stats.tallyA.kills, 0);
    EXPECT_EQ(stats.unflaggedShots, 1);
    EXPECT_EQ(stats.firstShotLabel, game::MissionStats::kOtherKindLabel);
    EXPECT_EQ(stats.class2Shots + stats.class3Shots, 0);  // a class-1 gun

    // A killing shot in focus goes to the second tally.
    deer->set_Health(50.0f);
    EXPECT_FALSE(controller->FireShot());  // the firing state's skipped event
    ASSERT_TRUE(rig->StartFocus());
    ASSERT_TRUE(controller->FireShot());
    EXPECT_TRUE(deer->get_IsDead());
    EXPECT_EQ(stats.tallyB.kills, 1);
    EXPECT_EQ(stats.tallyB.misses, 0);
    EXPECT_EQ(stats.tallyA.kills, 0);
    EXPECT_EQ(stats.unflaggedShots, 2);

    // A miss out of focus.
    rig->get_transform()->set_rotation(engine::Quaternion::LookRotation(Vector3::forward));
    ASSERT_TRUE(controller->FireShot());
    EXPECT_EQ(stats.tallyA.misses, 1);
    EXPECT_EQ(stats.tallyB.misses, 0);
}

TEST_F(ShotKillTest, AbilityUsesWeaponSwitchesAndReloadsAreCountedInTheMissionStatistics) {
    session->set_Stats(std::make_unique<game::MissionStats>());
    const game::MissionStats& stats = *session->get_Stats();
    ArmAt(Bone("Body")->get_position());
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);

    // Every call is counted, also a repeated one; codes other than 16, 32 and 64 are not.
    for (std::int32_t bit : {16, 32, 64, 64, 48, 2}) aim->ActivateAbility(bit);
    EXPECT_EQ(stats.ability16Uses, 1);
    EXPECT_EQ(stats.ability32Uses, 1);
    EXPECT_EQ(stats.ability64Uses, 2);
    for (std::int32_t bit : {2, 16, 32, 64}) aim->DeactivateAbility(bit);

    // A switch to the selected slot is no switch.
    aim->RequestWeaponSwitch(shooter->get_SelectedSlot());
    EXPECT_EQ(stats.aimActions, 0);
    aim->RequestWeaponSwitch(shooter->get_SelectedSlot() + 1);
    EXPECT_EQ(stats.aimActions, 1);

    EXPECT_EQ(stats.weaponStateActions, 0);
    gun->get_Controller()->get_Machine()->ChangeState(4);
    EXPECT_EQ(stats.weaponStateActions, 1);
}

TEST_F(ShotKillTest, AShotThatLeavesTheDeerAliveSendsItsHitAndNoDeath) {
    deer->set_Health(500.0f);
    ArmAt(Bone("Body")->get_position());
    Fire();
    EXPECT_EQ(seen, std::vector<std::string>{"hit 0"});
    EXPECT_FALSE(deer->get_IsDead());
    EXPECT_FLOAT_EQ(deer->get_Health(), 400.0f);
    EXPECT_NE(deer->get_CurrentStateId(), 5);
}

}  // namespace

namespace {

// The shot routine tells the mission about every shot: the weapon-fired event
// goes out, and a shot that hits nothing ends the activation director's streak.
TEST_F(ShotKillTest, EveryShotIsAnnouncedAndAMissEndsTheStreak) {
    std::vector<game::RangedWeapon*> fired;
    std::vector<std::string> order;
    listener->weaponFired = [&](game::RangedWeapon* weapon, float) {
        fired.push_back(weapon);
        order.push_back("fired");
    };
    // The shot's end comes last, with the fired weapon, once the streak is settled.
    listener->shotResolved = [&](const std::any& shot) {
        const auto* weapon = std::any_cast<game::RangedWeapon*>(&shot);
        order.push_back(weapon != nullptr && *weapon == gun ? "resolved" : "resolved without the gun");
        order.push_back("streak " + std::to_string(game::TargetActivationDirector::get_Instance()->get_Streak()));
    };
    auto* director = GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
    director->set_Streak(2);
    director->set_BestStreak(2);
    // Aimed away from the deer, into the open.
    ArmAt(Vector3(10, 1, 10), Vector3::forward);
    Fire();
    ASSERT_EQ(fired, std::vector<game::RangedWeapon*>{gun});
    EXPECT_EQ(order, (std::vector<std::string>{"fired", "resolved", "streak 0"}));
    EXPECT_FALSE(deer->get_IsDead());
    EXPECT_EQ(director->get_Streak(), 0);
    EXPECT_EQ(director->get_BestStreak(), 2);
}

}  // namespace
