/*
 * Loads the gun's effect prefabs and runs what it shows and plays from them: the projectile model,
 * the muzzle effect, the held sound and the alternate clips. Initialize triggers the loading, and
 * OnDestroy gives the assets back through ReleaseAssets. Start hooks the clip builder, whose
 * callbacks lead to RedirectClipRequest and OnAnimationObject. The projectile model is either a
 * copy made here or a model supplied by a module, and projectileModelOwned tells which, so that
 * only the copy is destroyed on release.
 */
#include <array>
#include <utility>

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/DebugAssert.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModelDefinition.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/ViewEffectsManager.h"
#include "services/SceneObjectUtils.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"

namespace game {

namespace {

const engine::TypeInfo* GameObjectType() { return &engine::TypeRegistry::Get<engine::GameObject>(); }


}  // namespace

// The part names skip 12: effect name 6 gives 11 and effect name 7 gives 13. A name outside 1 to 9
// gives 0.
int RangedWeapon::EffectPartName(int effectName) {
    static constexpr std::array<int, kEffectPrefabCount> kPartNames = {6, 7, 8, 9, 10, 11, 13, 14, 15};
    return effectName >= 1 && effectName <= kEffectPrefabCount ? kPartNames[static_cast<std::size_t>(effectName - 1)]
                                                              : 0;
}

void RangedWeapon::LoadEffectPrefabs() {
    if (modelDefinition == nullptr) return;
    // prefab n comes from this effect name
    static constexpr std::array<int, kEffectPrefabCount> kEffectNames = {1, 2, 3, 7, 8, 6, 4, 5, 9};
    // Two tables are chained here. Prefab 4 sits at index 3, which holds effect name 7, and that
    // leads to part name 13. Prefab 7, the projectile, takes effect name 4 and so part name 9.
    for (std::size_t i = 0; i < kEffectNames.size(); ++i)
        effectPrefabs[i] = LoadPrefab(modelDefinition->GetPartName(EffectPartName(kEffectNames[i])));
    const std::string& entryName = modelDefinition->get_PrefabName();
    if (!entryName.empty() && !ContentLoader::IsResourcesMode()) {
        contentEntry = ContentLoader::FindEntry(entryName);
        // The entry is kept even when no load is begun, so ReleaseAssets checks its loaded state
        // before releasing it.
        if (contentEntry != nullptr && contentEntry->get_IsAvailable() && !contentEntry->get_IsLoaded())
            (void)contentEntry->BeginLoad({});
    }
}

// An empty name means the model has no such effect, and nothing is loaded. The tracker is created
// here if Initialize has not made one, so that each load is recorded for ReleaseAll.
engine::GameObject* RangedWeapon::LoadPrefab(const std::string& name) {
    if (name.empty()) return nullptr;
    if (assetTracker == nullptr) assetTracker = std::make_unique<ContentLoadScope>();
    return dynamic_cast<engine::GameObject*>(assetTracker->Load(name, GameObjectType(), 1));
}

engine::GameObject* RangedWeapon::get_EffectPrefab(int number) const {
    if (number < 1 || number > kEffectPrefabCount) return nullptr;
    return effectPrefabs[static_cast<std::size_t>(number - 1)].get();
}

void RangedWeapon::set_EffectPrefab(int number, engine::GameObject* prefab) {
    if (number < 1 || number > kEffectPrefabCount) return;
    effectPrefabs[static_cast<std::size_t>(number - 1)] = prefab;
}

void RangedWeapon::OnDestroy() { ReleaseAssets(); }

// Sounds of other events are ignored, and a null sound does not clear the one being held.
void RangedWeapon::OnAnimationObject(const std::string& eventName, std::shared_ptr<TSoundThemeEventClip> sound) {
    if (sound != nullptr && eventName == kHoldSoundEvent) heldSound = std::move(sound);
}

bool RangedWeapon::StopHeldSound() {
    if (heldSound == nullptr) return false;
    // The local pointer keeps the sound alive through Finish while the field is already empty, so
    // a nested call to this method would find nothing held and return false.
    const std::shared_ptr<TSoundThemeEventClip> sound = std::move(heldSound);
    heldSound.reset();
    sound->Finish();
    return true;
}

AnimationClipBuilder* RangedWeapon::get_ClipBuilder() const {
    return dynamic_cast<AnimationClipBuilder*>(clipBuilder.get());
}

void RangedWeapon::set_ClipBuilder(AnimationClipBuilder* value) { clipBuilder = value; }

void RangedWeapon::Start() {
    DebugAssert::Assert(definition != nullptr, "A gun starts with its definition");
    AnimationClipBuilder* builder = get_ClipBuilder();
    if (builder == nullptr) return;
    // Handles of this gun: a gun rebuilt on the same object hooks the builder again.
    const engine::Ref<RangedWeapon> self(this);
    // The hooks live in the builder, so they hold a reference to the gun and test it on each call
    // instead of capturing a bare this pointer.
    builder->ClipRequested = [self](AnimationClipBuilder::ClipRequest& request) {
        if (RangedWeapon* gun = self.get()) gun->RedirectClipRequest(request);
    };
    builder->SoundHook = [self](const AnimationClipBuilder::EventDefinition* event,
                                const std::shared_ptr<TSoundThemeEventClip>& sound) {
        // The hook can be given no event, and the event is needed for its method name, which
        // decides whether the sound is held.
        if (RangedWeapon* gun = self.get(); gun != nullptr && event != nullptr)
            gun->OnAnimationObject(event->methodName, sound);
    };
}

void RangedWeapon::ReleaseAssets() {
    for (auto& prefab : effectPrefabs) prefab = nullptr;
    if (contentEntry != nullptr) {
        if (contentEntry->get_IsLoaded()) (void)contentEntry->Release(false);
        contentEntry.reset();
    }
    // A model that AttachModuleModel supplied is left alone here, because its module owns it.
    if (projectileModel.get() != nullptr && projectileModelOwned) {
        engine::Object::Destroy(projectileModel.get());
        projectileModel = nullptr;
        projectileModelOwned = false;
    }
    // Comes last, after the gun has dropped its own references to the prefabs loaded through the
    // tracker.
    if (assetTracker != nullptr) assetTracker->ReleaseAll();
}

// True is only a request: the model appears when a shot is loaded or the controller is in state 4
// or 5. False hides it without any check.
void RangedWeapon::SetProjectileModelVisible(bool show) {
    if (show) {
        const WeaponMagazine* magazine = get_Magazine();
        const WeaponController* own = get_Controller();
        const int state = own != nullptr ? own->get_CurrentState() : -1;
        const bool loaded = magazine != nullptr && (magazine->get_IsUnlimited() || magazine->get_Loaded() >= 1);
        // An empty magazine in state 4 still shows the model; in state 3 it does not. Without a
        // controller the state is -1, so only the magazine counts.
        show = loaded || state == 4 || state == 5;
    }
    // The copy is made the first time it has to be shown, and later calls just switch it on or
    // off. With no mount or no prefab 7 there is no model, and the call has no effect.
    if (show && projectileModel.get() == nullptr) {
        engine::Transform* mount = mounts.GetObject(kProjectileMount);
        engine::GameObject* prefab = get_EffectPrefab(7);
        if (mount != nullptr && prefab != nullptr) {
            auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
            if (copy != nullptr) {
                projectileModel = copy;
                projectileModelOwned = true;
                engine::Transform* transform = copy->get_transform();
                // Parented without keeping its world pose, then reset locally, so the copy sits
                // exactly on the mount.
                transform->SetParent(mount, false);
                transform->set_localPosition(engine::Vector3::zero);
                transform->set_localRotation(engine::Quaternion::identity);
                transform->set_localScale(engine::Vector3::one);
                SceneObjectUtils::SetLayerRecursively(copy, kWeaponLayer);
                ApplyViewEffect(copy);
            }
        }
    }
    if (projectileModel.get() != nullptr) projectileModel->SetActive(show);
}

engine::GameObject* RangedWeapon::DetachProjectileModel() {
    engine::GameObject* model = projectileModel.get();
    if (model == nullptr) return nullptr;
    const engine::Transform* transform = model->get_transform();
    auto* copy = dynamic_cast<engine::GameObject*>(
        engine::Object::Instantiate(model, transform->get_position(), transform->get_rotation()));
    if (copy != nullptr) {
        // A copy of a hidden model would stay inactive: its tracer would never fly or remove it.
        copy->SetActive(true);
        SceneObjectUtils::SetLayerRecursively(copy, 0);
        // SetVisible(false) on the gun may have switched off the renderers of the model, and the
        // copy takes that state over.
        for (engine::Renderer* renderer : copy->GetComponentsInChildren<engine::Renderer>(true))
            renderer->set_enabled(true);
    }
    // Done after copying, so only the gun's own model is hidden. It is hidden even when the copy
    // could not be made.
    SetProjectileModelVisible(false);
    return copy;
}

// The previous effect is removed first, so it goes even when one of the checks below stops a new
// one from appearing.
void RangedWeapon::SpawnMuzzleEffect() {
    DestroyMuzzleEffect();
    engine::GameObject* prefab = get_EffectPrefab(3);
    if (prefab == nullptr) return;
    // No effect is shown while the shooter's aim machine is in state 3 with a scope of kind 2. A
    // gun without a shooter skips this check.
    if (const PlayerShooter* owner = get_Shooter(); owner != nullptr && IsScopeKind2())
        if (const AimController* aim = owner->get_AimController(); aim != nullptr && aim->get_AimMachine().get_CurrentStateId() == 3)
            return;
    const MuzzleAttachment* muzzle = get_Muzzle();
    // Without a muzzle module or its mount the effect starts at the gun's own transform.
    engine::Transform* mount = muzzle != nullptr && muzzle->get_Mount() != nullptr ? muzzle->get_Mount()
                                                                                  : get_transform();
    auto* effect = dynamic_cast<engine::GameObject*>(
        engine::Object::Instantiate(prefab, mount->get_position(), mount->get_rotation()));
    if (effect == nullptr) return;
    engine::Transform* transform = effect->get_transform();
    const float offset = muzzle != nullptr ? muzzle->GetForwardOffset() : 0.0f;
    // The shift is made in world space along the effect's forward axis, so an offset of 0.2 moves
    // it 0.2 world units. Parenting with true afterwards keeps that position.
    transform->set_position(transform->get_position() + transform->get_forward() * offset);
    transform->SetParent(mount, true);
    muzzleEffect = effect;
}

void RangedWeapon::RedirectClipRequest(ClipRequest& request) const {
    // source clip -> its alternate; no alternate is itself a source
    static constexpr std::array<std::pair<const char*, const char*>, 9> kRedirects = {{
        {"idle", "alt_idle"},
        {"idle_scoped", "alt_idle"},
        {"scope_a", "alt_idle"},
        {"scope_b", "alt_scope"},
        {"fire", "alt_fire"},
        {"reload_start", "alt_reload"},
        {"reload_magazine", "alt_reload"},
        {"cycle", "alt_cycle"},
        {"lower", "alt_lower"},
    }};
    if (definition == nullptr || !get_IsAlternate()) return;
    if (const int weaponClass = definition->get_Class(); weaponClass == 5 || weaponClass == 6) return;
    // A request for "scope_b" leaves as "alt_scope" in the "alternate" set, whatever set it named
    // before. Several sources may share one alternate, and a clip not in the table passes
    // unchanged.
    for (const auto& [source, target] : kRedirects)
        if (request.clipName == source) {
            request.setName = kAlternateClipSet;
            request.clipName = target;
            return;
        }
}

void RangedWeapon::ApplyViewEffect(engine::GameObject* object) {
    ViewEffectsManager::ApplyObjectEffect(object, kViewEffectParamA, kViewEffectParamB,
                                          ViewEffectsManager::kObjectExcludeTag);
}

void RangedWeapon::DestroyMuzzleEffect() {
    if (muzzleEffect.get() != nullptr) engine::Object::Destroy(muzzleEffect.get());
}

}  // namespace game
