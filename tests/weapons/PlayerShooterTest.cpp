/*
 * Exercises the player's shooter through the objects it ties together: the rig that carries the
 * gun, the weapon slots, the aim controller, the two overlays, the hand model and the scope meter.
 * Most tests make a rig first, then a gun from a definition, then a shooter holding it, and step
 * frames where the result depends on time or on a component's start. Tests that loop over cases
 * destroy the shooter at the end of each round, so that a round starts without the one before it.
 * The last test compares the shooter's own lookup with a search of the whole scene.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "core/WeaponMeter.h"
#include "debug/DebugOptionBool.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponOverlay.h"
#include "weapons/WeaponScope.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::PlayerShooter;

class PlayerShooterTest : public WeaponFixture {};

// The mapping is static, so it needs no rig or shooter. Class 1 goes to slot 0 and class 3 to slot
// 1, while the other classes tried, 0 and 6 included, share slot 2 with class 2. The way back
// treats a slot out of range in the same manner: slot 7 gives class 2.
TEST(PlayerShooterSlots, WeaponClassesMapToSlotsAndBack) {
    struct Case {
        int weaponClass, slot;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{2, 2}, Case{0, 2}, Case{6, 2}})
        EXPECT_EQ(PlayerShooter::SlotForCategory(c.weaponClass), c.slot) << c.weaponClass;
    EXPECT_EQ(PlayerShooter::SlotForWeapon(nullptr), 2);
    for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{2, 2}, Case{2, 7}})
        EXPECT_EQ(PlayerShooter::CategoryForSlot(c.slot), c.weaponClass) << c.slot;
}

TEST_F(PlayerShooterTest, SetupFillsTheSlotsByClassAndSelectsTheFirst) {
    MakeRig();
    game::RangedWeapon* rifle = MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)));
    game::RangedWeapon* first = MakeGun(MakeRecord(MakeGunDefinition("shotgun_a", 2)));
    game::RangedWeapon* second = MakeGun(MakeRecord(MakeGunDefinition("shotgun_b", 2)));
    PlayerShooter* shooter = MakeShooter({rifle, first, second});
    EXPECT_EQ(shooter->GetWeapon(0), rifle);
    EXPECT_EQ(shooter->GetWeapon(1), nullptr);
    // Both shotguns are of class 2 and so compete for slot 2. The later one in the list wins, and
    // the first is in no slot.
    EXPECT_EQ(shooter->GetWeapon(2), second);
    EXPECT_EQ(shooter->GetWeapon(3), nullptr);
    EXPECT_EQ(shooter->get_CurrentWeapon(), rifle);
    EXPECT_TRUE(shooter->get_IsFirstSlot());
    EXPECT_EQ(rifle->get_Shooter(), shooter);
    EXPECT_FALSE(second->get_gameObject()->get_activeSelf());
    EXPECT_EQ(rifle->get_transform()->get_parent(), game::ShooterRig::get_Instance()->get_transform());
    EXPECT_TRUE(shooter->get_CanFire());

    // The handler is added after setup, so the selection made during setup isn't counted.
    int changed = 0;
    (void)shooter->add_WeaponChanged([&changed](PlayerShooter*) { ++changed; });
    // Out of range slots are clamped, not refused: 7 becomes 2 here, and -1 becomes 0 below.
    shooter->SelectSlot(7);
    EXPECT_EQ(shooter->get_SelectedSlot(), 2);
    EXPECT_TRUE(second->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(rifle->get_gameObject()->get_activeSelf());
    shooter->SelectSlot(1);  // empty: nothing shown, no event
    EXPECT_EQ(shooter->get_CurrentWeapon(), nullptr);
    EXPECT_FALSE(second->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(shooter->get_CanFire());
    shooter->SelectSlot(-1);
    EXPECT_EQ(shooter->get_SelectedSlot(), 0);
    // Three selections but two events: slots 2 and 0 hold a gun, and the empty slot 1 raises none.
    EXPECT_EQ(changed, 2);
}

TEST_F(PlayerShooterTest, AFirstWeaponThatIsNullFailsTheSetUpAssertion) {
    MakeRig();
    game::RangedWeapon* rifle = MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)));
    LogCapture log;
    // The null entry is reported in the log but doesn't stop the setup: the rifle after it still
    // reaches its slot and is selected.
    PlayerShooter* shooter = MakeShooter({nullptr, rifle});
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "first weapon"));
    EXPECT_EQ(shooter->get_CurrentWeapon(), rifle);
}

// The shooter's height blends from 0 to -2 when the guns go away, but returns to 0 at once when
// they come back. The holder is the gun's parent while it is away, and the rig is its parent again
// afterwards.
TEST_F(PlayerShooterTest, TheGunsMoveAwayOverTimeAndSnapBack) {
    MakeRig();
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)))});
    shooter->SetWeaponsAway(true);
    const engine::Transform* holder = shooter->get_CurrentWeapon()->get_transform()->get_parent();
    StepSeconds(0.4f);
    // A wide range, as only the middle of the blend matters: after 0.4 seconds it has clearly
    // begun and clearly not ended.
    EXPECT_LT(shooter->get_transform()->get_position().y, -0.5f);
    EXPECT_GT(shooter->get_transform()->get_position().y, -1.5f);
    shooter->SetWeaponsAway(true);  // already away: the blend goes on, not again from here
    EXPECT_TRUE(shooter->get_AreWeaponsAway());
    EXPECT_EQ(shooter->get_CurrentWeapon()->get_transform()->get_parent(), holder) << "one holder only";
    StepSeconds(0.4f);
    // Reached after 0.8 seconds in all. Had the second call started the blend again, only 0.4
    // seconds of it would have run, which the check above shows is too short to get to -2.
    EXPECT_NEAR(shooter->get_transform()->get_position().y, -2.0f, 1e-4f);
    shooter->SetWeaponsAway(false);
    EXPECT_FALSE(shooter->get_AreWeaponsAway());
    // No step comes before this check, so the return must be finished within the call itself.
    EXPECT_FLOAT_EQ(shooter->get_transform()->get_position().y, 0.0f);
    EXPECT_EQ(shooter->get_CurrentWeapon()->get_transform()->get_parent(),
              game::ShooterRig::get_Instance()->get_transform());
}

TEST_F(PlayerShooterTest, TheScopePosePutsTheEyePointAtTheRig) {
    // The rig stands away from the origin, so a pose that mixes up world and rig space misses the
    // eye point check.
    game::ShooterRig* rig = MakeRig({2, 1, -3});
    auto definition = MakeGunDefinition("rifle", 1);
    SetDefinitionFloat(*definition, "aimOffsetY", 0.25f);
    game::RangedWeapon* rifle = MakeGun(MakeRecord(definition));
    PlayerShooter* shooter = MakeShooter({rifle});
    shooter->ComputeScopePose();  // no eye point yet: the configured pose plus the offset
    // Without an eye point the height is the configured one plus the definition's offset:
    // -1.616998 + 0.25 = -1.366998.
    EXPECT_NEAR(shooter->get_ScopePosition().y, -1.616998f + 0.25f, 1e-5f);

    engine::GameObject* eye = engine::GameObject::Create(PlayerShooter::kEyePointName);
    eye->get_transform()->SetParent(rifle->get_transform(), false);
    eye->get_transform()->set_localPosition({0.05f, 0.2f, -0.4f});
    // The eye is both shifted and tilted against the gun, so the pose has to undo a rotation as
    // well as an offset.
    eye->get_transform()->set_localRotation(engine::Quaternion::Euler(2.0f, -3.0f, 0.0f));
    shooter->ComputeScopePose();
    // ComputeScopePose only works out the pose. The test applies it to the gun by hand, in the
    // rig's space, and then measures where the eye ends up.
    rifle->get_transform()->set_localPosition(shooter->get_ScopePosition());
    rifle->get_transform()->set_localRotation(engine::Quaternion::Euler(shooter->get_ScopeRotation()));
    const engine::Vector3 at = eye->get_transform()->get_position();
    const engine::Vector3 forward = eye->get_transform()->get_forward();
    const engine::Vector3 rigForward = rig->get_transform()->get_forward();
    EXPECT_NEAR((at - rig->get_transform()->get_position()).get_magnitude(), 0.0f, 1e-4f);
    // A dot product of 1 means that both look the same way. It says nothing about roll around that
    // direction.
    EXPECT_NEAR(engine::Vector3::Dot(forward, rigForward), 1.0f, 1e-5f);
}

TEST_F(PlayerShooterTest, CreateReplacesTheShooterAndItsAimControllerOnTheSameObject) {
    MakeRig();
    PlayerShooter* old = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)))});
    // The object is fetched before Create, because the old shooter may not be used once it has
    // been replaced.
    engine::GameObject* object = old->get_gameObject();
    // Switched off first, to show that the replacement keeps the object's inactive state. The last
    // check of the test relies on this.
    object->SetActive(false);
    game::RangedWeapon* pistol = MakeGun(MakeRecord(MakeGunDefinition("pistol", 3)));
    PlayerShooter* fresh = PlayerShooter::Create(old, {pistol});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->get_gameObject(), object);
    EXPECT_EQ(object->GetComponents<PlayerShooter>().size(), 1u);
    EXPECT_EQ(object->GetComponents<game::AimController>().size(), 1u);
    EXPECT_EQ(fresh->GetWeapon(1), pistol);
    // An aim controller left over from the old shooter would still point at that one.
    EXPECT_EQ(fresh->get_AimController()->get_Shooter(), fresh);
    EXPECT_FALSE(object->get_activeSelf());
}

TEST_F(PlayerShooterTest, HidingTheGunLeavesTheShooterAndItsAimControllerRunning) {
    MakeRig();
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)))});
    Step(1);  // the hand model's start
    engine::GameObject* object = shooter->get_gameObject();
    engine::GameObject* gun = shooter->get_CurrentWeapon()->get_gameObject();
    engine::GameObject* model = shooter->get_WeaponModel()->get_Model();
    // Switched on by hand, so that finding it inactive below is the work of SetWeaponHidden. The
    // model may be null, in which case its checks are skipped.
    if (model != nullptr) model->SetActive(true);
    shooter->SetWeaponHidden(true);
    EXPECT_FALSE(gun->get_activeSelf());
    if (model != nullptr) {
        EXPECT_FALSE(model->get_activeSelf());
    }
    // The shooter's own object holds the aim controller: hiding the gun must not stop it.
    EXPECT_TRUE(object->get_activeSelf());
    EXPECT_TRUE(shooter->get_AimController()->get_isActiveAndEnabled());
    shooter->SetWeaponHidden(false);
    EXPECT_TRUE(gun->get_activeSelf());
    if (model != nullptr) {
        EXPECT_TRUE(model->get_activeSelf());
    }
    EXPECT_TRUE(object->get_activeSelf());
}

TEST_F(PlayerShooterTest, ADetachedGunComesBackAtItsHipPose) {
    game::ShooterRig* rig = MakeRig({0, 1, 0});
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)))});
    game::RangedWeapon* rifle = shooter->get_CurrentWeapon();
    game::AimController* aim = shooter->get_AimController();
    aim->DetachWeapon();
    EXPECT_NE(rifle->get_transform()->get_parent(), rig->get_transform());
    // The rig moves 5 along x while the gun is detached. A gun that kept its world place on return
    // would be 5 off, so this shows that the local hip pose is set anew.
    rig->get_transform()->set_position({5, 1, 0});
    aim->ReattachWeapon();
    EXPECT_EQ(rifle->get_transform()->get_parent(), rig->get_transform());
    EXPECT_NEAR((rifle->get_transform()->get_localPosition() - shooter->get_HipPosition()).get_magnitude(), 0.0f, 1e-5f);
}

TEST_F(PlayerShooterTest, ACameraShotTakesTheScopeViewAwayAndGivesItBack) {
    // The tagged world camera is made before the rig, so that it is there for the rig to find. The
    // assertion on the world camera's zoom below depends on it.
    engine::GameObject* world = engine::GameObject::Create("World camera");
    world->set_tag(game::ShooterRig::kWorldCameraTag);
    world->AddComponent<engine::Camera>();
    game::ShooterRig* rig = MakeRig();
    auto definition = MakeGunDefinition("rifle", 1);
    definition->SetScope(1, false, 4.0f, 4.0f);
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(definition))});
    game::AimController* aim = shooter->get_AimController();
    Step(1);
    ASSERT_NE(rig->get_WorldCameraZoom(), nullptr);
    aim->get_AimMachine().ChangeState(3);
    aim->SetScopeView(true);
    // Gives the gun camera a zoom of its own, so that PrepareCameraShot has something to put back
    // to the base value.
    rig->get_CameraZoom()->SetFieldOfView(20.0f);
    aim->PrepareCameraShot();
    EXPECT_FALSE(aim->get_ScopeViewOn());
    EXPECT_FLOAT_EQ(rig->get_CameraZoom()->get_FieldOfView(), rig->get_CameraZoom()->get_BaseValue());
    EXPECT_NE(shooter->get_CurrentWeapon()->get_transform()->get_parent(), rig->get_transform());
    // The gun goes back on the rig before the scope view is restored, the reverse of the
    // preparation, which took both away.
    aim->ReattachWeapon();
    aim->RestoreAfterCameraShot();
    EXPECT_TRUE(aim->get_ScopeViewOn());
    // A fixed zoom of 4 divides the base field of view by 4: a base of 60 would give 15.
    EXPECT_FLOAT_EQ(rig->get_WorldCameraZoom()->get_FieldOfView(), rig->get_WorldCameraZoom()->get_BaseValue() / 4.0f);
}

// The scope setting goes back to 0 when three things hold together: the settings ask for it, the
// scope is variable, and the player is either scoped or holding the scope. The third and fourth
// cases each take away one of the first two conditions and expect 0.5 to survive.
TEST_F(PlayerShooterTest, ACameraShotResetsAVariableScopeOnlyWhenTheSettingsSaySo) {
    struct Case {
        const char* name;
        bool reset;
        bool scoped;
        bool variable;
        float setting;  // after the shot, from 0.5
    };
    const Case cases[] = {
        {"reset while scoped", true, true, true, 0.0f},
        {"reset while the scope is held", true, false, true, 0.0f},
        {"no reset", false, true, true, 0.5f},
        {"a fixed scope keeps its setting", true, true, false, 0.5f},
    };
    MakeRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
        settings->set_ResetScopeAfterCameraShot(c.reset);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        auto definition = MakeGunDefinition("rifle", 1);
        // A scope is variable when its two zoom limits differ, here 2 to 8, and fixed when both
        // are 2.
        definition->SetScope(1, false, 2.0f, c.variable ? 8.0f : 2.0f);
        PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(definition))});
        game::AimController* aim = shooter->get_AimController();
        Step(1);
        if (c.scoped) aim->get_AimMachine().ChangeState(3);
        // Exactly one of the two conditions is set in a round, so the second case can only reset
        // through the held scope.
        aim->set_ScopeHeld(!c.scoped);
        game::WeaponScope* scope = shooter->get_CurrentWeapon()->get_Scope();
        scope->SetSetting(0.5f);
        aim->RestoreAfterCameraShot();
        EXPECT_FLOAT_EQ(scope->get_Setting(), c.setting);
        engine::Object::DestroyImmediate(shooter->get_gameObject());
    }
    // The database is a singleton, and without this the settings of the last round would reach
    // later tests.
    game::GameDatabase::ResetInstance();
}

TEST_F(PlayerShooterTest, TheScopeMeterDrainsFromTheFirstLookThroughTheScopeAndOnlyWhileLooking) {
    MakeRig();
    auto definition = MakeGunDefinition("rifle", 1);
    definition->SetScope(1, false, 4.0f, 4.0f);
    // The first value is how long the meter lasts, in seconds of looking: 10 here, so each second
    // takes a tenth.
    definition->SetScopeModules(10.0f, 0, 0.0f);
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(definition))});
    game::AimController* aim = shooter->get_AimController();
    game::WeaponMeter* meter = shooter->get_CurrentWeapon()->get_Scope()->get_Meter();
    ASSERT_NE(meter, nullptr);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);  // set up full and idle
    aim->SetScopeView(true);
    EXPECT_TRUE(meter->get_IsDraining());
    StepSeconds(2.0f);
    const float looked = meter->get_Value();
    // Two seconds of ten leave 0.8. The idle second before the look must not count, as it would
    // leave 0.7, well outside the tolerance.
    EXPECT_NEAR(looked, 0.8f, 0.02f);
    aim->SetScopeView(false);
    StepSeconds(2.0f);
    // Compared with the value read at the end of the look, not with 0.8, because a paused meter
    // must not move at all.
    EXPECT_FLOAT_EQ(meter->get_Value(), looked);
    // Looking away stops the drain but leaves the meter active, so the two flags have to be kept
    // apart.
    EXPECT_TRUE(meter->get_Active());
}

// The options act as buttons: each SetValue call does its work, with true and with false alike.
// They are reached through static accessors, yet act on the scope of the gun the shooter holds.
TEST_F(PlayerShooterTest, TheDebugOptionsFillAndEmptyTheCurrentScopeMeterWhateverTheirValue) {
    MakeRig();
    auto definition = MakeGunDefinition("rifle", 1);
    definition->SetScope(1, false, 4.0f, 4.0f);
    definition->SetScopeModules(10.0f, 0, 0.0f);
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(definition))});
    game::WeaponMeter* meter = shooter->get_CurrentWeapon()->get_Scope()->get_Meter();
    ASSERT_NE(meter, nullptr);
    game::DebugOptionBool& fill = PlayerShooter::get_FillScopeMeterOption();
    game::DebugOptionBool& empty = PlayerShooter::get_EmptyScopeMeterOption();
    // Emptying comes first because the meter starts full, where a fill would show nothing. From
    // here each call must move the meter to the other end.
    empty.SetValue(true);
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.0f);
    fill.SetValue(true);
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);
    empty.SetValue(false);  // switching it off empties too
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.0f);
    fill.SetValue(false);
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);
}

TEST_F(PlayerShooterTest, AReplacedRigTakesTheGunAtTheNextFrame) {
    game::ShooterRig* first = MakeRig();
    game::RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)));
    PlayerShooter* shooter = MakeShooter({gun});
    ASSERT_EQ(shooter->get_Rig(), first);
    // Destroying an object takes its children with it, so the gun has to leave the rig before the
    // rig goes.
    gun->get_transform()->SetParent(nullptr, false);  // the old scene's rig goes, the gun stays
    engine::Object::DestroyImmediate(first->get_gameObject());
    Step(1);
    EXPECT_EQ(shooter->get_Rig(), nullptr);
    game::ShooterRig* second = MakeRig({0.0f, 2.0f, 0.0f});
    // The shooter looks for a rig while stepping, so the new one is taken up, and the gun hung on
    // it, only after this frame.
    Step(1);
    EXPECT_EQ(shooter->get_Rig(), second);
    EXPECT_EQ(gun->get_transform()->get_parent(), second->get_transform());
    EXPECT_EQ(gun->get_transform()->get_localPosition(), shooter->get_HipPosition());
}

TEST_F(PlayerShooterTest, DamageStopsAtZeroAndEndsTheMissionOnce) {
    MakeRig();
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)))});
    shooter->TakeDamage(nullptr, 0.0f);
    // Zero and negative damage are ignored, so the value can't be used to heal.
    shooter->TakeDamage(nullptr, -5.0f);
    EXPECT_FLOAT_EQ(shooter->get_Health(), 100.0f);
    shooter->TakeDamage(nullptr, 30.0f);
    EXPECT_FLOAT_EQ(shooter->get_Health(), 70.0f);
    EXPECT_FALSE(shooter->get_HasEndSequence());
    shooter->TakeDamage(nullptr, 500.0f);
    // 70 - 500 would be -430, but health stops at 0.
    EXPECT_FLOAT_EQ(shooter->get_Health(), 0.0f);
    EXPECT_TRUE(shooter->get_HasEndSequence());
    EXPECT_EQ(shooter->get_FailureReason(), 5);
    // The end sequence has already begun, so a further death returns 0 and doesn't start another.
    EXPECT_FLOAT_EQ(shooter->Die(nullptr), 0.0f);
}

// Each round gives the gun another kind of scope and checks what the shooter makes of it. Kind 2
// puts the scope overlay in texture mode. Kind 1 leaves it a reticle, with a size of 0.04 units if
// the small reticle is asked for and 0 if not.
TEST_F(PlayerShooterTest, TheSelectedGunSetsUpBothOverlaysAndTheHandModel) {
    struct Case {
        const char* name;
        int scopeKind;
        bool smallReticle;
        bool scopeTexture;  // the scope overlay shows a full view
        float scopeSize;    // of a reticle, in halves of the screen height
    };
    const Case cases[] = {
        {"a scope view", 2, false, true, 0.0f},
        {"a small reticle", 1, true, false, 0.04f},
        {"neither", 1, false, false, 0.0f},
    };
    MakeRig();
    // Overlay sizes are fractions of this unit. With a unit of 540, the crosshair limits of 0.1
    // and 0.3 would come to 54 and 162, and the small reticle to 21.6.
    const float unit = PlayerShooter::GetOverlayUnit();
    ASSERT_GT(unit, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto definition = MakeGunDefinition("rifle", 1);
        definition->SetScope(c.scopeKind, c.smallReticle, 4.0f, 4.0f);
        SetDefinitionFloat(*definition, "overlayMinFraction", 0.1f);
        SetDefinitionFloat(*definition, "overlayMaxFraction", 0.3f);
        game::RangedWeapon* gun = MakeGun(MakeRecord(definition));
        PlayerShooter* shooter = MakeShooter({gun});
        game::WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
        game::WeaponOverlay* view = shooter->get_ScopeOverlay();
        ASSERT_NE(crosshair, nullptr);
        ASSERT_NE(view, nullptr);
        EXPECT_NE(crosshair, view);
        EXPECT_FALSE(crosshair->get_IsTextureMode());
        EXPECT_FLOAT_EQ(crosshair->get_MinSize(), 0.1f * unit);
        EXPECT_FLOAT_EQ(crosshair->get_MaxSize(), 0.3f * unit);
        EXPECT_FALSE(crosshair->get_FrontFlag());
        EXPECT_TRUE(view->get_FrontFlag());
        // Choosing a gun prepares the scope overlay but doesn't show it.
        EXPECT_FALSE(view->get_Shown());
        EXPECT_EQ(view->get_IsTextureMode(), c.scopeTexture);
        EXPECT_FLOAT_EQ(view->get_MaxSize(), c.scopeSize * unit);
        ASSERT_NE(shooter->get_WeaponModel(), nullptr);
        EXPECT_EQ(shooter->get_WeaponModel()->get_BoneSource(), gun->get_gameObject());

        // An empty slot hides both.
        crosshair->SetShown(true);
        shooter->SelectSlot(1);
        EXPECT_FALSE(crosshair->get_Shown());
        EXPECT_FALSE(view->get_Shown());
        engine::Object::DestroyImmediate(shooter->get_gameObject());
    }
}

TEST_F(PlayerShooterTest, TwoOverlaysOfTheObjectTakeTheirRolesByTheFirstOnesMode) {
    MakeRig();
    game::RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)));
    for (const bool firstIsTexture : {true, false}) {
        SCOPED_TRACE(firstIsTexture ? "the first shows a texture" : "the first is a crosshair");
        engine::GameObject* object = engine::GameObject::Create("Shooter");
        // Kept inactive while the parts are added, because components wake as soon as they join an
        // active object. This way both overlays are in place when the shooter wakes.
        object->SetActive(false);
        auto* first = object->AddComponent<game::WeaponOverlay>();
        auto* second = object->AddComponent<game::WeaponOverlay>();
        // A new overlay starts in texture mode, and ClearImage turns it into a crosshair. Only the
        // first one is changed, as its mode alone decides both roles.
        if (!firstIsTexture) first->ClearImage();
        auto* shooter = object->AddComponent<PlayerShooter>();
        object->SetActive(true);
        EXPECT_EQ(shooter->get_ScopeOverlay(), firstIsTexture ? first : second);
        EXPECT_EQ(shooter->get_CrosshairOverlay(), firstIsTexture ? second : first);
        // Still two: the shooter takes over the overlays it finds and adds none of its own.
        EXPECT_EQ(object->GetComponents<game::WeaponOverlay>().size(), 2u);
        engine::Object::DestroyImmediate(object);
    }
    (void)gun;
}

TEST_F(PlayerShooterTest, GunsMovedAwayHideTheOverlaysAndBackShowTheCrosshair) {
    MakeRig();
    PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)))});
    game::WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
    shooter->SetWeaponsAway(true);
    EXPECT_FALSE(crosshair->get_Shown());
    EXPECT_FALSE(shooter->get_ScopeOverlay()->get_Shown());
    shooter->SetWeaponsAway(false);
    // Only the crosshair returns. The scope overlay stays hidden, since bringing the guns back
    // doesn't mean looking through the scope.
    EXPECT_TRUE(crosshair->get_Shown());
    EXPECT_FALSE(shooter->get_ScopeOverlay()->get_Shown());
}

}  // namespace

// The tracked lookup finds what a scene-wide search finds at every turn:
// inactive objects and inactive parents skipped, the oldest active one first,
// a destroyed one no more.
TEST_F(PlayerShooterTest, FindActiveFindsWhatTheSceneSearchFinds) {
    MakeRig();
    // Checks both lookups against the same expected shooter, so that neither can drift from the
    // other unnoticed. The text names the stage that failed.
    const auto agrees = [](PlayerShooter* expected, const char* when) {
        EXPECT_EQ(PlayerShooter::FindActive(), expected) << when;
        EXPECT_EQ(engine::Object::FindObjectOfType<PlayerShooter>(), expected) << when;
    };
    agrees(nullptr, "no shooter");
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* older = engine::GameObject::Create("Older");
    older->get_transform()->SetParent(parent->get_transform(), false);
    PlayerShooter* first = older->AddComponent<PlayerShooter>();
    engine::GameObject* newer = engine::GameObject::Create("Newer");
    PlayerShooter* second = newer->AddComponent<PlayerShooter>();
    agrees(first, "both active: the older");
    // The older object's own active flag stays true here. The lookup has to take the parents into
    // account to pass over it.
    parent->SetActive(false);
    agrees(second, "the older's parent inactive");
    newer->SetActive(false);
    agrees(nullptr, "both inactive");
    parent->SetActive(true);
    // The newer object is the last to be switched on, yet the older one is expected, so the order
    // follows age and not the latest activation.
    newer->SetActive(true);
    agrees(first, "both active again");
    engine::Object::Destroy(first);
    // Destroy is deferred, so the shooter goes only with this step. DestroyImmediate below needs
    // none.
    Step();
    agrees(second, "the older destroyed");
    engine::Object::DestroyImmediate(newer);
    agrees(nullptr, "both gone");
}
