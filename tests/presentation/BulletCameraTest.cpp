/*
 * These tests fly a bullet camera through its states, 1 in flight, 2 arrived and 3 finished, and
 * check what the flight changes on the way and gives back at the end. Some enter through Fire()
 * and so run the whole shot; the others add the component to the rig and call Begin with their own
 * target, hit list and aim point. After that the flight moves on as frames are stepped, so a test
 * steps before it reads a result. The time scale, the shooter held by the application root, the
 * game database and the action handler are shared by the whole process, and a test that changes
 * one of the last three puts it back.
 */
#include "presentation/BulletCamera.h"

#include <gtest/gtest.h>

#include "actors/ActorHitRecord.h"
#include "actors/ShotContext.h"
#include "actors/CurveMover.h"
#include "gamedata/AnimalDefinition.h"
#include "weapons/WeaponModel.h"
#include "weapons/PlayerShooter.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "common/BulletShotAssets.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "core/TimedSpawnAndDestroy.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "gamedata/BulletCameraDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/TargetActivationDirector.h"
#include "presentation/BulletCameraShot.h"
#include "presentation/KillView.h"
#include "presentation/MusicManager.h"
#include "weapons/AimController.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/KillShotFixture.h"

namespace {

using game::BulletCamera;
using game::ShooterRig;

// Adds animated ground animals and a log capture to the kill shot fixture. The definition is
// handed to actors by address, so it is a member: members outlive the test body and TearDown,
// which a local in a test would not.
class BulletCameraTest : public KillShotFixture {
protected:
    // An actor whose animator the bullet camera slows.
    // A ground animal (kind 0) with an animator.
    game::AnimalActor* AnimatedActor(const engine::Vector3& position) {
        engine::GameObject* object = engine::GameObject::Create("Animated");
        object->get_transform()->set_position(position);
        // The animator goes on before the actor, so it is already on the object when the actor
        // component is created.
        object->AddComponent<engine::Animator>();
        auto* actor = object->AddComponent<game::AnimalActor>();
        actor->set_Definition(&groundAnimal);
        return actor;
    }

    game::AnimalDefinition groundAnimal;

    // Read by the test without a shot prefab, which expects an error that names the path it could
    // not load.
    LogCapture log;
};

TEST_F(BulletCameraTest, TheFlightTakesDistanceOverSpeedInGameTimeWithTheViewBehindTheBullet) {
    Fire();
    BulletCamera* camera = Camera();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->get_Shot(), nullptr);
    // With the muzzle about 0.5 ahead of the rig and the aim at z 9, the distance is about 8.5
    // units. At speed 60 that is about 0.142 s of game time, or about 1.4 s of real time while the
    // time scale is 0.1.
    const float distance = (camera->get_AimPoint() - camera->get_StartPoint()).get_magnitude();
    EXPECT_NEAR(camera->get_AimPoint().z, 9.0f, 1e-3f);  // the near side of the target's sphere
    EXPECT_GT(distance, 8.0f);                           // from the muzzle, about 0.5 ahead of the rig
    EXPECT_FLOAT_EQ(camera->get_FlightDuration(), distance / 60.0f);
    Step(2);
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 0.1f);
    // The view: one unit behind the bullet on the flight line, the shot's field of view on both cameras.
    const engine::Vector3 bullet = camera->get_BulletPosition();
    EXPECT_NEAR(rig->get_transform()->get_position().z, bullet.z - 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(rig->get_CameraZoom()->get_FieldOfView(), 35.0f);
    // The start is read from the game clock, which runs at a tenth of real time here, so the
    // difference compares directly with the flight duration. The allowance of 0.1 * 2 / 60 is
    // about 0.0033 s.
    const float startTime = engine::Time::get_time();
    RunUntilArrived();
    ASSERT_EQ(camera->get_State(), 2);
    // Game time, one frame either way.
    EXPECT_NEAR(engine::Time::get_time() - startTime, camera->get_FlightDuration(), 0.1f * 2.0f / 60.0f);
    // On arrival the bullet object is gone and its position reads as zero, so code that needs the
    // length of the flight afterwards has to ask for the distance travelled.
    EXPECT_EQ(camera->get_Bullet(), nullptr);
    EXPECT_EQ(camera->get_BulletPosition(), engine::Vector3::zero);
    EXPECT_FLOAT_EQ(camera->get_DistanceTravelled(), distance);
}

