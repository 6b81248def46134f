/*
 * Checks how a weapon composes its definition from a record and the options selected per slot, and
 * how its modules, part models, scope and action durations follow from that. Most tests build a
 * gun with MakeOptionGun, change a selection or attach a model, then read the result back through
 * the gun's getters. The record stays reachable in the fixture, so a test can add parts after the
 * gun exists or hand the same record to a second weapon. Checks on destroyed objects need a
 * stepped frame first.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "engine/MeshRenderer.h"
#include "core/WeaponMeter.h"
#include "weapons/ScopeAbility.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponScope.h"

namespace {

using game::RangedWeapon;

class RangedWeaponTest : public WeaponFixture {
protected:
    // A gun of damage 100 whose slot 3 has options of +10, +20 and +40 damage.
    RangedWeapon* MakeOptionGun() {
        // The record is kept in the fixture rather than in a local because some tests go on using
        // it after the gun is built.
        record = MakeRecord(MakeGunDefinition("rifle"));
        auto scopePart = MakePart("default_scope", 4, 1);
        scopePart->SetScope(1, false, 2.0f, 6.0f);
        record->AddPart(scopePart);
        // The order of the loop fixes the option indices: 0 gives 110 damage, 1 gives 120 and 2
        // gives 140. Index 3 is the first one that does not exist.
        for (float bonus : {10.0f, 20.0f, 40.0f}) {
            // The cast to int keeps decimals out of the id: std::to_string(40.0f) would give
            // "40.000000", while a test below looks for "stock_40".
            auto option = MakePart("stock_" + std::to_string(static_cast<int>(bonus)), 3);
            option->set_Damage(bonus);
            record->AddPart(option);
        }
        return MakeGun(record);
    }

    // Null until a test builds a record; each further call to MakeOptionGun points it at the new
    // gun's record.
    game::WeaponRecord* record = nullptr;
};

// Options of one slot replace each other and never add up: selecting 1 and then 2 gives 100 + 40 =
// 140, not 160. The damage is checked after each step, so a refused or repeated selection is seen
// to leave the definition as it was.
TEST_F(RangedWeaponTest, SelectingOptionsComposesTheDefinition) {
    struct Step {
        int index;
        // The expected return value. Clearing the slot and choosing the current option again both
        // count as accepted; an index without an option does not.
        bool accepted;
        float damage;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Index 0 is a real selection and -1 is none, so a check that took 0 for "nothing selected"
    // would fail here. For example, adding option 2 onto a gun that still carries option 0 would
    // read 150 instead of 140.
    const Case cases[] = {
        {"an option on none adds it", {{1, true, 120}}},
        {"another option rebuilds", {{1, true, 120}, {2, true, 140}}},
        {"leaving option 0 for another rebuilds", {{0, true, 110}, {2, true, 140}}},
        {"leaving option 0 for none rebuilds", {{0, true, 110}, {-1, true, 100}}},
        {"below -1 means none", {{-5, true, 100}}},
        {"a missing option is refused", {{1, true, 120}, {3, false, 120}}},
        {"the same option changes nothing", {{2, true, 140}, {2, true, 140}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gun per case keeps the last selection of one case from becoming the starting point
        // of the next.
        RangedWeapon* gun = MakeOptionGun();
        for (const Step& step : c.steps) {
            EXPECT_EQ(gun->SelectOption(3, step.index), step.accepted);
            EXPECT_FLOAT_EQ(gun->get_Definition()->get_Damage(), step.damage);
        }
    }
}

TEST_F(RangedWeaponTest, SelectionsAreBoundedAndClearedTogether) {
    RangedWeapon* gun = MakeOptionGun();
    // Slots 0 and 19 are out of bounds on either side. Selecting there is refused, and the getters
    // answer with -1 or null, so callers need no bounds check of their own for these calls.
    EXPECT_FALSE(gun->SelectOption(0, 1));
    EXPECT_FALSE(gun->SelectOption(19, 1));
    EXPECT_EQ(gun->GetSelectedIndex(19), -1);
    EXPECT_EQ(gun->GetModule(0), nullptr);
    EXPECT_EQ(gun->GetModule(19), nullptr);
    EXPECT_TRUE(gun->SelectOption(5, 0));  // no options in slot 5: index 0 needs none
    EXPECT_EQ(gun->GetSelectedIndex(5), 0);
    // The index and the option are separate answers: slot 5 remembers index 0 although there is no
    // part behind it. Code that uses the option must test it for null even when the index is not
    // negative.
    EXPECT_EQ(gun->GetSelectedOption(5), nullptr);
    ASSERT_TRUE(gun->SelectOption(3, 2));
    EXPECT_EQ(gun->GetSelectedOption(3)->get_Id(), "stock_40");
    // Clearing also recomposes the definition within the call, so the +40 is gone without another
    // selection or a frame in between.
    gun->ClearSelections();
    EXPECT_EQ(gun->GetSelectedIndex(3), -1);
    EXPECT_FLOAT_EQ(gun->get_Definition()->get_Damage(), 100.0f);
}

TEST_F(RangedWeaponTest, AwakeMountsTheThreeModulesOnTheWeaponLayer) {
    RangedWeapon* gun = MakeOptionGun();
    EXPECT_NE(gun->get_Magazine(), nullptr);
    EXPECT_NE(gun->get_Scope(), nullptr);
    EXPECT_NE(gun->get_Muzzle(), nullptr);
    EXPECT_NE(gun->get_Controller(), nullptr);
    EXPECT_EQ(gun->get_gameObject()->get_layer(), RangedWeapon::kWeaponLayer);
    // The link runs both ways: the weapon knows its controller and the controller knows its
    // weapon.
    EXPECT_EQ(gun->get_Controller()->get_Weapon(), gun);
    EXPECT_EQ(gun->get_Scope()->get_Mount(), gun->get_transform());  // the model has no scope mount
    EXPECT_FALSE(gun->get_Mounts().HasObject(0));
    EXPECT_FALSE(gun->get_Mounts().HasObject(13));  // no default mount prefab either
    // GetObject falls back to the gun's own transform when the mount is absent, so a non-null
    // result does not prove that a mount exists. HasObject is the call that tells the two apart.
    EXPECT_EQ(gun->get_Mounts().GetObject(13), gun->get_transform());
    // Slot numbers and mount indices are two different numberings: slot 17 uses mount 13, and slot
    // 8 has no mount at all. Passing a slot where an index is expected would pick another mount.
    EXPECT_EQ(game::WeaponSlotObjects::MountIndexOfSlot(17), 13);
    EXPECT_EQ(game::WeaponSlotObjects::MountIndexOfSlot(8), game::WeaponSlotObjects::kNoMount);
}

TEST_F(RangedWeaponTest, PartModelsHangUnderTheirSlotsMounts) {
    RangedWeapon* gun = MakeOptionGun();
    engine::GameObject* rail = engine::GameObject::Create("Rail");
    // The gun has no mount object for this slot, so the model ends up directly under the gun's
    // transform.
    gun->AttachModuleModel(9, rail, "");
    ASSERT_NE(gun->GetModule(9), nullptr);
    EXPECT_EQ(gun->GetModule(9)->get_Model(), rail);
    EXPECT_EQ(rail->get_transform()->get_parent(), gun->get_transform());
    engine::GameObject* bolt = engine::GameObject::Create("Bolt");
    auto* boltRenderer = bolt->AddComponent<engine::MeshRenderer>();
    // A model in slot 11 also becomes the projectile model. It counts as not owned, since it came
    // with a part, yet hiding the gun still switches off its renderer.
    gun->AttachModuleModel(11, bolt, "");
    EXPECT_EQ(gun->get_ProjectileModel(), bolt);
    EXPECT_FALSE(gun->get_ProjectileModelOwned());
    gun->SetVisible(false);
    EXPECT_FALSE(boltRenderer->get_enabled());
    gun->AttachModuleModel(0, engine::GameObject::Create("Nowhere"), "");
    EXPECT_EQ(gun->GetModule(0), nullptr);
}

TEST_F(RangedWeaponTest, APartModelOfSlotEightOrElevenReplacesTheProjectileModel) {
    RangedWeapon* gun = MakeOptionGun();
    // An engine::Ref reads null once its object is destroyed, which a raw pointer could not show.
    // The survival check and the destruction check below both depend on it.
    engine::Ref<engine::GameObject> bolt = engine::GameObject::Create("Bolt");
    gun->AttachModuleModel(11, bolt.get(), "");
    gun->AttachModuleModel(11, bolt.get(), "");  // the same model stays
    // A frame has to pass before the check, or a destruction requested by the second attach might
    // not have taken effect yet.
    Step(1);
    ASSERT_NE(bolt.get(), nullptr);
    EXPECT_EQ(gun->get_ProjectileModel(), bolt.get());
    engine::GameObject* shell = engine::GameObject::Create("Shell");
    // Slots 8 and 11 share the single projectile model, so a model for slot 8 pushes out the one
    // that slot 11 brought.
    gun->AttachModuleModel(8, shell, "");
    EXPECT_EQ(gun->get_ProjectileModel(), shell);
    EXPECT_FALSE(gun->get_ProjectileModelOwned());
    Step(1);
    EXPECT_EQ(bolt.get(), nullptr) << "the replaced projectile model is destroyed";
    EXPECT_EQ(gun->GetModule(8)->get_Model(), shell);
}

TEST_F(RangedWeaponTest, ConfiguringTheModulesFollowsTheDefinition) {
    RangedWeapon* gun = MakeOptionGun();
    game::WeaponScope* scope = gun->get_Scope();
    EXPECT_FLOAT_EQ(scope->get_RangeMin(), 2.0f);
    EXPECT_FLOAT_EQ(scope->get_RangeMax(), 6.0f);
    EXPECT_TRUE(scope->get_IsVariable());
    EXPECT_EQ(scope->get_Meter(), nullptr);
    ASSERT_NE(scope->get_Ability(), nullptr);  // class 1 has the scope ability
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 5);

    // A part that brings a meter, then another class: the meter comes, the ability goes.
    auto meterPart = MakePart("meter", 6);
    // The first value comes back below as the meter's duration, 4.
    meterPart->SetScopeModules(4.0f, 0, 0.0f);
    // The part joins the record after the gun was built, and the selection below still finds it,
    // so options are looked up when they are selected.
    record->AddPart(meterPart);
    ASSERT_TRUE(gun->SelectOption(6, 0));
    // The scope pointer fetched at the start is still used here: selecting an option reconfigures
    // the existing scope instead of replacing it.
    ASSERT_NE(scope->get_Meter(), nullptr);
    EXPECT_FLOAT_EQ(scope->get_Meter()->get_Duration(), 4.0f);
    // One shot is used up so that the magazine is no longer full; otherwise the 5 expected after
    // the recomposition would prove nothing.
    gun->get_Magazine()->UseShot();
    ASSERT_TRUE(gun->SelectOption(6, -1));
    EXPECT_EQ(scope->get_Meter(), nullptr);
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 5);  // a recomposition refills
}

TEST_F(RangedWeaponTest, AScopeMinimumAboveItsMaximumGivesAFixedScope) {
    record = MakeRecord(MakeGunDefinition("pistol", 3));
    auto scopePart = MakePart("odd_scope", 4, 1);
    // The minimum of 2 is above the maximum of 1. The maximum is raised to the minimum, giving 2
    // to 2, and a range without width is not variable.
    scopePart->SetScope(2, true, 2.0f, 1.0f);
    record->AddPart(scopePart);
    RangedWeapon* gun = MakeGun(record);
    EXPECT_FLOAT_EQ(gun->get_Scope()->get_RangeMin(), 2.0f);
    EXPECT_FLOAT_EQ(gun->get_Scope()->get_RangeMax(), 2.0f);
    EXPECT_FALSE(gun->get_Scope()->get_IsVariable());
    EXPECT_TRUE(gun->IsScopeKind2());
    EXPECT_TRUE(gun->get_Scope()->get_SmallReticle());
    EXPECT_EQ(gun->get_ScopeAbility(), nullptr);  // not class 1
}

TEST_F(RangedWeaponTest, ActionDurationsAreTheDefinitionsTimingsElseTheirClipsLengths) {
    using C = game::WeaponClips;
    using Getter = float (RangedWeapon::*)() const;
    struct Case {
        const char* name;
        // A pointer to a member function, so one loop can call each getter on the same gun.
        Getter getter;
        float expected;
    };
    auto definition = MakeGunDefinition("rifle");
    // Zero and negative values both count as untimed, so the other reload durations fall back to
    // their clips.
    definition->SetReloadTimes(0.0f, 0.7f, -1.0f, 0.0f);  // only the load shot is timed
    definition->SetActionTime(4, 0.9f);                   // fire, scoped or not
    definition->SetActionTime(3, 1.1f);                   // follow-up
    definition->SetActionTime(1, 0.3f);                   // the scope clips' pair
    definition->SetActionTime(6, 0.4f);                   // the scope-clip duration: none of these getters
    std::vector<std::pair<std::string, float>> clips;
    float length = 0.0f;
    // Each clip is an eighth of a second longer than the one before, from 0.125 for the first to
    // 1.5 for the twelfth. As no two lengths match, a getter that reads the wrong clip gives a
    // wrong number.
    for (const char* name : {C::kCycle, C::kReloadStart, C::kReloadEnd, C::kLoadShot, C::kScopeA, C::kScopeB, C::kFire,
                             C::kFireScoped, C::kAlternateIdle, C::kFollowUp, C::kFollowUpScoped, C::kMagazineReload})
        clips.emplace_back(name, length += 0.125f);
    RangedWeapon* gun = MakeGunWithClips(MakeRecord(definition), clips);
    Step(1);
    const Case cases[] = {
        {"cycle", &RangedWeapon::get_CycleDuration, 0.125f},
        {"reload start", &RangedWeapon::get_ReloadStartDuration, 0.25f},
        {"reload end", &RangedWeapon::get_ReloadEndDuration, 0.375f},
        {"load shot: the timing wins over the clip", &RangedWeapon::get_LoadShotDuration, 0.7f},
        {"scope clip A", &RangedWeapon::get_ScopeClipADuration, 0.3f},
        {"scope clip B", &RangedWeapon::get_ScopeClipBDuration, 0.3f},
        {"fire", &RangedWeapon::get_FireDuration, 0.9f},
        {"scoped fire shares the timing", &RangedWeapon::get_FireScopedDuration, 0.9f},
        {"repeat fire: the alternate idle's length", &RangedWeapon::get_RepeatFireDuration, 1.125f},
        {"scoped repeat fire: no reference clip", &RangedWeapon::get_RepeatFireScopedDuration, 0.0f},
        {"follow-up", &RangedWeapon::get_FollowUpDuration, 1.1f},
        {"scoped follow-up shares the timing", &RangedWeapon::get_FollowUpScopedDuration, 1.1f},
        {"magazine reload", &RangedWeapon::get_MagazineReloadDuration, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ((gun->*c.getter)(), c.expected);
    }
    // The repeat fire's pair reads the second action time.
    auto repeating = MakeGunDefinition("carbine");
    // With this time set, both repeat-fire getters give 0.6: it beats the alternate idle's 1.125
    // and fills in for the scoped getter, which gave 0 above.
    repeating->SetActionTime(2, 0.6f);
    RangedWeapon* carbine = MakeGunWithClips(MakeRecord(repeating), clips);
    Step(1);
    EXPECT_FLOAT_EQ(carbine->get_RepeatFireDuration(), 0.6f);
    EXPECT_FLOAT_EQ(carbine->get_RepeatFireScopedDuration(), 0.6f);
    EXPECT_FLOAT_EQ(carbine->get_FireDuration(), 0.875f) << "the fire clip's own length";
}

TEST_F(RangedWeaponTest, ASecondWeaponOnTheSameControllerTakesItOverAfterTheAssertion) {
    RangedWeapon* first = MakeOptionGun();
    game::WeaponController* controller = first->get_Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->get_Weapon(), first);
    // The capture starts after the first weapon is built, so the message looked for belongs to the
    // second one.
    LogCapture log;
    auto* second = first->get_gameObject()->AddComponent<RangedWeapon>();
    ASSERT_EQ(second->get_Controller(), controller) << "the object's controller is fetched, not added";
    // The takeover happens here. The message is logged at plain log level and does not stop the
    // call: the controller still ends up pointing at the second weapon.
    second->Initialize(record, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "already has a weapon")) << log.Dump();
    EXPECT_EQ(controller->get_Weapon(), second);
}

}  // namespace
