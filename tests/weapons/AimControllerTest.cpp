/*
 * Drives an aim controller with a rig, a shooter and guns built by the fixture, and checks how its
 * state machine works with the gun's own state, the overlays, the zoom and the rig. Tests post
 * requests or set the held-scope flag, then step frames so the machine can act on them. In the aim
 * machine, 1 is ready, 2 is the scope opening or closing, 3 is scoped and 4 is a weapon switch;
 * the gun has separate numbers, where 0 is lowered, 1 ready, 4 reloading and 5 cycling. Most tests
 * arm the shooter first and then raise the gun, as the scope opens from the ready state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debug/DebugOptionGroup.h"

#include "engine/ScriptableObject.h"
#include "gamedata/ConsumableData.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "presentation/ImpactEffects.h"
#include "gamedata/GameDatabase.h"
#include "weapons/AimStates.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponOverlay.h"
#include "weapons/WeaponScope.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::AimController;

class AimControllerTest : public WeaponFixture {
protected:
    // Builds a fresh rig and shooter with one gun per definition and leaves the gun lowered.
    // Calling it again overwrites the member pointers without destroying the earlier objects, so
    // tests that arm in a loop clear those themselves.
    void Arm(std::vector<std::shared_ptr<game::WeaponDefinition>> definitions) {
        rig = MakeRig();
        std::vector<game::RangedWeapon*> guns;
        for (auto& definition : definitions) {
            // One second per transition gives the waits below their meaning: 0.5 s lands about
            // halfway and 1.2 s is past the end.
            definition->set_BlendTime(1.0f);
            guns.push_back(MakeGun(MakeRecord(definition)));
        }
        shooter = MakeShooter(guns);
        aim = shooter->get_AimController();
        Step(1);
    }

    // Raises the current gun until both the gun and the aim machine are ready.
    void RaiseToReady() {
        aim->Begin();
        // The frame limit turns a gun that never gets ready into a failure instead of an endless
        // loop. The checks after it are needed because the loop can also end by reaching the
        // limit.
        for (int i = 0; i < 120 && !(Controller()->get_CurrentState() == 1 && AimState() == 1); ++i) Step(1);
        ASSERT_EQ(Controller()->get_CurrentState(), 1);
        ASSERT_EQ(AimState(), 1);
    }

    // Dereferences the current weapon without a check, so it must not be called while an empty
    // slot is selected.
    [[nodiscard]] game::WeaponController* Controller() const { return shooter->get_CurrentWeapon()->get_Controller(); }
    [[nodiscard]] int AimState() const { return aim->get_AimMachine().get_CurrentStateId(); }

    game::ShooterRig* rig = nullptr;
    game::PlayerShooter* shooter = nullptr;
    AimController* aim = nullptr;
};

TEST_F(AimControllerTest, ARequestKeepsTheLastCodeAndLastsTwoUpdates) {
    Arm({MakeGunDefinition("rifle")});
    // There is a single request slot, so the toggle replaces the reload. Its effect on the held
    // flag is immediate and needs no step.
    aim->RequestReload();
    aim->RequestScopeToggle();
    EXPECT_EQ(aim->get_Request(), AimController::kScopeToggle);
    EXPECT_TRUE(aim->get_ScopeHeld());
    aim->RequestReload();  // the lowered machine takes no request
    Step(1);
    EXPECT_EQ(aim->get_Request(), AimController::kReload);
    Step(1);
    EXPECT_EQ(aim->get_Request(), AimController::kNone);
    // Slot 0 is already selected, so the call leaves the request empty instead of starting a
    // switch to the same gun.
    aim->RequestWeaponSwitch(0);  // the selected slot: nothing posted
    EXPECT_EQ(aim->get_Request(), AimController::kNone);
}

TEST_F(AimControllerTest, AbilityBitsAndCharges) {
    Arm({MakeGunDefinition("shotgun", 2)});
    // Abilities are bits, and the query asks whether all the given bits are active. Asking for
    // none is therefore true, while 24 (8 + 16) is false when just 8 is on.
    EXPECT_TRUE(aim->HasAbilities(0));
    aim->ActivateAbility(8);
    EXPECT_FALSE(aim->HasAbilities(24));
    aim->ActivateAbility(16);  // needs a class-1 gun with a scope
    EXPECT_FALSE(aim->HasAbilities(16));
    aim->ActivateAbility(4);
    // Bit 4 may be activated again while it is active, but bit 8 may not. The value 3 is refused
    // as well.
    EXPECT_TRUE(aim->CanActivateAbility(4));
    EXPECT_FALSE(aim->CanActivateAbility(8));
    EXPECT_FALSE(aim->CanActivateAbility(3));
    aim->ActivateAbility(64);
    auto charges = engine::ScriptableObject::CreateInstance<game::ConsumableData>();
    charges->set_IntegerValue(3);
    // With three charges, two shots leave bit 64 on and the third uses up the last charge and
    // clears it. Bits 4 and 8 don't depend on the counter and stay on.
    aim->get_ChargeCounter()->Set(charges.get());
    aim->OnShotFired(1.0f);
    aim->OnShotFired(1.0f);
    EXPECT_TRUE(aim->HasAbilities(64));
    aim->OnShotFired(1.0f);
    EXPECT_FALSE(aim->HasAbilities(64));
    EXPECT_TRUE(aim->HasAbilities(4 | 8));
}

TEST_F(AimControllerTest, SpreadIsTheCrosshairExceptThroughTheScopeOfMostClasses) {
    struct Case {
        int weaponClass;
        bool scoped;
        float spread;
    };
    Arm({MakeGunDefinition("rifle", 1), MakeGunDefinition("pistol", 3)});
    // Equal minimum and maximum pin the crosshair at 12, so the expected spread is exact.
    shooter->get_CrosshairOverlay()->SetSizeRange(12.0f, 12.0f);
    for (const Case& c : {Case{1, false, 12.0f}, Case{3, false, 12.0f}, Case{1, true, 0.0f}, Case{3, true, 12.0f}}) {
        // Setting the state directly avoids raising a gun and waiting for a transition in each
        // case.
        aim->get_AimMachine().ChangeState(c.scoped ? 3 : 5);
        // The weapon class decides the slot: class 1 goes to slot 0 and class 3 to slot 1.
        const game::RangedWeapon* weapon = shooter->GetWeapon(c.weaponClass == 1 ? 0 : 1);
        EXPECT_FLOAT_EQ(aim->GetSpread(weapon), c.spread) << c.weaponClass << (c.scoped ? " scoped" : "");
    }
    EXPECT_FLOAT_EQ(aim->GetSpread(nullptr), 0.0f);
}

TEST_F(AimControllerTest, AShotGrowsTheCrosshairByTheRecoilAndItShrinksBack) {
    auto definition = MakeGunDefinition("rifle");
    // The upper size has to leave room for the growth from one shot, or the exact comparison below
    // couldn't hold.
    SetDefinitionFloat(*definition, "overlayMaxFraction", 0.5f);
    SetDefinitionFloat(*definition, "aimRangeLow", 20.0f);
    SetDefinitionFloat(*definition, "aimRangeHigh", 40.0f);
    Arm({definition});
    game::WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
    EXPECT_FLOAT_EQ(crosshair->get_Size(), 0.0f);
    aim->OnShotFired(1.0f);
    // The two recoil stats are 20 and 40, and the growth is scaled by 40, whichever end of the
    // range holds it.
    const float grown = 40.0f * game::PlayerShooter::GetCrosshairTuning().growth;  // by the larger recoil stat
    EXPECT_FLOAT_EQ(crosshair->get_Size(), grown);
    EXPECT_FLOAT_EQ(aim->GetSpread(shooter->get_CurrentWeapon()), grown);
    Step(1);
    EXPECT_LT(crosshair->get_Size(), grown);
    EXPECT_GT(crosshair->get_Size(), 0.0f);
    // Half a second is enough to shrink all the way back to the minimum, which is 0 here.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(crosshair->get_Size(), 0.0f);
}

TEST_F(AimControllerTest, TheScopeViewTradesTheCrosshairForTheScopeOverlay) {
    struct Case {
        const char* name;
        int scopeKind;
        int weaponClass;
        bool crosshairWhileScoped;
        bool crosshairScoped;    // shown while scoped
        float crosshairMaxScoped;  // in halves of the screen height
        bool gunScoped;          // the gun and hands visible while scoped
    };
    // The first row uses scope kind 2 with the option off: both crosshair and gun disappear. The
    // other two use kind 1 with the option on, and differ in class alone: class 1 has its maximum
    // size cut to 0 while scoped, class 3 keeps 0.3.
    const Case cases[] = {
        {"a scope view hides the gun", 2, 1, false, false, 0.3f, false},
        {"a scoped crosshair shrinks", 1, 1, true, true, 0.0f, true},
        {"except for class 3", 1, 3, true, true, 0.3f, true},
    };
    const float unit = game::PlayerShooter::GetOverlayUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto definition = MakeGunDefinition("gun", c.weaponClass);
        definition->SetScope(c.scopeKind, false, 4.0f, 4.0f);
        SetDefinitionFloat(*definition, "overlayMinFraction", 0.1f);
        SetDefinitionFloat(*definition, "overlayMaxFraction", 0.3f);
        Arm({definition});
        // A class 3 gun sits in slot 1 while slot 0 starts out selected, so its slot must be
        // chosen before RaiseToReady reads the current weapon.
        shooter->SelectCategory(c.weaponClass);
        RaiseToReady();
        game::AimController::get_CrosshairWhileScoped().SetValue(c.crosshairWhileScoped);
        game::RangedWeapon* gun = shooter->get_CurrentWeapon();
        game::WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
        game::WeaponOverlay* view = shooter->get_ScopeOverlay();
        // Called directly, without the opening transition, so the shown flags and sizes can be
        // read at once with no step between.
        aim->SetScopeView(true);
        EXPECT_TRUE(view->get_Shown());
        EXPECT_EQ(crosshair->get_Shown(), c.crosshairScoped);
        EXPECT_FLOAT_EQ(crosshair->get_MaxSize(), c.crosshairMaxScoped * unit);
        EXPECT_EQ(gun->get_Visible(), c.gunScoped);
        if (!c.gunScoped) {
            EXPECT_FALSE(shooter->get_WeaponModel()->get_Visible());
        }
        aim->SetScopeView(false);
        EXPECT_FALSE(view->get_Shown());
        EXPECT_TRUE(crosshair->get_Shown());  // the gun is ready and can fire
        EXPECT_FLOAT_EQ(crosshair->get_MaxSize(), 0.3f * unit);
        EXPECT_TRUE(gun->get_Visible());
        if (!c.gunScoped) {
            EXPECT_TRUE(shooter->get_WeaponModel()->get_Visible());
        }
        // The option is shared by all aim controllers, so it has to go back to off for the tests
        // that follow.
        game::AimController::get_CrosshairWhileScoped().SetValue(false);
        // Immediate destruction removes the shooter and rig before the next row builds its own; a
        // plain Destroy would leave them alive until a later point in the frame.
        engine::Object::DestroyImmediate(shooter->get_gameObject());
        engine::Object::DestroyImmediate(rig->get_gameObject());
    }
}

TEST_F(AimControllerTest, OpeningAndClosingTheScopeEachSoundOnce) {
    ListenToUiSounds();
    engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
    Arm({MakeGunDefinition("rifle")});
    RaiseToReady();
    // Drops whatever sounded while the gun was raised, so the list holds nothing but the scope's
    // sounds.
    uiSounds.clear();
    aim->set_ScopeHeld(true);
    StepSeconds(1.2f);
    ASSERT_TRUE(aim->IsScoped());
    EXPECT_EQ(uiSounds, std::vector<std::string>{game::ScopeTransitionState::kScopeSound});
    aim->set_ScopeHeld(false);
    StepSeconds(1.2f);
    // The list isn't cleared in between: one entry from opening plus one from closing makes two.
    EXPECT_EQ(uiSounds.size(), 2u);
}

TEST_F(AimControllerTest, AimAtAndFireTurnsTheRigOntoThePointAndFires) {
    Arm({MakeGunDefinition("rifle")});
    RaiseToReady();
    shooter->AimAtAndFire({10.0f, 0.0f, 10.0f});
    // The shot happens inside the call, so state and magazine are read before any step. The turn
    // of the rig is checked after two more frames.
    EXPECT_EQ(Controller()->get_CurrentState(), 2);
    EXPECT_EQ(shooter->get_CurrentWeapon()->get_Magazine()->get_Loaded(), 4);
    Step(2);
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    // Both vectors have length one, so a dot product above 0.99 means the rig faces within about 8
    // degrees of the point.
    EXPECT_GT(engine::Vector3::Dot(forward, engine::Vector3(1.0f, 0.0f, 1.0f).get_normalized()), 0.99f);
}

TEST_F(AimControllerTest, TheCrosshairShowsOnlyWhileTheGunIsReadyToFire) {
    Arm({MakeGunDefinition("rifle", 1, 1, 5)});
    game::WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
    EXPECT_FALSE(crosshair->get_Shown());  // lowered
    RaiseToReady();
    Step(1);
    EXPECT_TRUE(crosshair->get_Shown());
    Controller()->RequestAction(game::WeaponAction::Fire);  // the one shot: the gun reloads after it
    for (int i = 0; i < 120 && Controller()->get_CurrentState() != 4; ++i) Step(1);
    ASSERT_EQ(Controller()->get_CurrentState(), 4);
    // The gun has just changed state; one more frame lets the aim side see that before the
    // crosshair is read.
    Step(1);
    EXPECT_FALSE(crosshair->get_Shown());
    for (int i = 0; i < 120 && Controller()->get_CurrentState() != 1; ++i) Step(1);
    Step(1);
    EXPECT_TRUE(crosshair->get_Shown());
    // Here the crosshair is hidden for lack of a gun, not because a gun is busy.
    aim->RequestWeaponSwitch(1);  // an empty slot
    Step(2);
    EXPECT_FALSE(crosshair->get_Shown());
}

// The ready state sets the crosshair also in the frame it takes a scope toggle,
// so a crosshair hidden until then is shown and fades out with the opening.
TEST_F(AimControllerTest, TheFrameThatTakesAScopeToggleStillShowsTheCrosshair) {
    Arm({MakeGunDefinition("rifle")});
    RaiseToReady();
    Step(1);
    game::WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
    // Hidden by hand, so that only an update during the toggle frame itself can bring it back.
    crosshair->SetShown(false);
    aim->RequestScopeToggle();
    Step(1);
    ASSERT_TRUE(aim->IsEnteringScope());
    EXPECT_TRUE(crosshair->get_Shown());
    StepSeconds(0.5f);
    ASSERT_TRUE(aim->IsEnteringScope());
    EXPECT_TRUE(crosshair->get_Shown());
    EXPECT_LT(crosshair->get_Color().a, 0.8f);
}

TEST_F(AimControllerTest, TheCrosshairFadesOutAndAReticleFadesInAsTheScopeOpens) {
    auto definition = MakeGunDefinition("rifle");
    definition->SetScope(1, true, 4.0f, 4.0f);  // a small reticle: the scope overlay is a crosshair too
    Arm({definition});
    RaiseToReady();
    Step(1);
    game::WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
    game::WeaponOverlay* reticle = shooter->get_ScopeOverlay();
    // The fade check needs a scope overlay drawn as a crosshair; a texture overlay would be a
    // different case.
    ASSERT_FALSE(reticle->get_IsTextureMode());
    aim->set_ScopeHeld(true);
    StepSeconds(0.5f);  // half of the gun's one-second transition
    ASSERT_TRUE(aim->IsEnteringScope());
    ASSERT_TRUE(crosshair->get_Shown());
    ASSERT_TRUE(reticle->get_Shown());
    EXPECT_GT(crosshair->get_Color().a, 0.2f);
    EXPECT_LT(crosshair->get_Color().a, 0.8f);
    // The two alphas add up to one at each moment, such as 0.4 and 0.6, so the check holds without
    // knowing exactly how far the opening has come.
    EXPECT_NEAR(crosshair->get_Color().a + reticle->get_Color().a, 1.0f, 1e-4f);
    StepSeconds(0.7f);
    ASSERT_TRUE(aim->IsScoped());
    // At the end the crosshair is switched off, not merely left transparent.
    EXPECT_FALSE(crosshair->get_Shown());
    EXPECT_TRUE(reticle->get_Shown());
    EXPECT_NEAR(reticle->get_Color().a, 1.0f, 1e-4f);
}

TEST_F(AimControllerTest, AScopeToggleMidwayReversesTheOpeningFromWhereItIs) {
    Arm({MakeGunDefinition("rifle")});
    RaiseToReady();
    aim->RequestScopeToggle();
    Step(1);
    ASSERT_EQ(AimState(), 2);
    EXPECT_TRUE(aim->IsEnteringScope());
    StepSeconds(0.5f);
    aim->RequestScopeToggle();
    // The first toggle set the flag and the second clears it at once, before the machine has taken
    // the request.
    EXPECT_FALSE(aim->get_ScopeHeld());
    Step(1);
    EXPECT_TRUE(aim->IsLeavingScope());
    // The opening had run for about 0.5 s, so undoing it takes about as long: still in state 2
    // after 0.35 s, finished by 0.6 s. A closing that started from fully open would need a whole
    // second and fail the later check.
    StepSeconds(0.35f);
    EXPECT_EQ(AimState(), 2);  // half the opening is undone in about half the time
    StepSeconds(0.25f);
    EXPECT_EQ(AimState(), 1);
    EXPECT_FALSE(aim->get_ScopeViewOn());
    // Reversing must also undo the zoom, so the field of view ends at the base value and not at a
    // part-way one.
    EXPECT_NEAR(rig->get_CameraZoom()->get_FieldOfView(), rig->get_CameraZoom()->get_BaseValue(), 1e-3f);
}

TEST_F(AimControllerTest, AReloadOrCycleWhileScopedClosesTheScopeEvenWhileHeld) {
    for (const std::int32_t weaponState : {4, 5}) {
        SCOPED_TRACE(weaponState);
        // Removes the rig and shooter of the previous pass, since Arm builds new ones without
        // deleting the old.
        ClearScene();
        Arm({MakeGunDefinition("rifle")});
        RaiseToReady();
        aim->set_ScopeHeld(true);
        StepSeconds(1.2f);
        ASSERT_TRUE(aim->IsScoped());
        // std::any gives a value back only as its exact type, hence std::int32_t for the loop
        // variable. The event acts at once, so the checks need no step.
        aim->get_AimMachine().SendEvent(2, {std::any(weaponState)});  // as the gun's state-changed handler does
        EXPECT_TRUE(aim->IsLeavingScope());
        EXPECT_FALSE(shooter->get_CrosshairOverlay()->get_Shown());
        // The flag is still set, which shows that the gun's state closed the scope and not a
        // release of the button.
        EXPECT_TRUE(aim->get_ScopeHeld());
    }
}

// A switch asked while scoped closes the scope first; a toggle during that
// closing is taken and ignored, and opening the scope afterwards ends scoped.
TEST_F(AimControllerTest, ASwitchWhileScopedClosesFirstAndALaterOpeningEndsScoped) {
    Arm({MakeGunDefinition("rifle", 1), MakeGunDefinition("shotgun", 2)});  // slots 0 and 2
    RaiseToReady();
    aim->RequestScopeToggle();
    StepSeconds(1.2f);
    ASSERT_TRUE(aim->IsScoped());
    aim->RequestWeaponSwitch(2);
    Step(1);
    ASSERT_TRUE(aim->IsLeavingScope());
    // Unlike a toggle during an opening, this one doesn't reverse the movement: the request is
    // used up, yet the scope goes on closing so that the pending switch can happen.
    aim->RequestScopeToggle();
    Step(1);
    EXPECT_TRUE(aim->IsLeavingScope());
    EXPECT_EQ(aim->get_Request(), AimController::kNone);
    // The null check comes before Controller() because no gun may be current during the switch,
    // and && stops there.
    const auto switched = [this] {
        return AimState() == 1 && shooter->get_SelectedSlot() == 2 && shooter->get_CurrentWeapon() != nullptr &&
               Controller()->get_CurrentState() == 1;
    };
    for (int i = 0; i < 240 && !switched(); ++i) Step(1);
    ASSERT_TRUE(switched());
    // A toggle flips the held flag, and the earlier toggles leave its value unclear at this point.
    // Clearing it first makes sure the next toggle opens the scope.
    aim->set_ScopeHeld(false);
    aim->RequestScopeToggle();
    StepSeconds(1.2f);
    EXPECT_TRUE(aim->IsScoped());
}

TEST_F(AimControllerTest, AHeldScopeOpensToTheScopedState) {
    Arm({MakeGunDefinition("rifle")});
    RaiseToReady();
    aim->set_ScopeHeld(true);
    StepSeconds(1.2f);
    EXPECT_TRUE(aim->IsScoped());
    EXPECT_TRUE(aim->get_ScopeViewOn());
    // Clearing the flag is enough to close the scope; no toggle request is needed.
    aim->set_ScopeHeld(false);
    StepSeconds(1.2f);
    EXPECT_EQ(AimState(), 1);
}

TEST_F(AimControllerTest, SwitchingToAnEmptySlotLowersTheGunAndReturnsToReady) {
    Arm({MakeGunDefinition("rifle")});
    // Kept from before the switch, because the shooter has no current weapon afterwards and the
    // old gun still has to be inspected.
    game::RangedWeapon* rifle = shooter->get_CurrentWeapon();
    int changed = 0;
    (void)shooter->add_WeaponChanged([&changed](game::PlayerShooter*) { ++changed; });
    RaiseToReady();
    aim->RequestWeaponSwitch(2);
    Step(1);
    EXPECT_EQ(AimState(), 4);
    for (int i = 0; i < 120 && AimState() != 1; ++i) Step(1);
    EXPECT_EQ(AimState(), 1);
    EXPECT_EQ(shooter->get_SelectedSlot(), 2);
    EXPECT_EQ(shooter->get_CurrentWeapon(), nullptr);
    // The rifle is fully put away: its controller is lowered and its object inactive.
    EXPECT_EQ(rifle->get_Controller()->get_CurrentState(), 0);
    EXPECT_FALSE(rifle->get_gameObject()->get_activeSelf());
    // Selecting an empty slot doesn't raise the weapon-changed event.
    EXPECT_EQ(changed, 0);
}

}  // namespace

namespace {

TEST_F(AimControllerTest, RevealingEveryTargetSpotsTheLiveActorsUntilItEnds) {
    Arm({MakeGunDefinition("rifle")});
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    // The ability marks the actors when it is activated, so the actor has to exist first. Both
    // switching on and switching off take effect without a step.
    aim->ActivateAbility(32);
    EXPECT_TRUE(actor->get_IsSpotted());
    EXPECT_FALSE(aim->CanActivateAbility(32));
    aim->DeactivateAbility(32);
    EXPECT_FALSE(actor->get_IsSpotted());
}

}  // namespace

namespace {

TEST_F(AimControllerTest, AutoAimTurnsOntoTheTargetThenOpensTheScope) {
    Arm({MakeGunDefinition("rifle")});
    // A null target is ignored and leaves auto-aim off.
    aim->StartAutoAim(nullptr);
    EXPECT_FALSE(aim->get_AutoAimActive());
    game::AnimalActor* actor = MakeActor({20.0f, -1.0f, 20.0f});
    aim->StartAutoAim(actor);
    EXPECT_TRUE(aim->get_AutoAimActive());
    EXPECT_FALSE(aim->get_InputEnabled());
    // Phase 0 waits for the gun to be ready, phase 1 turns the view, and phase 2 opens the scope.
    // Player input stays off from the start until auto-aim ends.
    EXPECT_EQ(aim->get_AutoAimPhase(), 0);
    RaiseToReady();
    Step(1);
    ASSERT_EQ(aim->get_AutoAimPhase(), 1);
    EXPECT_TRUE(rig->get_IsRotating());
    StepSeconds(1.0f);
    // The aim point is moved off the target by up to one unit (about 2 degrees at this range).
    EXPECT_NEAR(rig->get_AimAngles().y, 45.0f, 3.0f);
    EXPECT_NEAR(rig->get_AimAngles().x, 0.0f, 3.0f);
    EXPECT_EQ(aim->get_AutoAimPhase(), 2);
    for (int i = 0; i < 240 && aim->get_AutoAimActive(); ++i) Step(1);
    EXPECT_TRUE(aim->IsScoped());
    EXPECT_FALSE(aim->get_AutoAimActive());
    EXPECT_TRUE(aim->get_InputEnabled());
}

TEST_F(AimControllerTest, AutoAimOntoATargetNearTheLineOfSightOnlyOpensTheScope) {
    Arm({MakeGunDefinition("rifle")});
    RaiseToReady();
    // An offset of 1.5 at 30 units is about 2.9 degrees, close enough that the rig doesn't turn at
    // all and its yaw stays exactly 0.
    aim->StartAutoAim(MakeActor({1.5f, -1.0f, 30.0f}));
    Step(2);
    EXPECT_EQ(aim->get_AutoAimPhase(), 2);
    EXPECT_TRUE(aim->get_ScopeHeld());
    EXPECT_FALSE(rig->get_IsRotating());
    EXPECT_FLOAT_EQ(rig->get_AimAngles().y, 0.0f);
}

TEST_F(AimControllerTest, AutoAimOntoANearTargetMovesAVariableScopeThenASecondAutoAimTurnsAgain) {
    rig = MakeRig();
    game::WeaponRecord* record = MakeRecord(MakeGunDefinition("rifle"));
    auto scopePart = MakePart("variable_scope", 4, 1);
    scopePart->SetScope(1, false, 1.0f, 8.0f);
    // The part goes onto the record before the gun is made from it, so the gun has the variable
    // scope from the start.
    record->AddPart(scopePart);
    shooter = MakeShooter({MakeGun(record)});
    aim = shooter->get_AimController();
    Step(1);
    RaiseToReady();
    game::WeaponScope* scope = shooter->get_CurrentWeapon()->get_Scope();
    ASSERT_TRUE(scope->get_IsVariable());
    // 1.5 units off the line of sight at 60 units: no turn, but the scope
    // moves to the setting of 6x, (6 - 1) / (8 - 1), over half that change in seconds.
    aim->StartAutoAim(MakeActor({1.5f, -1.0f, 60.0f}));
    Step(1);
    ASSERT_EQ(aim->get_AutoAimPhase(), 1);
    EXPECT_FALSE(rig->get_IsRotating());
    // The scope isn't held open until its setting has arrived, which is what phase 1 waits for
    // here.
    EXPECT_FALSE(aim->get_ScopeHeld());
    // 5/7 is about 0.714, and half of that is 0.357 s. After 0.2 s the setting is still on its
    // way, and after 0.4 s it has arrived.
    const float wanted = 5.0f / 7.0f;
    StepSeconds(0.2f);
    EXPECT_GT(scope->get_Setting(), 0.0f);
    EXPECT_LT(scope->get_Setting(), wanted);
    StepSeconds(0.2f);
    EXPECT_EQ(aim->get_AutoAimPhase(), 2);
    EXPECT_NEAR(scope->get_Setting(), wanted, 1e-3f);
    EXPECT_TRUE(aim->get_ScopeHeld());
    for (int i = 0; i < 240 && aim->get_AutoAimActive(); ++i) Step(1);
    ASSERT_TRUE(aim->IsScoped());

    // A later auto-aim starts from its first phase again and turns the view.
    aim->StartAutoAim(MakeActor({20.0f, -1.0f, 20.0f}));
    EXPECT_EQ(aim->get_AutoAimPhase(), 0);
    Step(1);
    EXPECT_EQ(aim->get_AutoAimPhase(), 1);
    EXPECT_TRUE(rig->get_IsRotating());
}

}  // namespace

namespace {

// The scope transition steadies the rig from its base steadiness toward the
// gun's as the scope opens, and back as it closes.
TEST_F(AimControllerTest, TheRigSteadiesTowardTheGunsSteadinessAsTheScopeOpensAndBackAsItCloses) {
    auto definition = MakeGunDefinition("rifle");
    definition->set_Steadiness(0.4f);
    Arm({definition});
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    rootObject->AddComponent<game::AppRoot>()->set_Shooter(shooter);
    // Sway is the base amount times the steadiness, so the scoped value expected below is 0.5 *
    // 0.4 = 0.2.
    rig->set_BaseSwayAmount(0.5f);
    rig->set_SwayAmount(0.5f);
    RaiseToReady();
    ASSERT_FLOAT_EQ(rig->get_Steadiness(), 1.0f);
    aim->set_ScopeHeld(true);
    StepSeconds(0.5f);
    ASSERT_TRUE(aim->IsEnteringScope());
    // Halfway from 1.0 to 0.4 is about 0.7. The wide bounds only prove that the value is moving
    // and has reached neither end.
    EXPECT_GT(rig->get_Steadiness(), 0.45f);
    EXPECT_LT(rig->get_Steadiness(), 0.95f);
    StepSeconds(0.7f);
    ASSERT_TRUE(aim->IsScoped());
    EXPECT_NEAR(rig->get_Steadiness(), 0.4f, 1e-4f);
    EXPECT_NEAR(rig->get_SwayAmount(), 0.2f, 1e-4f);
    aim->set_ScopeHeld(false);
    StepSeconds(1.2f);
    ASSERT_EQ(AimState(), 1);
    EXPECT_NEAR(rig->get_Steadiness(), 1.0f, 1e-4f);
}

// The switch state takes one frame to see that the old gun is down and the
// next to select the new slot.
TEST_F(AimControllerTest, ASwitchFromAnEmptySlotSelectsTheNewSlotOneFrameLater) {
    Arm({MakeGunDefinition("pistol", 3)});  // slot 1; the selected slot 0 is empty
    ASSERT_EQ(shooter->get_CurrentWeapon(), nullptr);
    // Entering the switch state directly needs the target slot as its argument, again as an exact
    // std::int32_t.
    aim->get_AimMachine().ChangeState(4, {std::any(static_cast<std::int32_t>(1))});
    ASSERT_EQ(AimState(), 4);
    Step(1);
    EXPECT_EQ(shooter->get_SelectedSlot(), 0);
    Step(1);
    EXPECT_EQ(shooter->get_SelectedSlot(), 1);
    EXPECT_NE(shooter->get_CurrentWeapon(), nullptr);
}

}  // namespace

namespace {

// Registered with the class, not by the first shot or scope view: a page read
// before any aim controller exists lists both options, off.
TEST(AimControllerOptions, BothOptionsAreOnTheDebugPageFromStartUp) {
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    std::vector<std::string> names;
    for (int i = 0; i < page.get_Count(); ++i) names.push_back(page.GetOption(i).get_Name());
    for (const char* name : {"Aim: no spread", "Aim: crosshair while scoped"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // The defaults are read from shared options, so this holds in any test order only if tests
    // that turn one on also turn it off again.
    EXPECT_FALSE(AimController::get_NoSpread().get_BoolValue());
    EXPECT_FALSE(AimController::get_CrosshairWhileScoped().get_BoolValue());
}

}  // namespace