TEST_F(BulletCameraTest, TheAimLeadsAMovingTargetByItsSlowedMotion) {
    target->set_SmoothedVelocity({2, 0, 0});
    Fire();
    BulletCamera* camera = Camera();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 muzzle = camera->get_StartPoint();
    // t is the flight time to the point the shot would hit if the target stood still. With about
    // 8.5 units at speed 60 it is about 0.142 s, and a target moving at 2 units a second, slowed
    // to a tenth, gets 2 * 0.1 * 0.142, about 0.028 units, along x.
    const float t = (engine::Vector3(0, 0, 9) - muzzle).get_magnitude() / 60.0f;
    EXPECT_NEAR(camera->get_AimPoint().x, 2.0f * 0.1f * t, 1e-4f);
    EXPECT_NEAR(camera->get_AimPoint().z, 9.0f, 1e-3f);
}

TEST_F(BulletCameraTest, TheWeaponHidesFromHalfTheFlightAndTheHitsLandOnceOnArrival) {
    Fire();
    BulletCamera* camera = Camera();
    ASSERT_NE(camera, nullptr);
    engine::GameObject* gunObject = gun->get_gameObject();
    bool hiddenEarly = false;
    while (camera->get_State() == 1) {
        Step(1);
        // The step may be the one in which the bullet arrives, and then the target is already
        // dead. The checks below hold for a bullet still in flight, so the state is read again
        // before them.
        if (camera->get_State() != 1) break;
        EXPECT_FALSE(target->get_IsDead());
        // Hiding is due at a share of 0.5, and the checks leave a gap from 0.49 to 0.55 around it.
        // With frames of 1/60 s the bullet moves 60 * 0.1 / 60 = 0.1 units a frame, about 1.2
        // percent of this flight, so the switch cannot fall exactly on 0.5 and several frames land
        // inside the gap.
        const float share = camera->get_DistanceTravelled() / (camera->get_AimPoint() - camera->get_StartPoint()).get_magnitude();
        if (!gunObject->get_activeSelf() && share < 0.49f) hiddenEarly = true;
        if (share > 0.55f) {
            EXPECT_FALSE(gunObject->get_activeSelf());
        }
    }
    EXPECT_FALSE(hiddenEarly);
    EXPECT_TRUE(target->get_IsDead());
    EXPECT_EQ(target->get_Hits().size(), 1u);
    // Half a second more in the arrived state gives a repeated delivery the chance to show up as a
    // second hit.
    Step(30);
    EXPECT_EQ(target->get_Hits().size(), 1u);
}

TEST_F(BulletCameraTest, ActorsFlySlowedAndGetTheirSpeedBackOnArrival) {
    engine::Animator* animator = AnimatedActor({0, 0, 12})->get_Animator();
    // Two different starting speeds, 0.8 here and the default 1 on the other animator, show that
    // each gets back its own. In flight both read exactly 0.1: the speed is set outright, not
    // multiplied, which would give 0.08 here. Neither actor is the target of the shot, so the
    // slowing is not limited to what is being hit.
    animator->set_speed(0.8f);
    engine::Animator* otherAnimator = AnimatedActor({30, 0, 30})->get_Animator();
    game::ShotContext context;
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    camera->Begin(target->get_gameObject(), context.hits, {0, 0, 9}, "");
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.1f);
    EXPECT_FLOAT_EQ(otherAnimator->get_speed(), 0.1f);
    // The cap turns a bullet that never arrives into a failed check instead of an endless loop. A
    // flight of this length takes about 85 frames of 1/60 s, far below 2000.
    for (int i = 0; i < 2000 && camera->get_State() == 1; ++i) Step(1);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.8f);
    EXPECT_FLOAT_EQ(otherAnimator->get_speed(), 1.0f);
}

