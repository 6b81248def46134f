/*
 * Turns hit and fire events into pooled effects. Awake fills a listener with callbacks, Start
 * registers it and OnDestroy removes it. Actor hits and surface hits share one rate limit through
 * lastSpawnTime, and both prefer the current weapon's own impact prefab before asking a library.
 * Muzzle flashes skip that limit. Spawned instances pass through ApplySpeed, which sets their
 * playback speed and hands the pool their lifetime.
 */
#include "presentation/ImpactEffects.h"

#include <algorithm>

#include "actors/ActorHitRecord.h"
#include "actors/ActorPart.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "content/ContentLoader.h"
#include "core/AnimationStateHelper.h"
#include "core/TransformUtils.h"
#include "core/DriftMotion.h"
#include "engine/Camera.h"
#include "engine/Exceptions.h"
#include "engine/MeshCollider.h"
#include "engine/RaycastHit.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Time.h"
#include "actors/HitZoneNames.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ImpactSurfaceRecord.h"
#include "gamedata/WeaponDefinition.h"
#include "presentation/BulletCamera.h"
#include "presentation/DeviceQuality.h"
#include "presentation/ImpactEffectLibrary.h"
#include "presentation/ImpactVariantLibrary.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/EffectPool.h"

namespace game {

using engine::GameObject;

const bool ImpactEffects::registered = [] {
    engine::TypeRegistry::Register<ImpactEffects, engine::MonoBehaviour>("ImpactEffects");
    return true;
}();

void ImpactEffects::Awake() {
    MonoSingleton<ImpactEffects>::Awake();
    // The callbacks capture this, so the listener must be unregistered before the object goes
    // away; OnDestroy does that.
    listener = std::make_shared<GameEventListener>();
    listener->actorHit = [this](AnimalActor* actor, ActorHitRecord* hit) { OnActorHit(actor, hit); };
    listener->shotFired = [this](const engine::RaycastHit& shot) { OnSurfaceHit(shot); };
    listener->weaponFired = [this](RangedWeapon* weapon, float) { OnWeaponFired(weapon); };
}

namespace {

RangedWeapon* CurrentWeapon() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    return shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
}

bool BulletCameraRunning() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    return rig != nullptr && rig->HasAddedComponent();
}

// The gun's impact prefabs (1; 2 under the bullet camera) and flashes (4; 5 under it).
constexpr int kImpactPrefab = 1;
constexpr int kBulletCameraImpactPrefab = 2;
constexpr int kMuzzlePrefab = 4;
constexpr int kBulletCameraMuzzlePrefab = 5;

// The zone of an actor's body part (13 for an object that is not one).
int SurfaceKindOf(const GameObject* object) {
    // The part is looked for on the object itself, not on its parents.
    const ActorPart* part = object != nullptr ? object->GetComponent<ActorPart>() : nullptr;
    return part != nullptr ? static_cast<int>(part->get_Zone()) : HitZoneNames::kNoZone;
}

// The impact record of hit kind 0 to 12; none for other kinds or without the table.
const ImpactSurfaceRecord* ImpactKindRecordOf(int hitKind) {
    if (hitKind < 0 || hitKind > 12 || !GameDatabase::get_Exists()) return nullptr;
    try {
        // The table is keyed by the number as text, so kind 7 is looked up as "7".
        return GameDatabase::get_Instance().GetImpactSurface(std::to_string(hitKind));
    } catch (const engine::InvalidOperationException&) {
        return nullptr;  // the table is not loaded
    }
}

// The object a body-part record hit: the sampled mesh's, or the collider's.
const GameObject* HitObject(const ShotHitRecord& record) {
    if (record.get_IsKind0()) {
        const HitSurfaceSampler* sampler = record.get_Sampler();
        return sampler != nullptr ? sampler->get_gameObject() : nullptr;
    }
    const engine::Collider* collider = record.get_RayHit().get_collider();
    return collider != nullptr ? collider->get_gameObject() : nullptr;
}

}  // namespace

// Null when there is no weapon or it has no such prefab. The bullet camera's slot does not fall
// back to the normal one, so callers go on to their library.
GameObject* ImpactEffects::CurrentWeaponImpactPrefab(bool bulletCamera) {
    const RangedWeapon* weapon = CurrentWeapon();
    if (weapon == nullptr) return nullptr;
    return weapon->get_EffectPrefab(bulletCamera ? kBulletCameraImpactPrefab : kImpactPrefab);
}

