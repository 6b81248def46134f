/*
 * Checks what a gun shows and plays besides the shot itself: alternate clips, the muzzle effect,
 * the held sound and the thermal look of its renderers. The first group of tests calls the gun
 * directly. GunClipsTest gives the gun a clip builder and steps one frame so that the gun's Start
 * hooks it; from then on, clips played and sound events raised on the builder reach the gun.
 * GunViewEffectTest puts an effects manager in the scene, lets the gun register its renderers
 * there and then has the manager swap the materials.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "core/AnimationClipBuilder.h"
#include "engine/AnimationState.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/ViewEffectsManager.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using game::RangedWeapon;

// Adds nothing to the base fixture; it groups the tests that need neither a clip builder nor an
// effects manager.
class WeaponEffectsTest : public WeaponFixture {};

TEST_F(WeaponEffectsTest, AlternateClipsReplaceTheirSourcesOnlyWhileTheValueIsOn) {
    // The two guns differ in weapon class, 1 and 5, because the class decides whether clips are
    // redirected at all.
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
        c.gun->set_AlternateValue(c.value);
        // The redirect rewrites the request in place, so each case starts from a fresh one. At
        // value 1, base and idle_scoped become kAlternateClipSet and alt_idle, while a name
        // without a replacement, such as raise, leaves both fields as they were.
        RangedWeapon::ClipRequest request{"base", c.clip};
        c.gun->RedirectClipRequest(request);
        EXPECT_EQ(request.setName, c.wantSet) << c.clip;
        EXPECT_EQ(request.clipName, c.wantClip) << c.clip;
        // The flag follows the value alone: the class 5 gun also counts as alternate at 1,
        // although its clips stay the same.
        EXPECT_EQ(c.gun->get_IsAlternate(), c.value > 0.0f);
    }
}

TEST_F(WeaponEffectsTest, AGunWithoutModelEffectsShowsNoProjectileAndNoMuzzleEffect) {
    RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    // Effect numbers start at 1 and include kEffectPrefabCount itself, unlike an array index.
    for (int number = 1; number <= RangedWeapon::kEffectPrefabCount; ++number)
        EXPECT_EQ(gun->get_EffectPrefab(number), nullptr) << number;
    // Asking to show a projectile the gun does not have must neither fail nor create one, and
    // detaching it gives null.
    gun->SetProjectileModelVisible(true);
    EXPECT_EQ(gun->get_ProjectileModel(), nullptr);
    EXPECT_EQ(gun->DetachProjectileModel(), nullptr);
    gun->SpawnMuzzleEffect();
    EXPECT_EQ(gun->get_MuzzleEffect(), nullptr);
    gun->ReleaseAssets();
}

TEST_F(WeaponEffectsTest, NoMuzzleEffectShowsWhileAimingThroughAScopeView) {
    struct Case {
        const char* name;
        int scopeKind;
        int aimState;
        bool shown;
    };
    // Both conditions are needed to hide the effect. Scope kind 2 in aim state 3 hides it; the
    // same scope in state 5 shows it, and so does scope kind 1 in state 3.
    const Case cases[] = {
        {"through a scope view", 2, 3, false},
        {"a scope view not in use", 2, 5, true},
        {"through a plain scope", 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds its own gun, shooter and flash object, so those of the case before
        // have to go first.
        ClearScene();
        game::WeaponRecord* record = MakeRecord(MakeGunDefinition("rifle"));
        auto scope = MakePart("scope", 4, 1);
        scope->SetScope(c.scopeKind, false, 4.0f, 4.0f);
        record->AddPart(scope);
        // The last argument gives the model its Mount_Muzzle object, which the effect is expected
        // to hang from.
        RangedWeapon* gun = MakeGun(record, kClipLength, true);
        // Number 3 is the only effect prefab set here, and it is enough for SpawnMuzzleEffect to
        // have something to show.
        gun->set_EffectPrefab(3, GameObject::Create("Flash"));
        game::PlayerShooter* shooter = MakeShooter({gun});
        // The aim state is set straight on the machine, so the test needs no input and no frames.
        // This has to come before the spawn, since the state at that moment decides whether the
        // effect appears.
        shooter->get_AimController()->get_AimMachine().ChangeState(c.aimState);
        gun->SpawnMuzzleEffect();
        ASSERT_EQ(gun->get_MuzzleEffect() != nullptr, c.shown);
        // The assertion above ends the test on a mismatch, so the effect exists whenever this line
        // looks at its parent.
        if (c.shown) EXPECT_EQ(gun->get_MuzzleEffect()->get_transform()->get_parent()->get_name(), "Mount_Muzzle");
    }
}

TEST_F(WeaponEffectsTest, OnlyASoundOfTheHoldEventIsHeldAndStoppingItEndsIt) {
    RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    const auto event = std::make_shared<game::TSoundThemeEvent>();
    // Each call makes a sound with an audio source of its own, but all of them share one theme
    // event. What separates them later is the event name passed to OnAnimationObject, not the
    // event object.
    const auto sound = [&event](const char* name) {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        auto instance = std::make_shared<game::TSoundThemeEventClip>();
        instance->Start(source, event, nullptr);
        return instance;
    };
    const auto held = sound("First");
    int ended = 0;
    held->AddFinished([&ended](game::TSoundThemeEventClip&) { ++ended; });
    const auto other = sound("Second");
    // A sound that arrives under another event name must not be held.
    gun->OnAnimationObject("Footstep", other);
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    // The right event name without a sound holds nothing.
    gun->OnAnimationObject(RangedWeapon::kHoldSoundEvent, nullptr);
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    gun->OnAnimationObject(RangedWeapon::kHoldSoundEvent, held);
    EXPECT_EQ(gun->get_HeldSound(), held.get());
    // Stopping reports true when there was a held sound, forgets it and finishes it, which runs
    // the callback counted in ended. With nothing held, the second stop reports false and the
    // count stays at 1.
    EXPECT_TRUE(gun->StopHeldSound());
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(held->get_IsFinished());
    EXPECT_FALSE(other->get_IsFinished());
    EXPECT_FALSE(gun->StopHeldSound());
    EXPECT_EQ(ended, 1);
}

// A gun whose model carries run-time clips "fire" and "alternate/alt_fire",
// and "cycle" without an alternate.
class GunClipsTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        gun = MakeGun(MakeRecord(MakeGunDefinition("rifle", 1)));
        // on a child: the gun's own object plays its authored clips
        GameObject* model = GameObject::Create("Clips");
        model->get_transform()->SetParent(gun->get_transform(), false);
        clips = model->AddComponent<game::AnimationClipBuilder>();
        for (const char* name : {"fire", "alternate/alt_fire", "cycle"})
            ASSERT_TRUE(clips->AddClip(name, engine::WrapMode::ClampForever, 0.2f));
        gun->set_ClipBuilder(clips);
        Step(1);  // the gun's Start hooks the builder
    }
    // Gives the text none when no clip is current, so the tests can compare plain strings without
    // a null check.
    [[nodiscard]] std::string Playing() const {
        return clips->currentState != nullptr ? clips->currentState->get_name() : std::string("none");
    }

    // Both point to components on scene objects, set anew in SetUp; the fixture does not delete
    // them.
    RangedWeapon* gun = nullptr;
    game::AnimationClipBuilder* clips = nullptr;
};

TEST_F(GunClipsTest, TheAlternateValueChoosesTheAlternateClipsTheBuilderHas) {
    struct Case {
        float value;
        const char* clip;
        const char* plays;
    };
    // At value 1, fire is redirected to the alternate name and plays, because the builder has that
    // clip. An empty name must leave no current clip, even though cycle was playing from the case
    // before.
    const Case cases[] = {
        {0.0f, "fire", "fire"},
        {1.0f, "fire", "alternate/alt_fire"},
        {1.0f, "cycle", "cycle"},  // redirected, but the builder has no alternate for it
        {0.0f, "cycle", "cycle"},
        {1.0f, "", "none"},
    };
    for (const Case& c : cases) {
        // The value goes back and forth between cases on the same builder, which shows that the
        // choice is made at every Play and not once at the start.
        gun->set_AlternateValue(c.value);
        clips->Play(c.clip, 1.0f, engine::WrapMode::ClampForever);
        EXPECT_EQ(Playing(), c.plays) << c.clip << " at " << c.value;
    }
}

TEST_F(GunClipsTest, AHoldEventsSoundIsHeldThroughTheGunsHookAndAWatcherKeepsItsOwn) {
    GameObject* other = GameObject::Create("Other");
    auto* watched = other->AddComponent<game::AnimationClipBuilder>();
    RangedWeapon* second = MakeGun(MakeRecord(MakeGunDefinition("bow", 1)));
    int seen = 0;
    // Set before the gun gets the builder, so the test would notice if the gun took over this
    // callback instead of using SoundHook.
    watched->SoundEventPlayed = [&seen](const game::AnimationClipBuilder::EventDefinition*,
                                        const std::shared_ptr<game::TSoundThemeEventClip>&) { ++seen; };
    second->set_ClipBuilder(watched);
    // The second gun's Start runs in this frame and fills SoundHook; before it the hook cannot be
    // relied on.
    Step(1);
    ASSERT_TRUE(watched->SoundHook);
    const auto sound = std::make_shared<game::TSoundThemeEventClip>();
    game::AnimationClipBuilder::EventDefinition step;
    step.kind = game::AnimationEventTarget::Sound;
    step.methodName = "Footstep";
    // The two events differ in methodName alone, so the name must be what decides whether a sound
    // is held.
    game::AnimationClipBuilder::EventDefinition hold = step;
    hold.methodName = RangedWeapon::kHoldSoundEvent;
    watched->SoundHook(&step, sound);
    EXPECT_EQ(second->get_HeldSound(), nullptr);
    watched->SoundHook(nullptr, sound);  // a direct sound has no event
    EXPECT_EQ(second->get_HeldSound(), nullptr);
    watched->SoundEventPlayed(&hold, sound);  // the watcher's hook is still its own
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(second->get_HeldSound(), nullptr);
    watched->SoundHook(&hold, sound);
    EXPECT_EQ(second->get_HeldSound(), sound.get());
    // The first gun's builder is its own.
    EXPECT_EQ(gun->get_HeldSound(), nullptr);
    clips->SoundHook(&hold, sound);
    EXPECT_EQ(gun->get_HeldSound(), sound.get());
    // A destroyed gun's hook does nothing.
    engine::Object::DestroyImmediate(second);
    // No expectation follows, because returning from the call without touching the destroyed gun
    // is the check.
    watched->SoundHook(&hold, sound);
}

// A view-effects manager whose thermal view swaps in "Test/Thermal".
class GunViewEffectTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // The name has to match the one given to thermalShaderNames below, since the manager finds
        // the shader by name.
        engine::Shader::Register("Shader \"Test/Thermal\" { }");
        manager = GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
        manager->thermalShaderNames = {"Test/Thermal"};
        base = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    }
    void TearDown() override {
        // Global shader state is static and would otherwise carry over into the next test.
        engine::Shader::ClearGlobals();
        WeaponFixture::TearDown();
    }
    // Adds a child with one renderer. All of them share the base material, so a changed look on
    // one and not on another must come from the manager. An empty tag leaves the child's default
    // tag, and enabled lets a test start with a hidden renderer.
    engine::MeshRenderer* AddRenderer(GameObject* parent, const std::string& tag, bool enabled) {
        GameObject* child = GameObject::Create("Part");
        child->get_transform()->SetParent(parent->get_transform(), false);
        if (!tag.empty()) child->set_tag(tag);
        auto* renderer = child->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterials({base.get()});
        renderer->set_enabled(enabled);
        return renderer;
    }

    game::ViewEffectsManager* manager = nullptr;
    // Owned here because the renderers are handed a raw pointer.
    std::unique_ptr<engine::Material> base;
};

TEST_F(GunViewEffectTest, AGunsRenderersTakeTheGunsThermalLookButTheExcludedAndTheHiddenKeepTheirs) {
    RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    engine::MeshRenderer* body = AddRenderer(gun->get_gameObject(), "", true);
    engine::MeshRenderer* hidden = AddRenderer(gun->get_gameObject(), "", false);
    engine::MeshRenderer* excluded = AddRenderer(gun->get_gameObject(), game::ViewEffectsManager::kObjectExcludeTag, true);
    // The renderers must be in place under the gun by now, as this call is what registers them
    // with the manager.
    gun->ApplyOwnViewEffect();
    const game::ViewEffectsManager::EffectAttributes* attributes = manager->GetAttributes(body);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->target, gun->get_gameObject());
    manager->EnableThermal(false);
    // In the thermal view the body carries a material with the swapped shader and the two
    // parameters of the gun, which shows that the values given at registration reach the material.
    const engine::Material* look = body->get_sharedMaterial();
    EXPECT_EQ(look->get_shader(), engine::Shader::Find("Test/Thermal"));
    EXPECT_FLOAT_EQ(look->GetFloat(game::ViewEffectsManager::kParamA), RangedWeapon::kViewEffectParamA);
    EXPECT_FLOAT_EQ(look->GetFloat(game::ViewEffectsManager::kParamB), RangedWeapon::kViewEffectParamB);
    EXPECT_EQ(excluded->get_sharedMaterial()->get_shader(), base->get_shader());
    EXPECT_TRUE(excluded->get_enabled());  // the gun's registration shows and hides nothing
    EXPECT_FALSE(hidden->get_enabled());
    // Clearing the effect must bring back the original shader.
    manager->ClearEffect(false);
    EXPECT_EQ(body->get_sharedMaterial()->get_shader(), base->get_shader());
    // Without a manager nothing is registered and nothing fails.
    engine::Object::DestroyImmediate(manager->get_gameObject());
    RangedWeapon::ApplyViewEffect(gun->get_gameObject());
    // A null object is also accepted.
    RangedWeapon::ApplyViewEffect(nullptr);
}

}  // namespace