// An actor of kind 5 moves on its own path: the flight slows that motion, not an animator.
TEST_F(BulletCameraTest, AnActorOfKind5SlowsItsOwnMotion) {
    game::AnimalDefinition definition;
    definition.set_Kind(5);
    engine::GameObject* object = engine::GameObject::Create("Flyer");
    object->get_transform()->set_position({30, 0, 30});
    auto* mover = object->AddComponent<game::CurveMover>();
    auto* flyer = object->AddComponent<game::AnimalActor>();
    flyer->set_Definition(&definition);
    mover->set_Speed(5.0f);
    game::ShotContext context;
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    camera->Begin(target->get_gameObject(), context.hits, {0, 0, 9}, "");
    // The flight takes the speed of 5 down to a tenth of it, 0.5, while an animator would read
    // 0.1. After arrival the expected speed is the mover's default constant.
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.5f);
    for (int i = 0; i < 2000 && camera->get_State() == 1; ++i) Step(1);
    EXPECT_FLOAT_EQ(mover->get_Speed(), game::CurveMover::kDefaultSpeed);
    // The definition is a local, while the flyer stays in the scene after this function returns.
    // Taking the pointer away first keeps the actor from holding a dead address.
    flyer->set_Definition(nullptr);
}

// The camera hides the gun and its model and gives each its own visibility back.
TEST_F(BulletCameraTest, TheWeaponAndItsModelGetTheirOwnVisibilityBack) {
    game::WeaponModel* model = shooter->get_WeaponModel();
    ASSERT_NE(model, nullptr);
    for (const bool modelVisible : {false, true}) {
        SCOPED_TRACE(modelVisible);
        // The model and the gun start each round with opposite visibility, so a camera that kept
        // one flag for both, or mixed the two up, would fail in either round.
        model->SetVisible(modelVisible);
        gun->SetVisible(!modelVisible);
        auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
        // Adding the component is enough to hide both, without a call to Begin, and disabling it
        // is enough to show them again.
        EXPECT_FALSE(model->get_Visible());
        EXPECT_FALSE(gun->get_Visible());
        camera->set_enabled(false);
        EXPECT_EQ(model->get_Visible(), modelVisible);
        EXPECT_EQ(gun->get_Visible(), !modelVisible);
        // Destroyed at once, so the next round adds its camera to a rig that no longer carries
        // this one.
        engine::Object::DestroyImmediate(camera);
    }
}