// Two values steer this method: the zone of a hit record chooses where the effect appears, while
// the actor's last kill code chooses which impact record is used. With a shown zone 3 and a kill
// code of 5, the effect stands at the zone's hit point but takes its variant from record 5.
void ImpactEffects::OnActorHit(AnimalActor* actor, const ActorHitRecord* hit) {
    if (actor == nullptr) return;
    const bool bulletCamera = BulletCameraRunning();
    if (!CanSpawnImpact(bulletCamera)) return;
    // The actor's own position serves when no hit record qualifies.
    engine::Vector3 point = actor->get_Position();
    int kind = HitZoneNames::kNoZone;
    if (hit != nullptr) {
        // The first record that names a body part, is of kind 0 or 1 and has a shown zone wins;
        // later ones are not looked at.
        for (const ShotHitRecord& record : hit->zoneHits) {
            const int k = SurfaceKindOf(HitObject(record));
            if (k == HitZoneNames::kNoZone) continue;
            if (!record.get_IsKind0() && !record.get_IsKind1()) continue;
            if (!HitZoneNames::IsZoneEffectShown(k)) continue;  // 6, 7 and 9 show none
            point = record.get_Point();
            kind = k;
            break;
        }
    }
    const int last = actor->GetLastHit(false).killCode;
    // A found zone passes this check even without a kill code, but the record lookup below still
    // rejects a code outside 0 to 12.
    if ((kind != HitZoneNames::kNoZone ? kind : last) == HitZoneNames::kNoZone) return;
    const ImpactSurfaceRecord* record = ImpactKindRecordOf(last);
    if (record == nullptr) return;
    GameObject* prefab = CurrentWeaponImpactPrefab(bulletCamera);
    if (prefab == nullptr) {
        ImpactVariantLibrary* library = ImpactVariantLibrary::get_Instance();
        if (library == nullptr) return;
        const RangedWeapon* weapon = CurrentWeapon();
        const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
        // Having no weapon or no definition counts as impact kind 0.
        const int impactKind = definition != nullptr ? definition->get_ImpactKind() : 0;
        const AnimalModelDefinition* model = actor->get_Model();
        const std::string setId = model != nullptr ? ActorSpawner::ImpactEffectSetOf(*model) : std::string();
        // The bullet camera picks between two prefabs by impact kind alone; otherwise the record
        // maps the kind to a variant. Both use the model's effect set, which is an empty id
        // without a model.
        if (bulletCamera)
            prefab = impactKind == 3 ? library->GetPrefabA(setId) : library->GetPrefabB(setId);
        else
            prefab = library->GetVariantPrefab(record->GetVariant(impactKind), setId);
    }
    if (prefab == nullptr) return;
    GameObject* effect = SpawnEffectAt(prefab, point, engine::Quaternion::identity, 1.0f);
    if (effect == nullptr) return;
    // Noted only after a successful spawn, so a failed one does not hold back the next impact.
    NoteImpactSpawned();
    const ShooterRig* rig = ShooterRig::get_Instance();
    if (const engine::Camera* camera = rig != nullptr ? rig->get_WorldCamera() : nullptr; camera != nullptr) {
        const engine::Vector3 toCamera = camera->get_transform()->get_position() - point;
        // A zero vector has no direction, so an effect exactly at the camera keeps its identity
        // rotation.
        if (toCamera.get_sqrMagnitude() > 0.0f) effect->get_transform()->set_forward(toCamera);
    }
    if (bulletCamera && actor->get_SmoothedVelocity().get_magnitude() > kDriftMinSpeed) {
        auto* drift = effect->GetComponent<DriftMotion>();
        // An existing component is reused, so an instance that comes back from the pool does not
        // collect several.
        if (drift == nullptr) drift = effect->AddComponent<DriftMotion>();
        drift->launchVelocity = actor->get_SmoothedVelocity();
        drift->drag = kDriftDrag;
        drift->moveTime = kDriftMoveTime;
        // Launch comes last, once velocity, drag and time are set.
        drift->Launch();
    }
    // BulletCameraRunning is false without a rig, which is why rig is not tested for null here.
    if (bulletCamera && rig->GetComponent<BulletCamera>() != nullptr) BulletCamera::SetRenderOnTop(effect);
}

