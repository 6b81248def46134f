#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLoadScope.h"
#include "core/AnimationClipBuilder.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "weapons/WeaponSlotObjects.h"

namespace game {

class ContentEntry;
class MuzzleAttachment;
class ModelAttachment;
class PlayerShooter;
class ScopeAbility;
class TSoundThemeEventClip;
class WeaponController;
class WeaponDefinition;
class WeaponMagazine;
class WeaponModelDefinition;
class WeaponRecord;
class WeaponScope;

// A gun assembled from its record: the composed definition (the record's
// definition, its default parts and the selected options), one module
// component per occupied module slot (1..18) hung under the model's mounts,
// and the controller that runs its states. Lives on the gun's root object.
class RangedWeapon : public engine::MonoBehaviour {
public:
    static constexpr int kSlotCount = 18;
    static constexpr int kMagazineSlot = 7;
    static constexpr int kScopeSlot = 4;
    static constexpr int kMuzzleSlot = 2;
    static constexpr int kWeaponLayer = 19;

    RangedWeapon();
    ~RangedWeapon() override;

    void Awake() override;
    // Hooks the clip builder's clip choice and sounds to this gun.
    void Start() override;

    // Composes the definition and configures the modules; once per component.
    void Initialize(WeaponRecord* record, WeaponModelDefinition* modelDefinition);

    [[nodiscard]] WeaponDefinition* get_Definition() const { return definition.get(); }
    [[nodiscard]] WeaponRecord* get_Record() const { return record; }
    [[nodiscard]] WeaponModelDefinition* get_ModelDefinition() const { return modelDefinition; }
    [[nodiscard]] WeaponController* get_Controller() const;
    [[nodiscard]] const WeaponSlotObjects& get_Mounts() const { return mounts; }
    [[nodiscard]] PlayerShooter* get_Shooter() const;
    // The model's run-time clips and their sounds; null when the model has none.
    [[nodiscard]] AnimationClipBuilder* get_ClipBuilder() const;
    void set_ClipBuilder(AnimationClipBuilder* value);
    void set_Shooter(PlayerShooter* owner);

    // modules
    [[nodiscard]] ModelAttachment* GetModule(int slot) const;
    void SetModule(int slot, ModelAttachment* module);
    void SetMagazine(ModelAttachment* module) { SetModule(kMagazineSlot, module); }
    void SetScope(ModelAttachment* module) { SetModule(kScopeSlot, module); }
    void SetMuzzle(ModelAttachment* module) { SetModule(kMuzzleSlot, module); }
    [[nodiscard]] WeaponMagazine* get_Magazine() const;
    [[nodiscard]] WeaponScope* get_Scope() const;
    [[nodiscard]] MuzzleAttachment* get_Muzzle() const;
    [[nodiscard]] ScopeAbility* get_ScopeAbility() const;
    template <class T>
    T* GetOrAddModule(int slot);
    void DestroyModules();
    void AttachModuleModel(int slot, engine::GameObject* model, const std::string& key);

    // options
    [[nodiscard]] int GetSelectedIndex(int slot) const;
    // True when the selection is (now) in force; an option index of 1 or more
    // that the slot lacks is refused. Leaving option 0 for another option (or
    // for none) rebuilds the definition from the record, so option 0's stats
    // never stay on a gun that no longer has it.
    bool SelectOption(int slot, int index);
    [[nodiscard]] WeaponDefinition* GetSelectedOption(int slot) const;
    void ClearSelections();
    void RebuildDefinition();

    // appearance
    [[nodiscard]] bool get_Visible() const { return visible; }
    void SetVisible(bool value);

    // definition tests
    [[nodiscard]] bool IsMechanism8() const;
    [[nodiscard]] bool IsMechanismNot4() const;
    [[nodiscard]] bool IsClass1() const;
    [[nodiscard]] bool IsScopeKind2() const;

    // The configured duration when positive, else the clip's own length, else 0.
    [[nodiscard]] float GetActionDuration(const std::string& clip, float seconds) const;
    // Action durations in seconds: each pairs one timing of the definition with
    // the fixed clip that stands for it when the timing is not set (0 or less).
    // The phases that have a scoped form read a clip of their own while scoped.
    [[nodiscard]] float get_CycleDuration() const;
    [[nodiscard]] float get_ReloadStartDuration() const;
    [[nodiscard]] float get_ReloadEndDuration() const;
    [[nodiscard]] float get_LoadShotDuration() const;
    [[nodiscard]] float get_ScopeClipADuration() const;
    [[nodiscard]] float get_ScopeClipBDuration() const;
    [[nodiscard]] float get_FireDuration() const;
    [[nodiscard]] float get_FireScopedDuration() const;
    [[nodiscard]] float get_RepeatFireDuration() const;
    [[nodiscard]] float get_RepeatFireScopedDuration() const;
    [[nodiscard]] float get_FollowUpDuration() const;
    [[nodiscard]] float get_FollowUpScopedDuration() const;
    [[nodiscard]] float get_MagazineReloadDuration() const;
    // The model shown as the projectile: the part model of slot 8 or 11.
    [[nodiscard]] engine::GameObject* get_ProjectileModel() const { return projectileModel.get(); }
    [[nodiscard]] bool get_ProjectileModelOwned() const { return projectileModelOwned; }