// The player shooter's gun (the shooter the application root holds) fires its
// bullet prefab with its normal trail, or with the special one while the aim
// holds ability bit 2, and the music of channel 0 stops as the flight starts.
// A shooter the root does not hold lends the flight nothing: the bullet is a
// bare object at the rig and the music plays on.
TEST_F(BulletCameraTest, ThePlayerShootersBulletPrefabFliesWithTheTrailOfTheAimAbility) {
    const auto makePrefab = [](const char* name) {
        engine::GameObject* prefab = engine::GameObject::Create(name);
        // The originals are scene objects here, so they are switched off to take no part in the
        // scene. What flies is a copy, which the checks below recognise by the "(Clone)" at the
        // end of its name.
        prefab->SetActive(false);
        return prefab;
    };
    gun->set_EffectPrefab(BulletCamera::kBulletPrefab, makePrefab("Slug"));
    gun->set_EffectPrefab(BulletCamera::kTrailPrefab, makePrefab("Trail"));
    gun->set_EffectPrefab(BulletCamera::kSpecialTrailPrefab, makePrefab("HotTrail"));
    const bool wasPlaying = engine::Application::get_isPlaying();
    engine::Application::SetPlaying(true);  // the music manager is made only while playing
    game::MusicManager* music = game::MusicManager::get_Instance();
    engine::Application::SetPlaying(wasPlaying);
    ASSERT_NE(music, nullptr);
    // Nothing in this test sets the last stopped channel back, so -1 can be expected only until a
    // flight has stopped channel 0.
    ASSERT_EQ(music->get_LastStoppedChannel(), -1);
    // The case that stops no music comes first.
    struct Case {
        bool held;
        bool ability;
        const char* bullet;
        const char* trail;  // null: no trail
    };
    // The first case has the ability active although the root holds no shooter, which shows that
    // the ability alone brings no trail. The other two differ in the ability alone, so the change
    // of trail can come from nothing else.
    for (const Case& c : {Case{false, true, BulletCamera::kBulletName, nullptr}, Case{true, false, "Slug(Clone)", "Trail(Clone)"},
                          Case{true, true, "Slug(Clone)", "HotTrail(Clone)"}}) {
        SCOPED_TRACE(std::string(c.bullet) + (c.held ? " held by the root" : "") + (c.ability ? " with ability" : ""));
        game::AppRoot::get_Instance()->set_Shooter(c.held ? shooter : nullptr);
        if (c.ability) shooter->get_AimController()->ActivateAbility(BulletCamera::kSpecialTrailAbility);
        game::ShotContext context;
        auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
        camera->Begin(nullptr, context.hits, {0, 0, 20}, "");
        engine::GameObject* bullet = camera->get_Bullet();
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->get_name(), c.bullet);
        // Object 1 of the gun's mounts is the muzzle, where a held shooter's bullet starts.
        const engine::Vector3 start = c.held ? gun->get_Mounts().GetObject(1)->get_position() : rig->get_transform()->get_position();
        EXPECT_EQ(bullet->get_transform()->get_position(), start);
        if (c.trail != nullptr) {
            ASSERT_EQ(bullet->get_transform()->get_childCount(), 1);
            EXPECT_EQ(bullet->get_transform()->GetChild(0)->get_gameObject()->get_name(), c.trail);
        } else {
            EXPECT_EQ(bullet->get_transform()->get_childCount(), 0);
        }
        EXPECT_EQ(music->get_LastStoppedChannel(), c.held ? 0 : -1);
        engine::Object::DestroyImmediate(camera);
        // The ability belongs to the shooter and would outlast this camera. Left on after the
        // first case, it would give the second one the special trail instead of the normal one.
        if (c.ability) shooter->get_AimController()->DeactivateAbility(BulletCamera::kSpecialTrailAbility);
        Step(1);
    }
    // The first case took the shooter away from the root, so the fixture's own is in place again
    // when the test ends.
    game::AppRoot::get_Instance()->set_Shooter(shooter);
}

