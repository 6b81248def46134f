/*
 * Fires killing shots on a shooter rig and steps frames to follow the kill camera from its start,
 * through the bullet's flight and arrival, to its end, abort or reset. While it runs, the rig's
 * own updates are off, the HUD overlay is hidden, the gun is detached and time is slowed; the
 * shot's hits are held back and have to be applied exactly once. The cases differ in who is left
 * alive, what the mission queries answer and whether the start is refused. Objects that are
 * dropped are looked at one frame later, through references that turn null.
 */
#include <gtest/gtest.h>

#include "actors/ActorHitRecord.h"
#include "actors/ShotContext.h"
#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "presentation/BulletCamera.h"
#include "presentation/KillView.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "screens/KillCameraHud.h"
#include "screens/ShotDistanceMarker.h"
#include "weapons/KillShotFixture.h"
#include "weapons/WeaponOverlay.h"

namespace {

using game::ShooterRig;

// Adds a record of the HUD overlay's switches to the rig, gun, shooter and target that the shared
// fixture sets up.
class KillCameraTest : public KillShotFixture {
protected:
    void SetUp() override {
        KillShotFixture::SetUp();
        // Has to follow the base SetUp, which creates the rig. The callback keeps each call, so a
        // repeated hide or show is noticed as well as a missing one.
        rig->set_HudOverlayToggle([this](bool shown) { hudShown.push_back(shown); });
    }

    // In order of the calls: {false} while the camera holds the view, {false, true} once it is
    // handed back.
    std::vector<bool> hudShown;
};

TEST_F(KillCameraTest, AKillingShotFliesToTheHitAndAppliesTheDeferredHitsOnceOnArrival) {
    Fire();
    ASSERT_TRUE(rig->get_IsKillCameraActive());
    // Read before any frame is stepped, so that it is the muzzle position at the moment of the
    // shot.
    const engine::Vector3 muzzle = gun->get_Mounts().GetObject(1)->get_position();
    EXPECT_TRUE(rig->get_KillCameraShown());
    EXPECT_FALSE(rig->get_enabled());
    EXPECT_EQ(hudShown, std::vector<bool>{false});
    // The hits wait for the bullet.
    EXPECT_FALSE(target->get_IsDead());
    EXPECT_EQ(target->get_Hits().size(), 0u);
    // Two frames are enough for the slow motion to set in and the bullet to leave the muzzle, but
    // not for it to arrive.
    Step(2);
    EXPECT_LT(engine::Time::get_timeScale(), 1.0f);
    EXPECT_EQ(Camera()->get_StartPoint(), muzzle);
    EXPECT_NEAR(Camera()->get_AimPoint().z, 9.0f, 1e-3f);  // the near side of the target's sphere
    // The view rides the shot's camera, one unit behind the bullet.
    EXPECT_GT(Camera()->get_BulletPosition().z, muzzle.z);
    EXPECT_NEAR(rig->get_transform()->get_position().z, Camera()->get_BulletPosition().z - 1.0f, 0.02f);
    RunUntilArrived();
    // State 2 is the one reached on arrival, and the deferred hits are in place by then.
    ASSERT_EQ(Camera()->get_State(), 2);
    EXPECT_TRUE(target->get_IsDead());
    EXPECT_EQ(target->get_Hits().size(), 1u);
    // Two seconds later it is done; no target is left and nothing ended the
    // mission, so the view comes back.
    RunUntilGone();
    EXPECT_FALSE(rig->get_IsKillCameraActive());
    EXPECT_TRUE(rig->get_enabled());
    EXPECT_EQ(hudShown, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);
    // The end of the camera must not apply the hits a second time.
    EXPECT_EQ(target->get_Hits().size(), 1u);
}

// The gun names the bullet-camera record of its kill shots; without a name, or
// with one the data lacks, the default record flies the bullet.
TEST_F(KillCameraTest, TheBulletCameraFliesAtTheSpeedOfTheGunsOwnRecord) {
    // These documents come after the fixture's own set-up, so the cached assets and the database
    // both have to be dropped before the new records can be read.
    assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"BulletCameras", "BulletCameras"}}));
    assets->WriteResource("GameData/BulletCameras",
                          DataAssetDocument("BulletCameraDefinition", {{{"id", "default"}, {"speed", "10"}},
                                                                       {{"id", "slow"}, {"speed", "2"}}}));
    TempAssets::ForgetLoaded();
    // A guard object, since a failed ASSERT returns from the middle of the test; its destructor
    // drops the database on that path too.
    struct DatabaseReset {
        ~DatabaseReset() { game::GameDatabase::ResetInstance(); }
    } reset;
    game::GameDatabase::ResetInstance();
    game::GameDatabase::get_Instance().LoadAllTables();
    // The id is a field of the weapon's data record.
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::WeaponDefinition>();
    // The field is reached by name through the type registry and written in the gun's own
    // definition, so the same gun can be given another id for each round.
    const engine::FieldInfo* field = type.FindField("bulletCameraId");
    ASSERT_NE(field, nullptr);
    auto* bulletCameraId = static_cast<std::string*>(field->Address(gun->get_Definition(), type));
    struct Case {
        const char* id;
        float speed;
    };
    // The flight time is the distance divided by the speed: over 9 units the slow record would
    // need 4.5 and the default 0.9. The empty id and the unknown one both have to end at the
    // default's 10.
    for (const Case c : {Case{"slow", 2.0f}, Case{"", 10.0f}, Case{"missing", 10.0f}}) {
        SCOPED_TRACE(c.id);
        *bulletCameraId = c.id;
        EXPECT_EQ(gun->get_Definition()->get_BulletCameraId(), c.id);
        target->set_Health(50.0f);
        Fire();
        ASSERT_TRUE(rig->get_IsKillCameraActive());
        const float distance = (Camera()->get_AimPoint() - Camera()->get_StartPoint()).get_magnitude();
        ASSERT_GT(distance, 1.0f);
        EXPECT_NEAR(Camera()->get_FlightDuration(), distance / c.speed, 0.05f);
        rig->AbortKillCamera();
        ASSERT_FALSE(rig->get_IsKillCameraActive());
        // The hit animal is taken out of the scene and a new one stands in for it, so that each
        // round again has one live target to kill.
        target->get_gameObject()->SetActive(false);
        target = MakeActor({0, 0, 10});
        Step(1);
    }
}

