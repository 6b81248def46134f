#include <gtest/gtest.h>

#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::RangedWeapon;

class WeaponEffectsTest : public WeaponFixture {};

TEST_F(WeaponEffectsTest, AlternateClipsReplaceTheirSourcesOnlyWhileTheValueIsOn) {
    RangedWeapon* rifle = MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)));
    RangedWeapon* special = MakeGun(MakeRecord(MakeGunDefinition("special", 5)));
    struct Case {
        RangedWeapon* gun;
        float value;
        const char* clip;
        const char* wantSet;
        const char* wantClip;
    };
    const Case cases[] = {
        {rifle, 0.0f, "idle_scoped", "base", "idle_scoped"},  // off: unchanged
        {rifle, 1.0f, "idle_scoped", RangedWeapon::kAlternateClipSet, "alt_idle"},
        {rifle, 1.0f, "scope_b", RangedWeapon::kAlternateClipSet, "alt_scope"},
        {rifle, 1.0f, "reload_magazine", RangedWeapon::kAlternateClipSet, "alt_reload"},
        {rifle, 1.0f, "lower", RangedWeapon::kAlternateClipSet, "alt_lower"},
        {rifle, 1.0f, "raise", "base", "raise"},  // not redirected
        {rifle, 1.0f, "alt_idle", "base", "alt_idle"},  // a target is never rewritten again
        {special, 1.0f, "idle", "base", "idle"},  // class 5 keeps its clips
    };
    for (const Case& c : cases) {
        c.gun->set_AlternateAnimationValue(c.value);
        RangedWeapon::ClipRequest request{"base", c.clip};
        c.gun->RedirectClipRequest(request);
        EXPECT_EQ(request.setName, c.wantSet) << c.clip;
        EXPECT_EQ(request.clipName, c.wantClip) << c.clip;
        EXPECT_EQ(c.gun->get_IsAlternate(), c.value > 0.0f);
    }
}

TEST_F(WeaponEffectsTest, AGunWithoutModelEffectsShowsNoProjectileAndNoMuzzleEffect) {
    RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    for (int number = 1; number <= RangedWeapon::kEffectPrefabCount; ++number)
        EXPECT_EQ(gun->get_EffectPrefab(number), nullptr) << number;
    gun->SetProjectileModelVisible(true);
    EXPECT_EQ(gun->get_ProjectileModel(), nullptr);
    EXPECT_EQ(gun->DetachProjectileModel(), nullptr);
    gun->SpawnMuzzleEffect();
    EXPECT_EQ(gun->get_MuzzleEffect(), nullptr);
    gun->ReleaseAssets();
}

TEST_F(WeaponEffectsTest, OnlyASoundOfTheHoldEventIsHeldAndStoppingItForgetsIt) {
    RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    auto* first = engine::GameObject::Create("First")->AddComponent<engine::AudioSource>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<engine::AudioSource>();
    const auto sounding = [](engine::AudioSource* source) {
        auto sound = std::make_shared<game::TSoundThemeEventClip>();
        sound->Start(source, std::make_shared<game::TSoundThemeEvent>(), nullptr);
        return sound;
    };
    auto held = sounding(first);
    gun->OnAnimationObject("Footstep", sounding(second));
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    gun->OnAnimationObject(RangedWeapon::kHoldSoundEvent, nullptr);
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    gun->OnAnimationObject(RangedWeapon::kHoldSoundEvent, held);
    EXPECT_EQ(gun->get_HeldSound(), held.get());
    EXPECT_TRUE(gun->StopHeldSound());
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    EXPECT_FALSE(gun->StopHeldSound());
}

}  // namespace