void ImpactEffects::OnWeaponFired(RangedWeapon* weapon) {
    if (EffectPool::get_Instance() == nullptr || weapon == nullptr) return;
    const bool bulletCamera = BulletCameraRunning();
    if (!bulletCamera) {
        const PlayerShooter* owner = weapon->get_Shooter();
        const AimController* aim = owner != nullptr ? owner->get_AimController() : nullptr;
        // Outside the bullet camera, a weapon of scope kind 2 shows no flash while its aim machine
        // is in state 3. Without an aim controller the flash is shown.
        if (aim != nullptr && weapon->IsScopeKind2() && aim->get_AimMachine().get_CurrentStateId() == 3) return;
    }
    if (weapon->IsMechanism8()) return;
    GameObject* prefab = bulletCamera ? weapon->get_EffectPrefab(kBulletCameraMuzzlePrefab) : nullptr;
    // Unlike the impact prefabs, the bullet camera's flash (5) falls back to the normal one (4).
    if (prefab == nullptr) prefab = weapon->get_EffectPrefab(kMuzzlePrefab);
    if (prefab == nullptr) return;
    const WeaponController* controller = weapon->get_Controller();
    const AnimationStateHelper* animation = controller != nullptr ? controller->get_AnimationComponent() : nullptr;
    // The flash plays at the speed scale of the weapon's animation, or at 1 without a controller
    // or animation component.
    GameObject* effect = SpawnEffect(prefab, animation != nullptr ? animation->get_SpeedScale() : 1.0f);
    if (effect == nullptr) return;
    const MuzzleAttachment* muzzle = weapon->get_Muzzle();
    // Without a muzzle attachment, or when it has no mount, the weapon's own transform carries the
    // flash.
    engine::Transform* mount = muzzle != nullptr && muzzle->get_Mount() != nullptr ? muzzle->get_Mount()
                                                                                  : weapon->get_transform();
    TransformUtils::SetParent(mount, effect, true);
    engine::Transform* transform = effect->get_transform();
    const float offset = muzzle != nullptr ? muzzle->GetForwardOffset() : 0.0f;
    // The forward axis is read after parenting, so the offset follows the direction the effect has
    // under its mount.
    transform->set_position(transform->get_position() + transform->get_forward() * offset);
}

void ImpactEffects::Start() { EventScheduler::Register(listener); }

void ImpactEffects::OnDestroy() {
    // The listener is still null if Awake never ran.
    if (listener != nullptr) EventScheduler::Unregister(listener);
    MonoSingleton<ImpactEffects>::OnDestroy();
}

void ImpactEffects::OnSurfaceHit(const engine::RaycastHit& hit) {
    // Passing false keeps the rate limit in force for surface hits even while the bullet camera
    // runs; only the device tier can lift it.
    if (!CanSpawnImpact(false)) return;
    // The cast gives null both for a missing collider and for one that is not a mesh, so one test
    // covers both. A mesh is needed because the material is found by triangle index.
    const auto* collider = dynamic_cast<const engine::MeshCollider*>(hit.get_collider());
    if (collider == nullptr) return;
    const HitSurfaceSampler* sampler = collider->get_gameObject()->GetComponent<HitSurfaceSampler>();
    if (sampler == nullptr) return;
    // The mesh's own space is the collider's, also under a rigidbody of a parent.
    const engine::Vector3 localPoint =
        collider->get_transform()->get_worldToLocalMatrix().MultiplyPoint3x4(hit.get_point());
    const int material = sampler->FindMaterialIndex(collider->get_sharedMesh(), hit.get_triangleIndex(), localPoint);
    if (material < 0) return;
    // The name depends on the material and on the texture coordinate of the hit, so one material
    // can yield several surfaces.
    const std::string surface =
        sampler->GetSurfaceName(material, hit.get_textureCoord().x, hit.get_textureCoord().y);
    if (surface.empty()) return;
    GameObject* prefab = CurrentWeaponImpactPrefab(BulletCameraRunning());
    if (prefab == nullptr) {
        ImpactEffectLibrary* library = ImpactEffectLibrary::get_Instance();
        const ImpactEffectLibrary::Entry* entry = library != nullptr ? library->Find(surface) : nullptr;
        // The entry may exist while its prefab reference is empty, so the prefab is tested again
        // below.
        prefab = entry != nullptr ? entry->prefab.get() : nullptr;
    }
    if (prefab == nullptr) return;
    SpawnEffectAt(prefab, hit.get_point(), engine::Quaternion::identity, 1.0f);
    NoteImpactSpawned();
}

