/*
 * Fires guns through their controllers' state machines and checks what a shot does to magazine,
 * targets, profile, focus, recoil and sound. Arm builds the rig, gun and shooter, and EnterFiring
 * changes to the state whose entry fires; that entry also sets a flag that makes the next FireShot
 * call do nothing but clear it. Tests that need game data write or mount it and load the tables
 * before they call Arm. The database and the content loader are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/AnimationClipBuilder.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "actors/ActorHitRecord.h"
#include "actors/ShotContext.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ShotSettings.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "weapons/ShotTracer.h"
#include "weapons/WeaponFixture.h"

namespace {

// Holds the objects of the current scene as plain pointers that Arm fills in. A test that clears
// the scene must call Arm again before it uses them.
class FireShotTest : public WeaponFixture {
protected:
    // Drops tables an earlier test may have loaded, so a test that loads none does not fire with
    // another test's settings.
    void SetUp() override {
        WeaponFixture::SetUp();
        game::GameDatabase::ResetInstance();
    }
    // The scene goes first, then the database and the loader, and the temporary assets folder
    // last, once nothing set up here still reads from it.
    void TearDown() override {
        WeaponFixture::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
    }

    // A rig at the origin looking along +z with a shooter holding one gun.
    void Arm(std::shared_ptr<game::WeaponDefinition> definition) {
        rig = MakeRig();
        gun = MakeGun(MakeRecord(std::move(definition)));
        shooter = MakeShooter({gun});
        // The gun's controller is read only after this step, and the check below makes sure that
        // its state machine exists by then.
        Step(1);
        controller = gun->get_Controller();
        ASSERT_NE(controller->get_Machine(), nullptr);
    }

    // Enters the firing state, which fires once on entry.
    void EnterFiring() { controller->get_Machine()->ChangeState(2); }

    // A game database whose only record is the weapon settings record with these fields.
    // The assets folder is made after the engine's data folder, which it replaces.
    void LoadWeaponSettings(const DataAssetRow& fields) {
        assets = std::make_unique<TempAssets>();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({}));
        assets->WriteResource("GameData/ShotSettings", DataAssetDocument("ShotSettings", {fields}));
        // Forgetting comes after the files are written and before the tables load, so the load
        // reads the new files and not something cached earlier.
        TempAssets::ForgetLoaded();
        // Lives to the end of the function, so it takes in the messages that the load on the next
        // line logs about absent tables.
        const LogCapture missingTables;  // the other tables stay empty
        game::GameDatabase::get_Instance().LoadAllTables();
    }

    // A game database whose weapon settings record has the two level factors.
    void LoadLevelFactors(float above, float below) {
        LoadWeaponSettings({{"falloffFactor", "0.1"},
                            {"aboveClassFactor", std::to_string(above)},
                            {"belowClassFactor", std::to_string(below)}});
        const game::ShotSettings* settings = game::GameDatabase::get_Instance().get_ShootingSettings();
        ASSERT_NE(settings, nullptr);
        // Checks that the factors reached the database, so a broken document shows up here and not
        // as a puzzling damage value in the test.
        ASSERT_FLOAT_EQ(settings->get_AboveClassFactor(), above);
        ASSERT_FLOAT_EQ(settings->get_BelowClassFactor(), below);
    }

    std::unique_ptr<TempAssets> assets;
    game::ShooterRig* rig = nullptr;
    game::RangedWeapon* gun = nullptr;
    game::PlayerShooter* shooter = nullptr;
    game::WeaponController* controller = nullptr;
};

TEST_F(FireShotTest, TheFiringStatesOwnCallFiresAndTheNextCallOnlyClearsTheSkipFlag) {
    Arm(MakeGunDefinition("rifle"));
    EnterFiring();
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 1);
    EXPECT_TRUE(controller->get_SkipNextShot());
    // The entry fired the first shot and set the flag. This call stands for the clip's fire event:
    // it uses up the flag, returns false and fires nothing, so one entry does not fire twice.
    EXPECT_FALSE(controller->FireShot());
    EXPECT_FALSE(controller->get_SkipNextShot());
    EXPECT_TRUE(controller->FireShot());
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 2);
    // The magazine starts with 5 loaded, and the two real shots leave 3.
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 3);
    EXPECT_EQ(gun->get_Magazine()->get_ShotsLeft(), 18);
}

TEST_F(FireShotTest, AFiringStateLeftWithoutItsClipsFireEventFiresAgainOnItsNextEntry) {
    Arm(MakeGunDefinition("rifle"));
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    actor->set_Health(1000.0f);
    EnterFiring();
    // Leaves before any further FireShot call could clear the flag, so leaving has to clear it. A
    // flag left over could swallow the shot of the next entry.
    controller->get_Machine()->ChangeState(1);
    EXPECT_FALSE(controller->get_SkipNextShot()) << "the skip belongs to the firing state it was set by";
    EnterFiring();
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 2);
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 3);
    // Two shots of 100 each: 1000 - 200 = 800. A swallowed second shot would leave 900.
    EXPECT_FLOAT_EQ(actor->get_Health(), 800.0f);
}

TEST_F(FireShotTest, ACallOutsideTheFiringStatesUsesNoShotButStillEndsTheFocus) {
    Arm(MakeGunDefinition("rifle"));
    controller->get_Machine()->ChangeState(1);
    ASSERT_TRUE(rig->StartFocus());
    // The refusal must come before the magazine and the counters are touched, yet ending the focus
    // and noting it on the shooter must still happen.
    EXPECT_FALSE(controller->FireShot());
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 5);
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 0);
    EXPECT_FALSE(rig->get_IsFocusActive());
    EXPECT_TRUE(shooter->get_LastShotInFocus());
}

TEST_F(FireShotTest, TheProfileCountsShotsAndHitsPerSlotGroup) {
    rig = MakeRig();
    gun = MakeGun(MakeRecord(MakeGunDefinition("pistol", 3)));
    shooter = MakeShooter({gun});
    // Arm's steps are written out in this test because the slot has to be selected before the
    // engine step.
    shooter->SelectSlot(1);
    Step(1);
    controller = gun->get_Controller();
    ASSERT_NE(controller->get_Machine(), nullptr);
    ASSERT_FALSE(shooter->get_IsFirstSlot());
    MakeActor({0, 0, 10})->set_Health(1000.0f);
    EnterFiring();
    EXPECT_EQ(profile->get_ShotsOtherSlots(), 1);
    EXPECT_EQ(profile->get_HitsOtherSlots(), 1);
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 0);
    EXPECT_EQ(profile->get_HitsFirstSlot(), 0);
    // Counting shots and hits does not mark the profile as changed.
    EXPECT_FALSE(profile->get_IsDirty());
    profile->ResetShotCounters();
    EXPECT_EQ(profile->get_ShotsOtherSlots() + profile->get_HitsOtherSlots(), 0);
}

TEST_F(FireShotTest, WithoutAProfileTheShotStillFires) {
    // Cleared before Arm, so neither the set-up nor the shot finds a profile to count into; the
    // magazine going from 5 to 4 shows that the shot went off.
    game::PlayerProfile::SetInstance(nullptr);
    Arm(MakeGunDefinition("rifle"));
    EnterFiring();
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 4);
}

TEST_F(FireShotTest, PelletsShareTheDamage) {
    struct Case {
        int pellets;
        float healthAfter;
    };
    for (const Case& c : {Case{1, 900.0f}, Case{5, 900.0f}}) {
        SCOPED_TRACE(c.pellets);
        // The counters would otherwise carry over, and the second case would find two hits where
        // it expects one.
        profile->ResetShotCounters();
        ClearScene();
        game::AnimalActor::ResetInstances();
        auto definition = MakeGunDefinition("shotgun");
        definition->set_PelletCount(c.pellets);
        Arm(definition);
        game::AnimalActor* actor = MakeActor({0, 0, 10});
        actor->set_Health(1000.0f);
        EnterFiring();
        EXPECT_FLOAT_EQ(actor->get_Health(), c.healthAfter);
        // One hit per pellet, 20 health points each with five.
        ASSERT_EQ(actor->get_Hits().size(), static_cast<std::size_t>(c.pellets));
        // The gun's 100 is divided by the pellet count, so one pellet deals 100 and five deal 20
        // each; the total taken from the actor is the same.
        EXPECT_FLOAT_EQ(actor->get_Hits().back().damage, 100.0f / static_cast<float>(c.pellets));
        // The profile counts a shot that hit once, however many of its pellets struck.
        EXPECT_EQ(profile->get_HitsFirstSlot(), 1);
    }
}

TEST_F(FireShotTest, EveryPelletLaunchesACopyOfTheProjectileModel) {
    auto definition = MakeGunDefinition("shotgun");
    definition->set_PelletCount(3);
    Arm(definition);
    engine::GameObject* shell = engine::GameObject::Create("Shell");
    // The model starts on the weapon layer, so the layer 0 expected of the copies shows that they
    // were moved off it.
    shell->set_layer(game::RangedWeapon::kWeaponLayer);
    gun->AttachModuleModel(8, shell, "");
    ASSERT_EQ(gun->get_ProjectileModel(), shell);
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    actor->set_Health(1000.0f);
    EnterFiring();
    const std::vector<game::ShotTracer*> tracers = engine::Object::FindObjectsOfType<game::ShotTracer>();
    // One tracer per pellet; the loop below needs this count, since it would pass without checking
    // anything on an empty list.
    ASSERT_EQ(tracers.size(), 3u);
    for (const game::ShotTracer* tracer : tracers) {
        EXPECT_NE(tracer->get_gameObject(), shell);
        EXPECT_EQ(tracer->get_gameObject()->get_layer(), 0);
        EXPECT_TRUE(tracer->get_gameObject()->get_activeSelf());
        EXPECT_GT(tracer->get_Direction().z, 0.9f);
        EXPECT_FLOAT_EQ(tracer->get_Speed(), game::ShotTracer::get_DefaultSpeed());
    }
    // The copies are active while the original is not, so hiding the gun's own model must not
    // carry over to them.
    EXPECT_FALSE(shell->get_activeSelf()) << "the gun's own projectile is hidden once fired";
}

TEST_F(FireShotTest, TheTargetsLevelScalesTheDamage) {
    LoadLevelFactors(0.5f, 2.0f);
    struct Case {
        int level;
        float damage;
    };
    for (const Case& c : {Case{4, 50.0f}, Case{3, 100.0f}, Case{2, 200.0f}}) {
        SCOPED_TRACE(c.level);
        ClearScene();
        game::AnimalActor::ResetInstances();
        auto definition = MakeGunDefinition("rifle");
        // The target's level is compared with this value: 4 is above 3 and takes 100 x 0.5 = 50, 3
        // is equal and takes 100, and 2 is below and takes 100 x 2 = 200.
        definition->set_RangeMin(3);
        Arm(definition);
        game::AnimalActor* actor = MakeActor({0, 0, 10});
        actor->set_Definition(MakeAnimalDefinition().get());
        actor->set_Level(c.level);
        actor->set_Health(1000.0f);
        EnterFiring();
        EXPECT_FLOAT_EQ(actor->get_Health(), 1000.0f - c.damage);
    }
}

TEST_F(FireShotTest, TheAimConsumablesFactorScalesTheShotWhileItsAbilityIsOn) {
    assets = std::make_unique<TempAssets>();
    game::ContentLoader::Initialize();
    assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({}));
    assets->WriteResource("GameData/ConsumableAim",
                          DataAssetDocument("AimFactorConsumable", {{{"id", "steady"}, {"aimFactor", "1.5"}}}));
    TempAssets::ForgetLoaded();
    {
        const LogCapture missingTables;  // the other tables stay empty
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    Arm(MakeGunDefinition("rifle"));
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    actor->set_Health(1000.0f);
    game::AimController* aim = shooter->get_AimController();
    // Turning the ability on brings in the consumable's factor, so the shot deals 100 x 1.5 = 150
    // and leaves 850. The second shot, with the ability off, deals 100 and leaves 750.
    aim->ActivateAbility(2);
    EXPECT_FLOAT_EQ(aim->get_AimFactor(), 1.5f);
    EnterFiring();
    EXPECT_FLOAT_EQ(actor->get_Health(), 850.0f);
    aim->DeactivateAbility(2);
    EXPECT_FLOAT_EQ(aim->get_AimFactor(), 1.0f);
    // Firing happens on entry, so the machine has to leave the firing state before it can enter it
    // again.
    controller->get_Machine()->ChangeState(1);
    EnterFiring();
    EXPECT_FLOAT_EQ(actor->get_Health(), 750.0f) << "without the ability the shot keeps its damage";
}

// A shot under the damage bonus plays the bonus sound of the shipped weapons
// theme through the gun's clip builder; without the bonus it plays none.
TEST_F(FireShotTest, AShotUnderTheDamageBonusPlaysTheShippedBonusSound) {
    // The shipped game data (its bonus consumable) and the shipped content (its sound themes).
    const TempDataFolder shipped(ShippedAssetsDir());
    engine::Application::SetPlaying(true);  // the sound themes' manager lives only in play
    // Resources already loaded from another folder must go first, or the shipped ones might not be
    // read.
    engine::Resources::UnloadAll();
    game::ContentLoader::Initialize();
    {
        const LogCapture loadMessages;
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    // Without this consumable the ability would have no bonus to give, and a missing sound would
    // point at the wrong cause.
    ASSERT_NE(game::GameDatabase::get_Instance().GetConsumable(2), nullptr);
    game::ContentStore::Init(true, false);
    // Shuts the store down from a destructor, so it also happens when a failed ASSERT returns
    // early. Locals are destroyed in reverse order, so the store closes before the shipped data
    // folder declared above it goes away.
    struct StoreShutdown {
        ~StoreShutdown() { game::ContentStore::Shutdown(); }
    } const storeShutdown;
    Arm(MakeGunDefinition("rifle"));
    (void)gun->get_gameObject()->AddComponent<game::AnimationClipBuilder>();
    // Lists the event names of the sounds the gun's player holds. A gun without a player gives an
    // empty list, the same as one that has played nothing, so the check before the bonus holds in
    // either case.
    const auto played = [this] {
        std::vector<std::string> names;
        if (const auto* player = gun->get_gameObject()->GetComponent<game::TSoundThemePlayer>())
            for (const auto& instance : player->get_Instances())
                if (instance != nullptr && instance->get_Event() != nullptr)
                    names.push_back(instance->get_Event()->Key.get_Name());
        return names;
    };
    EnterFiring();
    EXPECT_TRUE(played().empty()) << "no bonus, no bonus sound";
    shooter->get_AimController()->ActivateAbility(2);
    controller->get_Machine()->ChangeState(1);
    EnterFiring();
    // Compares the whole list, so a second sound or the same sound twice would fail too.
    EXPECT_EQ(played(), std::vector<std::string>{"DamageBonusShot"});
}

// The shipped weapon settings, and animals of levels 1 to 3 that the actors
// take their levels from when they are given their definitions, as at spawn.
TEST_F(FireShotTest, AShotAtAnAnimalOfAnotherLevelThanTheGunsDealsTheShippedSettingsShare) {
    assets = std::make_unique<TempAssets>();
    game::ContentLoader::Initialize();
    std::ifstream shipped(ShippedAssetsDir() + "/Resources/GameData/ShotSettings.xml");
    ASSERT_TRUE(shipped.is_open());
    // Only the settings are the shipped ones; the animals are written by the test, so their levels
    // stay known whatever the shipped table contains.
    assets->WriteResource("GameData/ShotSettings", std::string(std::istreambuf_iterator<char>(shipped), {}));
    std::vector<DataAssetRow> animals;
    for (int level = 1; level <= 3; ++level)
        animals.push_back({{"id", "level" + std::to_string(level)}, {"kind", "1"}, {"level", std::to_string(level)}});
    assets->WriteResource("GameData/Animals", DataAssetDocument("AnimalDefinition", animals));
    // The index has to name the animals table for the database to load it, unlike the settings,
    // which other tests load with an empty index.
    assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Animals", "Animals"}}));
    TempAssets::ForgetLoaded();
    {
        const LogCapture missingTables;  // the other tables stay empty
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    struct Case {
        const char* animal;
        float damage;  // of the gun's 100 at level 2
    };
    // The shipped factors: 0.75 at a higher level, 1.25 at a lower one.
    for (const Case& c : {Case{"level3", 75.0f}, Case{"level2", 100.0f}, Case{"level1", 125.0f}}) {
        SCOPED_TRACE(c.animal);
        ClearScene();
        game::AnimalActor::ResetInstances();
        auto definition = MakeGunDefinition("rifle");
        // The gun counts as level 2, so the three animals fall above, at and below it, and the
        // shipped factors give 75, 100 and 125.
        definition->set_RangeMin(2);
        Arm(definition);
        // An actor given its definition as the spawner gives it, hit on the trigger sphere that makes.
        engine::GameObject* object = engine::GameObject::Create("Actor");
        object->get_transform()->set_position({0, 0, 10});
        auto* actor = object->AddComponent<game::AnimalActor>();
        // Looks the definition up by its id in the loaded table, which is why the tables must be
        // loaded before any actor is made.
        actor->ApplyDefinition(c.animal);
        ASSERT_NE(actor->get_Definition(), nullptr);
        ASSERT_NE(actor->get_TriggerCollider(), nullptr);
        // Registers the sphere as a collider of this actor, so that a shot meeting it is recorded
        // as a hit on the actor.
        actor->AddHitCollider(actor->get_TriggerCollider());
        EXPECT_EQ(actor->get_Level(), actor->get_Definition()->get_Level());
        actor->set_Health(1000.0f);
        EnterFiring();
        ASSERT_EQ(actor->get_Hits().size(), 1u);
        EXPECT_FLOAT_EQ(actor->get_Hits().back().damage, c.damage);
    }
}

TEST_F(FireShotTest, ARefusedKillCameraAppliesTheHitsAtOnce) {
    Arm(MakeGunDefinition("rifle"));
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    // Less than the gun's damage of 100, so one hit kills.
    actor->set_Health(50.0f);
    EnterFiring();
    // No engine step has run since the shot, so the death shows that the hits were applied within
    // the firing call itself.
    EXPECT_TRUE(actor->get_IsDead());
    EXPECT_EQ(actor->get_Hits().size(), 1u);
    EXPECT_EQ(actor->get_LastEventId(), 4);  // the kill's event: only live actors get the shot event
}

TEST_F(FireShotTest, AShotThatHitsOnlyWallsCountsAShotAndNoHit) {
    Arm(MakeGunDefinition("rifle"));
    // Stands at 5 on the line to the actor at 10, so the shot stops before reaching it.
    MakeWall({0, 0, 5});
    game::AnimalActor* behind = MakeActor({0, 0, 10});
    EnterFiring();
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 1);
    EXPECT_EQ(profile->get_HitsFirstSlot(), 0);
    EXPECT_EQ(behind->get_Hits().size(), 0u);
    // An actor that was not hit gets no shot event either, so its last event stays 0.
    EXPECT_EQ(behind->get_LastEventId(), 0);
}

TEST_F(FireShotTest, AKillingShotInFocusSetsFiredDuringFocus) {
    Arm(MakeGunDefinition("rifle"));
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    actor->set_Health(50.0f);
    // The focus has to be running before the shot. The shot ends it, so profile and shooter must
    // record it first.
    ASSERT_TRUE(rig->StartFocus());
    EnterFiring();
    EXPECT_TRUE(profile->get_FiredDuringFocus());
    EXPECT_TRUE(shooter->get_LastShotInFocus());
    EXPECT_FALSE(rig->get_IsFocusActive());
}

TEST_F(FireShotTest, ShootingEveryTargetAimsOneRayAtEachLiveActor) {
    Arm(MakeGunDefinition("rifle"));
    // All three stand well off the rig's line along +z, so an ordinary shot straight ahead would
    // miss them.
    game::AnimalActor* actors[] = {MakeActor({-6, 0, 10}), MakeActor({0, 4, 12}), MakeActor({5, -2, 8})};
    game::WeaponController::get_ShootEveryTarget().SetValue(true);
    EnterFiring();
    // The switch is static and would reach later tests, so it is turned off right after the shot
    // and before any check.
    game::WeaponController::get_ShootEveryTarget().SetValue(false);
    for (game::AnimalActor* actor : actors) {
        EXPECT_TRUE(actor->get_IsDead());
        // Exactly one hit each shows that no actor was aimed at twice.
        EXPECT_EQ(actor->get_Hits().size(), 1u);
    }
}

TEST_F(FireShotTest, PelletsGoAlongTheRigWithoutSpreadAndWithinTheSpreadOtherwise) {
    Arm(MakeGunDefinition("shotgun"));
    // With no spread each direction must match the rig's forward axis: the dot product of two
    // equal unit vectors is 1.
    for (const engine::Vector3& direction : controller->GetShotDirections(4))
        EXPECT_NEAR(engine::Vector3::Dot(direction, engine::Vector3::forward), 1.0f, 1e-5f);
    controller->SetSpreadProvider([](game::RangedWeapon*) { return 40.0f; });
    bool spread = false;
    for (const engine::Vector3& direction : controller->GetShotDirections(16)) {
        EXPECT_NEAR(direction.get_magnitude(), 1.0f, 1e-4f);
        // Bounds the spread: a z of 0.9 in a unit vector is about 26 degrees off the axis.
        EXPECT_GT(direction.z, 0.9f);
        // A single direction may fall almost on the axis, so it is enough that one of the sixteen
        // is more than about a quarter of a degree off.
        spread = spread || engine::Vector3::Dot(direction, engine::Vector3::forward) < 0.99999f;
    }
    EXPECT_TRUE(spread);
}

TEST_F(FireShotTest, AMissingMagazineOrAimControllerIsALoggedRefusal) {
    Arm(MakeGunDefinition("rifle"));
    controller->get_Machine()->ChangeState(1);
    // Removed while the machine is outside the firing state, so the entry that follows already
    // meets the missing controller.
    engine::Object::DestroyImmediate(shooter->get_AimController());
    controller->get_Machine()->ChangeState(2);
    {
        LogCapture log;
        // A set flag would end the call before the check for the aim controller, and nothing would
        // be logged.
        controller->set_SkipNextShot(false);
        EXPECT_FALSE(controller->FireShot());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "aim controller"));
    }
    // Now both parts are missing, and the magazine must still be reported, so the aim controller's
    // check must not return ahead of it.
    gun->SetModule(game::RangedWeapon::kMagazineSlot, nullptr);
    LogCapture log;
    EXPECT_FALSE(controller->FireShot());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "magazine"));
    // None of the refused calls, the one on entry included, may count as a shot.
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 0);
}

TEST_F(FireShotTest, AnUnscopedShotKicksTheRigByTheRecoilTimesTheSettingsFactor) {
    LoadWeaponSettings({{"aimFactor", "0.5"}});
    auto definition = MakeGunDefinition("rifle");
    SetDefinitionFloat(*definition, "aimRangeLow", 20.0f);
    SetDefinitionFloat(*definition, "aimRangeHigh", 40.0f);
    Arm(definition);
    game::AimController* aim = shooter->get_AimController();
    struct Case {
        int aimState;
        float kick;  // the larger recoil stat, times the factor when not scoped
    };
    // The larger stat is 40. Aim state 5 is not scoped and gives 40 x 0.5 = 20, while state 3
    // keeps the full 40.
    for (const Case& c : {Case{5, 20.0f}, Case{3, 40.0f}}) {
        SCOPED_TRACE(c.aimState);
        // Recoil left from the first case would add to the second and spoil its magnitude.
        rig->ClearRecoil();
        aim->get_AimMachine().ChangeState(c.aimState);
        // Called directly, so the kick is measured without a shot, its hits or its state changes.
        aim->OnShotFired(1.0f);
        EXPECT_NEAR(rig->get_RecoilVelocity().get_magnitude(), c.kick, 1e-3f);
    }
}

}  // namespace

// The shot evaluates its actors once each, in record order, with the first
// protected actor after the first place swapped with the first: one swap only,
// so a second protected actor keeps its place.
TEST_F(FireShotTest, TheShotEvaluatesTheFirstProtectedActorFirstAndMakesOneSwapAtMost) {
    // Both definitions are held here for the whole test, because the actors are given plain
    // pointers to them.
    auto plain = MakeAnimalDefinition();
    plain->set_Kind(1);
    auto protectedKind = MakeAnimalDefinition();
    protectedKind->set_Kind(3);
    // Actors by letter: upper case protected, lower case plain.
    std::map<char, game::AnimalActor*> actors;
    for (const char name : std::string("abcPQ")) {
        game::AnimalActor* actor = MakeActor({0, 0, 10});
        // std::isupper is undefined for negative values other than EOF, hence the cast from char.
        actor->set_Definition(std::isupper(static_cast<unsigned char>(name)) ? protectedKind.get() : plain.get());
        actors[name] = actor;
    }
    // In "abP" the P at the third place changes with a, giving "Pba", and b stays put. In "aPbQ" P
    // moves to the front and Q, the second protected one, keeps its place. In "aaPba" the five
    // records stand for only three actors, a, P and b, and the swap gives "Pab".
    const struct {
        const char* records;  // one record per letter, in shot order
        const char* order;    // the evaluation order
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"P", "P"},
        {"Pab", "Pab"},
        {"aP", "Pa"},
        {"abP", "Pba"},
        {"aPbQ", "PabQ"},
        {"aPQ", "PaQ"},
        {"PaQ", "QaP"},  // the swap looks past the first place only, protected or not
        {"aaPba", "Pab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        game::ShotContext shot;
        for (const char* name = c.records; *name != '\0'; ++name)
            shot.hits.push_back(std::make_shared<game::ActorHitRecord>(actors.at(*name)));
        // Added to each case, so the record without an actor must be passed over even when it is
        // the only one, as in the empty case.
        shot.hits.push_back(std::make_shared<game::ActorHitRecord>(nullptr));  // a record without an actor
        std::string order;
        // Turns the returned pointers back into letters, so a wrong order reads as plain text in
        // the failure message.
        for (const game::AnimalActor* actor : game::WeaponController::OrderShotActors(shot))
            for (const auto& [name, known] : actors)
                if (known == actor) order += name;
        EXPECT_EQ(order, c.order);
    }
}