    // The value the shot gives the gun's animations (1 while shots are left).
    [[nodiscard]] float get_AlternateValue() const { return alternateAnimationValue; }
    void set_AlternateValue(float value) { alternateAnimationValue = value; }
    [[nodiscard]] bool get_IsAlternate() const { return alternateAnimationValue > 0.0f; }

    // effects (RangedWeaponEffects.cpp)
    static constexpr int kEffectPrefabCount = 9;
    static constexpr int kProjectileMount = 12;
    // The model definition's part name that holds effect name 1 to 9.
    [[nodiscard]] static int EffectPartName(int effectName);
    void OnDestroy() override;
    // Loads the nine effect prefabs and holds the model's content entry.
    void LoadEffectPrefabs();
    [[nodiscard]] engine::GameObject* LoadPrefab(const std::string& name);
    // Prefab 1 to 9 (null outside).
    [[nodiscard]] engine::GameObject* get_EffectPrefab(int number) const;
    [[nodiscard]] engine::GameObject* get_EffectPrefab1() const { return get_EffectPrefab(1); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab2() const { return get_EffectPrefab(2); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab3() const { return get_EffectPrefab(3); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab4() const { return get_EffectPrefab(4); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab5() const { return get_EffectPrefab(5); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab6() const { return get_EffectPrefab(6); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab7() const { return get_EffectPrefab(7); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab8() const { return get_EffectPrefab(8); }
    [[nodiscard]] engine::GameObject* get_EffectPrefab9() const { return get_EffectPrefab(9); }
    // Prefab 1 to 9 given directly (ignored outside).
    void set_EffectPrefab(int number, engine::GameObject* prefab);
    // Lets go of the prefabs, the content entry and an owned projectile model.
    void ReleaseAssets();
    // The entries the gun's assets were loaded from; null before Initialize.
    [[nodiscard]] ContentLoadScope* get_AssetTracker() const { return assetTracker.get(); }
    void SetProjectileModelVisible(bool show);
    // A free copy of the projectile model on layer 0, or null; hides the model.
    [[nodiscard]] engine::GameObject* DetachProjectileModel();
    void SpawnMuzzleEffect();
    void DestroyMuzzleEffect();
    // Registers the object's renderers with the view-effects manager (when
    // there is one) as part of a gun; renderers tagged to be left out keep their look.
    static constexpr float kViewEffectParamA = 0.93f;
    static constexpr float kViewEffectParamB = 0.15f;
    static void ApplyViewEffect(engine::GameObject* object);
    void ApplyOwnViewEffect() { ApplyViewEffect(get_gameObject()); }
    [[nodiscard]] engine::GameObject* get_MuzzleEffect() const { return muzzleEffect.get(); }

    // A clip the gun's animation is about to play, by set and clip name.
    using ClipRequest = AnimationClipBuilder::ClipRequest;
    // A sound a clip event named so (its method name) started is kept until
    // StopHeldSound (the kill camera's start) ends it.
    static constexpr const char* kHoldSoundEvent = "HoldSound";
    void OnAnimationObject(const std::string& eventName, std::shared_ptr<TSoundThemeEventClip> sound);
    void set_HeldSound(std::shared_ptr<TSoundThemeEventClip> sound) { heldSound = std::move(sound); }
    [[nodiscard]] TSoundThemeEventClip* get_HeldSound() const { return heldSound.get(); }
    // Ends the held sound at once and forgets it; whether one was held.
    bool StopHeldSound();
    static constexpr const char* kAlternateClipSet = "alternate";
    // While the alternate value is on (guns of class 5 and 6 excepted), a
    // request for one of the redirected clips plays its alternate instead.
    void RedirectClipRequest(ClipRequest& request) const;

private:
    static const bool registered;

    // Applies the record's default parts, slot order; whether any was applied.
    bool ApplyDefaultModules();
    void ConfigureModules(bool initial);

    bool visible = true;
    std::shared_ptr<WeaponDefinition> definition;
    WeaponRecord* record = nullptr;
    WeaponModelDefinition* modelDefinition = nullptr;
    engine::Ref<engine::Object> controller;
    WeaponSlotObjects mounts;
    std::array<engine::Ref<engine::Object>, kSlotCount> modules{};
    engine::Ref<engine::Object> shooter;
    std::array<std::int32_t, kSlotCount> selectedOptions{};
    float alternateAnimationValue = 0.0f;
    engine::Ref<engine::Object> clipBuilder;
    std::shared_ptr<TSoundThemeEventClip> heldSound;
    engine::Ref<engine::GameObject> projectileModel;
    bool projectileModelOwned = false;
    std::array<engine::Ref<engine::GameObject>, kEffectPrefabCount> effectPrefabs{};
    std::shared_ptr<ContentEntry> contentEntry;
    std::unique_ptr<ContentLoadScope> assetTracker;
    engine::Ref<engine::GameObject> muzzleEffect;
};

template <class T>
T* RangedWeapon::GetOrAddModule(int slot) {
    T* module = dynamic_cast<T*>(GetModule(slot));
    if (module == nullptr) module = get_gameObject()->AddComponent<T>();
    int mount = WeaponSlotObjects::MountIndexOfSlot(slot);
    if (mount == WeaponSlotObjects::kNoMount) mount = 8;
    module->SetMount(get_gameObject(), mounts.GetObject(mount));
    SetModule(slot, module);
    return module;
}

}  // namespace game