// Sets the speed on every particle system below the instance, inactive ones included, and
// schedules the instance for the longest duration. Durations of 1 and 3 at speed 2 give 3 / 2 =
// 1.5 seconds. A null instance is ignored, so the spawn methods pass on the pool's result
// unchecked.
void ImpactEffects::ApplySpeed(GameObject* instance, float speed) {
    if (instance == nullptr) return;
    const std::vector<engine::ParticleSystem*> systems =
        instance->GetComponentsInChildren<engine::ParticleSystem>(true);
    // The default applies only without particle systems; otherwise it would act as a lower bound
    // for short effects.
    float life = systems.empty() ? kDefaultEffectLife : 0.0f;
    for (engine::ParticleSystem* system : systems) {
        system->set_playbackSpeed(speed);
        life = std::max(life, system->get_duration());
    }
    // A speed of zero or less leaves the lifetime undivided, which avoids dividing by zero.
    if (speed > 0.0f) life /= speed;
    if (EffectPool* pool = EffectPool::get_Instance(); pool != nullptr)
        pool->Schedule(EffectPool::EffectPoolRequest{instance, life, 1, engine::Vector3::zero});
}

GameObject* ImpactEffects::SpawnEffect(GameObject* prefab, float speed) {
    EffectPool* pool = EffectPool::get_Instance();
    if (pool == nullptr || prefab == nullptr) return nullptr;
    GameObject* instance = pool->Spawn(prefab);
    ApplySpeed(instance, speed);
    return instance;
}

GameObject* ImpactEffects::SpawnEffectAt(GameObject* prefab, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, float speed) {
    EffectPool* pool = EffectPool::get_Instance();
    if (pool == nullptr || prefab == nullptr) return nullptr;
    GameObject* instance = pool->Spawn(prefab, position);
    ApplySpeed(instance, speed);
    // Spawn takes only a position, so the rotation is set afterwards.
    if (instance != nullptr) instance->get_transform()->set_rotation(rotation);
    return instance;
}

GameObject* ImpactEffects::SpawnEffectByPath(const std::string& path, float speed) {
    EffectPool* pool = EffectPool::get_Instance();
    if (pool == nullptr) return nullptr;
    GameObject* instance = pool->SpawnFromResource(path);
    ApplySpeed(instance, speed);
    return instance;
}

GameObject* ImpactEffects::SpawnEffectByPathAt(const std::string& path, const engine::Vector3& position,
                                               const engine::Quaternion& rotation, float speed) {
    // The position is applied after the spawn here, because SpawnEffectByPath takes none.
    GameObject* instance = SpawnEffectByPath(path, speed);
    if (instance != nullptr) {
        instance->get_transform()->set_position(position);
        instance->get_transform()->set_rotation(rotation);
    }
    return instance;
}

// The interval is the inverse of the configured rate: 4 effects per second give 0.25 seconds. A
// missing database, missing settings or a rate of zero or less gives the default.
float ImpactEffects::GetMinInterval() {
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const float rate = settings != nullptr ? settings->get_ImpactEffectsPerSecond() : 0.0f;
    return rate > 0.0f ? 1.0f / rate : kDefaultMinInterval;
}

// The bullet camera and tiers above kRateLimitedTier bypass the limit. The others compare real
// time, which a changed time scale does not stretch.
bool ImpactEffects::CanSpawnImpact(bool bulletCameraRunning, int resourceTier) const {
    if (bulletCameraRunning || resourceTier > kRateLimitedTier) return true;
    return engine::Time::get_realtimeSinceStartup() - lastSpawnTime >= GetMinInterval();
}

bool ImpactEffects::CanSpawnImpact(bool bulletCameraRunning) const {
    return CanSpawnImpact(bulletCameraRunning, DeviceQuality::GetResourceTier());
}

void ImpactEffects::NoteImpactSpawned() { lastSpawnTime = engine::Time::get_realtimeSinceStartup(); }

GameObject* ImpactEffects::GetDecalPrefab(const std::string& key) {
    if (key.empty()) return nullptr;
    // The cast gives null when the loaded asset is not a GameObject, so callers must expect null
    // for a non-empty key too.
    return dynamic_cast<GameObject*>(ContentLoader::Load(kDecalFolder + key, &engine::TypeRegistry::Get<GameObject>(),
                                                         ContentLoader::kBuiltInResources));
}

}  // namespace game