// A definition of speed 10 and a roll of 36 degrees per unit: the bullet rolls
// on its way unless the weapon's bullet kind is 3.
TEST_F(BulletCameraTest, TheBulletRollsUnlessItsKindIs3) {
    // The order matters: the files are written first, then the cached assets are dropped, then the
    // database is reset, and only then are the tables loaded. Loading earlier could leave the
    // flight with a definition other than this one.
    assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"BulletCameras", "BulletCameras"}}));
    assets->WriteResource("GameData/BulletCameras",
                          DataAssetDocument("BulletCameraDefinition", {{{"id", "default"}, {"speed", "10"}, {"spin", "36"}}}));
    TempAssets::ForgetLoaded();
    // The destructor also runs when an ASSERT leaves the test early, so the definition of speed 10
    // does not stay behind in the shared database.
    struct DatabaseReset {
        ~DatabaseReset() { game::GameDatabase::ResetInstance(); }
    } reset;
    game::GameDatabase::ResetInstance();
    game::GameDatabase::get_Instance().LoadAllTables();
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::WeaponDefinition>();
    // The test writes the bullet kind straight into the gun's definition through the type
    // registry, under its registered name impactKind. The cast below takes the field to be a
    // 32-bit integer, so a change of its type has to be followed here.
    const engine::FieldInfo* field = type.FindField("impactKind");
    ASSERT_NE(field, nullptr);
    auto* bulletKind = static_cast<std::int32_t*>(field->Address(gun->get_Definition(), type));
    for (const std::int32_t kind : {0, 3}) {
        SCOPED_TRACE(kind);
        *bulletKind = kind;
        game::ShotContext context;
        auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
        camera->Begin(nullptr, context.hits, {0, 0, 20}, "");
        ASSERT_NE(camera->get_Bullet(), nullptr);
        // From a muzzle at about z 0.5 to z 20 is about 19.5 units, and at speed 10 that takes
        // about 1.95 s. The default of 60 would give about 0.33 s, so this also proves that the
        // definition was loaded.
        EXPECT_FLOAT_EQ(camera->get_FlightDuration(), (engine::Vector3(0, 0, 20) - camera->get_StartPoint()).get_magnitude() / 10.0f);
        const engine::Quaternion before = camera->get_Bullet()->get_transform()->get_rotation();
        // Three slowed frames of 1/60 s carry the bullet 3 * 0.1 / 60 * 10 = 0.05 units, and 0.05
        // * 36 is 1.8 degrees, enough to pass the limit of 1 below.
        Step(3);
        ASSERT_NE(camera->get_Bullet(), nullptr);
        const float rolled = engine::Quaternion::Angle(before, camera->get_Bullet()->get_transform()->get_rotation());
        if (kind == 3)
            EXPECT_NEAR(rolled, 0.0f, 1e-3f);
        else
            EXPECT_GT(rolled, 1.0f);
        engine::Object::DestroyImmediate(camera);
        Step(1);
    }
    *bulletKind = 0;
}

TEST_F(BulletCameraTest, AShotAtDistanceZeroArrivesOnTheFirstUpdate) {
    game::ShotContext context;
    auto record = std::make_shared<game::ActorHitRecord>(target);
    context.hits.push_back(record);
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    // Aiming at the muzzle itself makes both the distance and the duration 0. A share of the way
    // worked out as travelled over distance would be 0 / 0, so the arrival, and with it the
    // delivery of the hit, must not hang on such a division.
    const engine::Vector3 muzzle = gun->get_Mounts().GetObject(1)->get_position();
    camera->Begin(nullptr, context.hits, muzzle, "");
    EXPECT_FLOAT_EQ(camera->get_FlightDuration(), 0.0f);
    Step(1);
    EXPECT_EQ(camera->get_State(), 2);
    EXPECT_EQ(target->get_Hits().size(), 1u);
}

TEST_F(BulletCameraTest, TheShotEndsForTheHitStreakWhenItsBulletArrives) {
    auto* director = engine::GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
    director->set_Streak(3);
    game::ShotContext context;
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    // No target and an empty hit list stand for a miss.
    camera->Begin(nullptr, context.hits, {0, 0, 20}, "");
    Step(3);
    ASSERT_EQ(camera->get_State(), 1);
    EXPECT_EQ(director->get_Streak(), 3);  // not at the shot: at the arrival
    for (int i = 0; i < 2000 && camera->get_State() == 1; ++i) Step(1);
    EXPECT_EQ(director->get_Streak(), 0);  // a shot that hit no target ends the streak
}

TEST_F(BulletCameraTest, TheArrivalEffectAtTheTargetCarriesAThreeSecondTimedSelfDestruct) {
    // The prefab holds nothing but a transform, so a timer found on the effect cannot have come
    // from the asset.
    assets->Write("Resources/Effects/BulletArrival.prefab.json",
                  R"({"objects": [{"id": 1, "name": "BulletArrival", "components": [{"id": 2, "type": "engine.Transform"}]}]})");
    TempAssets::ForgetLoaded();
    game::ShotContext context;
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    // The aim point lies at z 20, well behind the target, whose near side is at z 9. The position
    // check at the end can therefore tell an effect placed at the target from one placed at the
    // aim point.
    camera->Begin(target->get_gameObject(), context.hits, {0, 0, 20}, "");
    for (int i = 0; i < 2000 && camera->get_State() == 1; ++i) Step(1);
    ASSERT_EQ(camera->get_State(), 2);
    game::TimedSpawnAndDestroy* timer = nullptr;
    for (auto* found : engine::Object::FindObjectsOfType<game::TimedSpawnAndDestroy>())
        if (found->get_gameObject()->get_name().starts_with("BulletArrival")) timer = found;
    ASSERT_NE(timer, nullptr) << "the effect carries the timed self-destruct";
    EXPECT_FLOAT_EQ(timer->lifetime, 3.0f);
    EXPECT_EQ(timer->get_transform()->get_position(), target->get_transform()->get_position());
}