TEST_F(KillCameraTest, AKillThatLeavesALiveTargetShowsNoKillCameraAndAppliesAtOnce) {
    // Stands well off the line of fire, so the shot cannot hit it, but it is alive and that rules
    // the camera out. The hits then apply within the shot itself, with no frame stepped in
    // between.
    game::AnimalActor* other = MakeActor({30, 0, 30});
    Fire();
    EXPECT_FALSE(rig->get_IsKillCameraActive());
    EXPECT_TRUE(target->get_IsDead());
    EXPECT_EQ(target->get_Hits().size(), 1u);
    EXPECT_FALSE(other->get_IsDead());
}

TEST_F(KillCameraTest, WithTargetsLeftTheKillCameraEndsAndHandsTheViewBack) {
    // The last live actor dies, but the mission still counts a target left.
    rig->set_RemainingTargetsQuery([] { return 1; });
    Fire();
    ASSERT_TRUE(rig->get_IsKillCameraActive());
    engine::Ref<engine::GameObject> panel(engine::GameObject::Create("KillCameraPanel"));
    panel->AddComponent<game::KillCameraHud>();
    RunUntilGone();
    // The panel is gone one frame after the camera, so the reference is read after this step.
    Step(1);
    EXPECT_EQ(panel.get(), nullptr) << "the HUD's kill-camera panel goes with the camera";
    EXPECT_TRUE(rig->get_enabled());
    EXPECT_EQ(hudShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(target->get_Hits().size(), 1u);
}

// The kill camera takes the gun off the rig and hands it back at its hip pose.
TEST_F(KillCameraTest, TheGunLeavesTheRigForTheKillCameraAndComesBackAtItsPose) {
    rig->set_RemainingTargetsQuery([] { return 1; });
    Fire();
    ASSERT_TRUE(rig->get_IsKillCameraActive());
    EXPECT_NE(gun->get_transform()->get_parent(), rig->get_transform()) << "detached for the camera";
    RunUntilGone();
    Step(1);
    ASSERT_FALSE(rig->get_IsKillCameraActive());
    EXPECT_EQ(gun->get_transform()->get_parent(), rig->get_transform());
    EXPECT_NEAR((gun->get_transform()->get_localPosition() - shooter->get_HipPosition()).get_magnitude(), 0.0f, 1e-5f);
    // The holder is searched by name in the whole scene: it must not be left behind once the gun
    // is back on the rig.
    EXPECT_EQ(engine::GameObject::Find(game::AimController::kHolderName), nullptr);
}

TEST_F(KillCameraTest, WhenTheMissionHasEndedTheMissionEndKeepsTheView) {
    rig->set_MissionEndedQuery([] { return true; });
    Fire();
    RunUntilArrived();
    // The limit of 3000 frames keeps a camera that never finishes from hanging the run; the
    // expectation below then fails instead.
    for (int i = 0; i < 3000 && !rig->get_IsKillCameraFinished(); ++i) Step(1);
    EXPECT_TRUE(rig->get_IsKillCameraFinished());
    // Finished is not the same as gone: ten frames later the camera still holds the view, the rig
    // is still off and the HUD was not shown again. It takes the reset to release them.
    Step(10);
    EXPECT_TRUE(rig->get_IsKillCameraActive());
    EXPECT_FALSE(rig->get_enabled());
    EXPECT_EQ(hudShown, std::vector<bool>{false});
    rig->ResetRig();
    EXPECT_FALSE(rig->get_IsKillCameraActive());
    EXPECT_TRUE(rig->get_enabled());
}

TEST_F(KillCameraTest, AbortingDuringTheFlightRestoresTheSpeedAndStillAppliesTheHits) {
    Fire();
    Step(2);
    // Makes sure that the slow motion had begun, otherwise a time scale of 1 after the abort would
    // prove nothing.
    ASSERT_LT(engine::Time::get_timeScale(), 1.0f);
    engine::Ref<engine::GameObject> panel(engine::GameObject::Create("KillCameraPanel"));
    panel->AddComponent<game::KillCameraHud>();
    rig->AbortKillCamera();
    EXPECT_FALSE(rig->get_IsKillCameraActive());
    EXPECT_TRUE(rig->get_enabled());
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);
    Step(1);
    EXPECT_EQ(panel.get(), nullptr) << "an aborted kill camera takes its panel too";
    EXPECT_TRUE(target->get_IsDead());
    EXPECT_EQ(target->get_Hits().size(), 1u);
    // Frames in which the bullet would have flown on; the hits applied by the abort must not come
    // again.
    Step(10);
    EXPECT_EQ(target->get_Hits().size(), 1u);
}

