/*
 * Drives the magazine, the scope and the scope ability directly and checks the counters and flags
 * they report after each call. Every test creates its own component on a new game object, so no
 * component state passes from one to the next. The ability tests also make a shooter rig: a
 * started use turns on the rig's focus, and a further use is refused until that focus is stopped.
 */
#include <gtest/gtest.h>

#include "weapons/ScopeAbility.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponScope.h"

namespace {

class WeaponModulesTest : public WeaponFixture {};

TEST_F(WeaponModulesTest, TheMagazineCountsLoadedShotsAndShotsLeft) {
    auto* magazine = engine::GameObject::Create("Magazine")->AddComponent<game::WeaponMagazine>();
    // A kind 1 magazine is unlimited: a shot leaves the 10 at 10, and a loaded count of 0 does not
    // make it empty.
    magazine->Configure(1, 0, 10);
    EXPECT_TRUE(magazine->get_IsUnlimited());
    EXPECT_FALSE(magazine->get_IsEmpty());
    magazine->UseShot();
    EXPECT_EQ(magazine->get_ShotsLeft(), 10);

    magazine->Configure(2, 5, 20);
    EXPECT_TRUE(magazine->get_IsKind2());
    // Five shots are loaded, so the sixth call changes nothing: loaded stops at 0 and the 20 shots
    // left drop by five to 15, not to 14.
    for (int i = 0; i < 6; ++i) magazine->UseShot();
    EXPECT_EQ(magazine->get_Loaded(), 0);
    EXPECT_EQ(magazine->get_ShotsLeft(), 15);
    EXPECT_TRUE(magazine->get_IsEmpty());
    EXPECT_EQ(magazine->get_Missing(), 5);
    magazine->LoadShot();
    EXPECT_EQ(magazine->get_Loaded(), 1);
    magazine->Refill();
    magazine->LoadShot();
    EXPECT_EQ(magazine->get_Loaded(), 5);
    EXPECT_TRUE(magazine->get_IsFull());
}

TEST_F(WeaponModulesTest, TheScopeSettingMapsOntoItsMagnification) {
    auto* scope = engine::GameObject::Create("Scope")->AddComponent<game::WeaponScope>();
    EXPECT_EQ(scope->get_Kind(), 1);
    EXPECT_FLOAT_EQ(scope->get_Value(), 1.0f);
    EXPECT_FLOAT_EQ(scope->get_RangeMin(), 1.0f);
    EXPECT_FLOAT_EQ(scope->get_RangeMax(), 1.0f);
    // A maximum below the minimum is raised to it.
    scope->Configure(1, false, nullptr, nullptr, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(scope->get_RangeMin(), 2.0f);
    EXPECT_FLOAT_EQ(scope->get_RangeMax(), 2.0f);
    EXPECT_FALSE(scope->get_IsVariable());
    EXPECT_FLOAT_EQ(scope->get_Value(), 2.0f);
    scope->Configure(1, false, nullptr, nullptr, 1.0f, 4.0f);
    struct Case {
        float setting, storedSetting, value;
    };
    // The setting is clamped to 0..1 and then runs linearly from minimum to maximum: 0.5 over 1..4
    // gives 1 + 0.5 * 3 = 2.5, while 1.7 is stored as 1 and gives 4.
    for (const Case& c : {Case{0.5f, 0.5f, 2.5f}, Case{-1.0f, 0.0f, 1.0f}, Case{1.5f, 1.0f, 4.0f}, Case{1.7f, 1.0f, 4.0f}}) {
        scope->SetSetting(c.setting);
        EXPECT_FLOAT_EQ(scope->get_Setting(), c.storedSetting) << c.setting;
        EXPECT_FLOAT_EQ(scope->get_Value(), c.value) << c.setting;
    }
    // The last case left the setting at 1, so reading 0 shows that configuring starts it afresh.
    scope->Configure(2, false, nullptr, nullptr, 3.0f);
    EXPECT_FLOAT_EQ(scope->get_Setting(), 0.0f);
    EXPECT_FALSE(scope->get_IsVariable());
    EXPECT_TRUE(scope->get_IsKind2());
    scope->Configure("");
    EXPECT_EQ(scope->get_Record(), nullptr);
}

TEST_F(WeaponModulesTest, TheScopeAbilityStartsTheRigsFocusWhileUsesLast) {
    game::ShooterRig* rig = MakeRig();
    auto* ability = engine::GameObject::Create("Scope")->AddComponent<game::ScopeAbility>();
    ability->Setup(2, 3.0f);
    EXPECT_TRUE(ability->TryUse());
    EXPECT_EQ(ability->get_UsesLeft(), 1);
    EXPECT_TRUE(rig->get_IsFocusActive());
    EXPECT_FALSE(ability->TryUse());  // the focus runs
    EXPECT_EQ(ability->get_UsesLeft(), 1);
    rig->StopFocus();
    EXPECT_TRUE(ability->TryUse());
    rig->StopFocus();
    // Both uses are spent and the focus is stopped, so these two tries count as empty. The refused
    // try during the focus did not, or the count would be 3.
    EXPECT_FALSE(ability->TryUse());
    EXPECT_FALSE(ability->TryUse());
    EXPECT_EQ(ability->get_EmptyCount(), 2);

    // Unlimited uses start the focus even with none left, and neither the uses left nor the empty
    // count moves.
    ability->SetUnlimited();
    EXPECT_TRUE(ability->TryUse());
    EXPECT_EQ(ability->get_UsesLeft(), 0);
    EXPECT_EQ(ability->get_DisplayUses(), 2);
    EXPECT_EQ(ability->get_EmptyCount(), 2);
}

TEST_F(WeaponModulesTest, TheScopeAbilitySoundsEveryStartedUseAndEveryEmptyTry) {
    ListenToUiSounds();
    game::ShooterRig* rig = MakeRig();
    auto* ability = engine::GameObject::Create("Scope")->AddComponent<game::ScopeAbility>();
    ability->Setup(1, 3.0f);
    using A = game::ScopeAbility;
    EXPECT_TRUE(ability->TryUse());
    EXPECT_FALSE(ability->TryUse());  // the focus runs: no sound
    EXPECT_EQ(uiSounds, std::vector<std::string>{A::kUseSound});
    rig->StopFocus();
    EXPECT_FALSE(ability->TryUse());
    EXPECT_FALSE(ability->TryUse());
    EXPECT_EQ(uiSounds, (std::vector<std::string>{A::kUseSound, A::kEmptySound, A::kEmptySound}));
}

}  // namespace