TEST_F(BulletCameraTest, EndingReturnsTheGameToNormalSpeedWithOrWithoutAKillView) {
    for (const bool withKillView : {false, true}) {
        SCOPED_TRACE(withKillView);
        game::ShotContext context;
        auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
        camera->Begin(nullptr, context.hits, {0, 0, 20}, "");
        Step(3);
        ASSERT_FLOAT_EQ(engine::Time::get_timeScale(), 0.1f);
        game::KillView* view = nullptr;
        if (withKillView) {
            auto record = engine::ScriptableObject::CreateInstance<game::KillViewRecord>();
            view = game::KillView::Begin(rig->get_gameObject(), {game::TrackedPosition(engine::Vector3(0, 0, 20))},
                                         record.get());
            ASSERT_NE(view, nullptr);
            // The camera was not told about this view: both sit on the rig's object, and the
            // camera still reports it.
            EXPECT_EQ(camera->get_KillView(), view);
            // Beginning the kill view already brings the speed back to 1. Without the new slow
            // motion below, End would have nothing left to undo and the check after it would prove
            // nothing.
            EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);
            // Slow motion again (a later request), which End must undo.
            game::TimeScaleController::get_Instance()->SetScale(1, 0.1f);
        }
        camera->End();
        EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);
        EXPECT_EQ(camera->get_Shot(), nullptr);
        engine::Object::Destroy(camera);
        if (view != nullptr) engine::Object::Destroy(view);
        Step(1);
    }
    // Destroying a flying camera without End does the same.
    game::ShotContext context;
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    camera->Begin(nullptr, context.hits, {0, 0, 20}, "");
    Step(3);
    ASSERT_FLOAT_EQ(engine::Time::get_timeScale(), 0.1f);
    // Destroying is followed by a step before the scale is read, so the object has a frame in
    // which to go.
    engine::Object::Destroy(camera);
    Step(1);
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);
}

TEST_F(BulletCameraTest, WithoutAShotPrefabTheBulletStillFliesTheHitsLandAndTheRigFinishes) {
    TempAssets::ForgetLoaded();
    // The old folder is destroyed before the new one is made. A plain assignment would build the
    // new one first and run the old one's destructor after it.
    assets.reset();
    assets = std::make_unique<TempAssets>();  // no shot prefab anywhere
    std::vector<bool> hud;
    rig->set_HudOverlayToggle([&hud](bool shown) { hud.push_back(shown); });
    const engine::Quaternion before = rig->get_transform()->get_rotation();
    Fire();
    BulletCamera* camera = Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->get_Shot(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cameras/BulletShot"));
    const engine::Vector3 view = rig->get_transform()->get_position();
    RunUntilArrived();
    ASSERT_EQ(camera->get_State(), 2);
    EXPECT_TRUE(target->get_IsDead());
    EXPECT_EQ(target->get_Hits().size(), 1u);
    // Nothing moves the rig during this flight, so its position is compared exactly, without a
    // tolerance.
    EXPECT_EQ(rig->get_transform()->get_position(), view);  // the view stayed on the rig
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);   // and the game was never slowed
    for (int i = 0; i < 3000 && rig->get_IsKillCameraActive(); ++i) Step(1);
    EXPECT_FALSE(rig->get_IsKillCameraActive());
    // The whole sequence is compared: one hide and one show, in that order. A repeated call or a
    // missing show would fail.
    EXPECT_EQ(hud, (std::vector<bool>{false, true}));
    (void)before;
}