// A kill view left on the rig without its bullet camera still goes with the
// removal, which also gives the rig its frame updates back.
TEST_F(KillCameraTest, RemovingTheKillCameraTakesALeftoverKillViewToo) {
    ASSERT_FALSE(rig->get_IsKillCameraActive());
    engine::Ref<game::KillView> view(rig->get_gameObject()->AddComponent<game::KillView>());
    // Puts the rig in the state a running camera leaves it in, though none is active, so the
    // removal cannot rely on finding a camera.
    rig->set_enabled(false);
    rig->RemoveKillCamera();
    EXPECT_TRUE(rig->get_enabled());
    Step(1);
    EXPECT_EQ(view.get(), nullptr);
}

// The shot's distance marker belongs to the kill camera: the rig dropping the
// camera, by an abort or by its reset, takes the marker too.
TEST_F(KillCameraTest, DroppingTheKillCameraTakesTheShotDistanceMarkerAway) {
    // Returns whether the marker is really there, so its later absence is due to the rig.
    const auto placeMarker = [] {
        engine::GameObject::Create("Marker")->AddComponent<game::ShotDistanceMarker>();
        return game::ShotDistanceMarker::get_Exists();
    };
    Fire();
    Step(2);
    ASSERT_TRUE(rig->get_IsKillCameraActive());
    ASSERT_TRUE(placeMarker());
    rig->AbortKillCamera();
    EXPECT_FALSE(rig->get_IsKillCameraActive());
    Step(1);
    EXPECT_FALSE(game::ShotDistanceMarker::get_Exists());
    // No kill camera is running any more at this point; the reset has to take the marker away all
    // the same.
    ASSERT_TRUE(placeMarker());
    rig->ResetRig();
    Step(1);
    EXPECT_FALSE(game::ShotDistanceMarker::get_Exists());
}

