#include "presentation/ImpactEffects.h"

#include <algorithm>

#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "content/ContentLoader.h"
#include "engine/MeshCollider.h"
#include "engine/RaycastHit.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Time.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/DeviceQuality.h"
#include "presentation/ImpactEffectLibrary.h"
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
    listener = std::make_shared<GameEventListener>();
    listener->shotFired = [this](const engine::RaycastHit& shot) { OnSurfaceHit(shot); };
}

void ImpactEffects::Start() { EventScheduler::Register(listener); }

void ImpactEffects::OnDestroy() {
    if (listener != nullptr) EventScheduler::Unregister(listener);
    MonoSingleton<ImpactEffects>::OnDestroy();
}

void ImpactEffects::OnSurfaceHit(const engine::RaycastHit& hit) {
    if (!CanSpawnImpact(false)) return;
    const auto* collider = dynamic_cast<const engine::MeshCollider*>(hit.get_collider());
    if (collider == nullptr) return;
    const HitSurfaceSampler* sampler = collider->get_gameObject()->GetComponent<HitSurfaceSampler>();
    if (sampler == nullptr) return;
    const engine::Vector3 localPoint = hit.get_transform()->get_worldToLocalMatrix().MultiplyPoint3x4(hit.get_point());
    const int material = sampler->FindMaterialIndex(collider->get_sharedMesh(), hit.get_triangleIndex(), localPoint);
    if (material < 0) return;
    const std::string surface =
        sampler->GetSurfaceName(material, hit.get_textureCoord().x, hit.get_textureCoord().y);
    if (surface.empty()) return;
    ImpactEffectLibrary* library = ImpactEffectLibrary::get_Instance();
    const ImpactEffectLibrary::Entry* entry = library != nullptr ? library->Find(surface) : nullptr;
    GameObject* prefab = entry != nullptr ? entry->prefab.get() : nullptr;
    if (prefab == nullptr) return;
    if (SpawnEffectAt(prefab, hit.get_point(), engine::Quaternion::identity, 1.0f) != nullptr) NoteImpactSpawned();
}

void ImpactEffects::ApplySpeed(GameObject* instance, float speed) {
    if (instance == nullptr) return;
    const std::vector<engine::ParticleSystem*> systems =
        instance->GetComponentsInChildren<engine::ParticleSystem>(true);
    float life = systems.empty() ? kDefaultEffectLife : 0.0f;
    for (engine::ParticleSystem* system : systems) {
        system->set_playbackSpeed(speed);
        life = std::max(life, system->get_duration());
    }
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
    GameObject* instance = SpawnEffectByPath(path, speed);
    if (instance != nullptr) {
        instance->get_transform()->set_position(position);
        instance->get_transform()->set_rotation(rotation);
    }
    return instance;
}

float ImpactEffects::GetMinInterval() {
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const float rate = settings != nullptr ? settings->get_ImpactEffectsPerSecond() : 0.0f;
    return rate > 0.0f ? 1.0f / rate : kDefaultMinInterval;
}

bool ImpactEffects::CanSpawnImpact(bool bulletCameraRunning, int resourceTier) const {
    if (bulletCameraRunning || resourceTier > kRateLimitedTier || !spawnedAny) return true;
    return engine::Time::get_realtimeSinceStartup() - lastSpawnTime >= GetMinInterval();
}

bool ImpactEffects::CanSpawnImpact(bool bulletCameraRunning) const {
    return CanSpawnImpact(bulletCameraRunning, DeviceQuality::GetResourceTier());
}

void ImpactEffects::NoteImpactSpawned() {
    lastSpawnTime = engine::Time::get_realtimeSinceStartup();
    spawnedAny = true;
}

GameObject* ImpactEffects::GetDecalPrefab(const std::string& key) {
    if (key.empty()) return nullptr;
    return dynamic_cast<GameObject*>(ContentLoader::Load(kDecalFolder + key, &engine::TypeRegistry::Get<GameObject>(),
                                                         ContentLoader::kBuiltInResources));
}

}  // namespace game