TEST_F(BulletCameraTest, OnArrivalTheTargetDrawsOnTopAndTheArrivalActionIsSentOnce) {
    engine::Material first(engine::Shader::Find("Diffuse"));
    engine::Material second(engine::Shader::Find("Diffuse"));
    engine::GameObject* body = engine::GameObject::Create("Body");
    // The renderer sits on a child of the target, so the change must reach below the target's own
    // object.
    body->get_transform()->SetParent(target->get_transform(), false);
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    // Two materials on one renderer catch a change that is applied to the first slot alone.
    renderer->set_sharedMaterials({&first, &second});
    std::vector<std::string> actions;
    game::VromiActionDispatch::set_GlobalHandler(
        [&](const std::string& action, engine::GameObject* sender, const std::any&) {
            // Actions sent by other objects are accepted but not recorded, so the list holds what
            // the rig's object sent.
            if (sender == rig->get_gameObject()) actions.push_back(action);
            return true;
        });
    game::ShotContext context;
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    camera->Begin(target->get_gameObject(), context.hits, {0, 0, 9}, "");
    Step(2);
    ASSERT_EQ(camera->get_State(), 1);
    EXPECT_TRUE(actions.empty());
    for (const engine::Material* material : renderer->get_materials()) EXPECT_NE(material->get_renderQueue(), 4000);
    for (int i = 0; i < 2000 && camera->get_State() == 1; ++i) Step(1);
    ASSERT_EQ(camera->get_State(), 2);
    // A few frames more, so that an action sent on every frame after arrival would appear more
    // than once in the list.
    Step(5);
    // The handler writes to a local list by reference, so it is removed before that list goes out
    // of scope.
    game::VromiActionDispatch::set_GlobalHandler({});
    EXPECT_EQ(actions, std::vector<std::string>{BulletCamera::kArrivalAction});
    const std::vector<engine::Material*> drawn = renderer->get_materials();
    ASSERT_EQ(drawn.size(), 2u);
    for (const engine::Material* material : drawn) EXPECT_EQ(material->get_renderQueue(), 4000);
    // Two seconds of game time after arrival the camera is finished.
    for (int i = 0; i < 3000 && camera->get_State() == 2; ++i) Step(1);
    // The loop above allows 3000 frames. At 1/60 s each that is 50 s, or 5 s of game time even at
    // a tenth of the speed, so two seconds fit either way.
    EXPECT_EQ(camera->get_State(), 3);
}

TEST_F(BulletCameraTest, AHitWithoutAnActorEndsTheMissionAsASuccessOnceOnArrival) {
    game::MissionSession* session = game::AppRoot::FindMissionSession();
    ASSERT_NE(session, nullptr);
    ASSERT_FALSE(session->get_IsEnded());
    // A record with a null actor stands for a hit on something that is not an actor. There are two
    // of them, so the second reaches a session that the first has already ended.
    std::vector<std::shared_ptr<game::ActorHitRecord>> deferred{std::make_shared<game::ActorHitRecord>(nullptr),
                                                               std::make_shared<game::ActorHitRecord>(nullptr)};
    auto* camera = rig->get_gameObject()->AddComponent<BulletCamera>();
    camera->Begin(nullptr, deferred, {0, 0, 20}, "");
    Step(1);
    ASSERT_EQ(camera->get_State(), 1);
    // The deferred records wait for the bullet: one frame into the flight the session is still
    // open.
    EXPECT_FALSE(session->get_IsEnded());
    for (int i = 0; i < 2000 && camera->get_State() == 1; ++i) Step(1);
    ASSERT_EQ(camera->get_State(), 2);
    EXPECT_TRUE(session->get_IsEnded());
    ASSERT_NE(session->get_Progress(), nullptr);
    EXPECT_TRUE(session->get_Progress()->success);
    EXPECT_FLOAT_EQ(session->get_ResultDelay(), 0.5f);
    engine::Object::Destroy(camera);
    Step(1);
}

}  // namespace