TEST_F(KillCameraTest, ARefusedStartLeavesFocusAndTheRigAlone) {
    ASSERT_TRUE(rig->StartFocus());
    game::ShotContext context;
    auto record = std::make_shared<game::ActorHitRecord>(target);
    // Marked as killed so that the lack of a zone hit is the reason for the refusal. The checks
    // must come before any change to the rig, as focus and its updates are expected to be
    // untouched.
    record->killed = true;
    context.hits.push_back(record);
    // A record without a zone hit has no point to fly to; then no target.
    EXPECT_FALSE(rig->StartKillCamera(target->get_gameObject(), &context, record.get()));
    EXPECT_FALSE(rig->StartKillCamera(nullptr, &context, record.get()));
    EXPECT_TRUE(rig->get_IsFocusActive());
    EXPECT_TRUE(rig->get_enabled());
}

TEST_F(KillCameraTest, AKillingShotInFocusCountsAsFiredInFocusThoughTheCameraStopsIt) {
    ASSERT_TRUE(rig->StartFocus());
    Fire();
    EXPECT_TRUE(rig->get_IsKillCameraActive());
    EXPECT_FALSE(rig->get_IsFocusActive());
    // The camera stops focus during the shot, so focus has to be noted before that; read
    // afterwards it would be false.
    EXPECT_TRUE(shooter->get_LastShotInFocus());
    EXPECT_TRUE(profile->get_FiredDuringFocus());
}

TEST_F(KillCameraTest, TheGunsOverlayStaysHiddenWhileTheKillCameraShows) {
    // The overlay loads its view from this prefab, so the file has to exist before the texture is
    // set.
    assets->Write("Resources/Overlays/Scope.prefab.json", R"({"objects": [{"id": 1, "name": "Scope", "components": []}]})");
    TempAssets::ForgetLoaded();
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<game::WeaponOverlay>();
    overlay->SetTexture("Overlays/Scope");
    engine::GameObject* view = overlay->get_View();
    ASSERT_NE(view, nullptr);
    Fire();
    Step(1);
    EXPECT_FALSE(view->get_activeSelf());
    RunUntilGone();
    Step(1);
    EXPECT_TRUE(view->get_activeSelf());
}

TEST_F(KillCameraTest, TheKillCameraEndsTheSoundTheGunHoldsAndARefusedStartKeepsIt) {
    const auto event = std::make_shared<game::TSoundThemeEvent>();
    auto* source = engine::GameObject::Create("Draw")->AddComponent<engine::AudioSource>();
    auto held = std::make_shared<game::TSoundThemeEventClip>();
    held->Start(source, event, nullptr);
    gun->set_HeldSound(held);
    game::ShotContext context;
    auto record = std::make_shared<game::ActorHitRecord>(target);
    context.hits.push_back(record);
    // The refusal must leave the gun's sound playing, so it may be ended only once the start is
    // certain.
    EXPECT_FALSE(rig->StartKillCamera(target->get_gameObject(), &context, record.get()));  // no zone hit
    EXPECT_EQ(gun->get_HeldSound(), held.get());
    Fire();
    ASSERT_TRUE(rig->get_IsKillCameraActive());
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    // The test still owns the clip, which lets it see that the sound was ended and not merely let
    // go by the gun.
    EXPECT_TRUE(held->get_IsFinished());
}

}  // namespace
