#pragma once

#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
struct RaycastHit;
}

namespace game {

class ActorHitRecord;
class AnimalActor;
class GameEventListener;
class RangedWeapon;

// The scene singleton on the application root's object that turns the shot
// events of a mission into impact effects. Effects come from the effect pool,
// play at the given speed and go back to the pool once their particles are done.
// The application root asserts that it is there.
class ImpactEffects : public MonoSingleton<ImpactEffects> {
public:
    // The life of an effect without particle systems.
    static constexpr float kDefaultEffectLife = 5.0f;

    ImpactEffects() = default;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A shot on scenery: the effect of the surface under the hit point, from the
    // scene's impact effect library. Nothing off a sampled mesh collider or for a
    // surface without an effect.
    void OnSurfaceHit(const engine::RaycastHit& hit);
    // A hit on an actor: the impact of the first accepted body part the shot
    // hit (or of the actor's last hit), from the gun or the actor's impact set,
    // facing the world camera. Under the bullet camera it drifts on with a
    // moving actor and draws on top.
    void OnActorHit(AnimalActor* actor, const ActorHitRecord* hit);
    // A shot: the gun's flash (its bullet-camera flash while one runs), played
    // at the gun's animation speed on the muzzle mount, pushed out by the
    // muzzle's forward offset. None while aiming through a kind-2 scope, or
    // for a gun of action type 8.
    void OnWeaponFired(RangedWeapon* weapon);
    // The drift an actor hit under the bullet camera gives its effect: it
    // coasts on with the actor's velocity under this drag for the move time.
    static constexpr float kDriftMinSpeed = 1.0f;
    static constexpr float kDriftDrag = 0.2f;
    static constexpr float kDriftMoveTime = 2.0f;

    // An instance of the prefab from the effect pool, where the pool places it,
    // sped up by `speed`; null without a pool or a prefab.
    static engine::GameObject* SpawnEffect(engine::GameObject* prefab, float speed);
    // The same, placed and turned.
    static engine::GameObject* SpawnEffectAt(engine::GameObject* prefab, const engine::Vector3& position,
                                             const engine::Quaternion& rotation, float speed);
    // The same for the prefab at a Resources path.
    static engine::GameObject* SpawnEffectByPath(const std::string& path, float speed);
    static engine::GameObject* SpawnEffectByPathAt(const std::string& path, const engine::Vector3& position,
                                                   const engine::Quaternion& rotation, float speed);
    // Every particle system of the instance plays at `speed`; the pool takes the
    // instance back after the longest duration (kDefaultEffectLife without
    // systems), divided by a positive speed. Nothing for null.
    static void ApplySpeed(engine::GameObject* instance, float speed);
    // rate limit of impact effects
    // Devices of this resource tier or lower spawn at most one impact effect per interval.
    static constexpr int kRateLimitedTier = 2;
    static constexpr float kDefaultMinInterval = 0.01f;
    // 1 / the global settings' impact rate, or the default interval for a rate of 0 or less.
    [[nodiscard]] static float GetMinInterval();
    // Whether an impact may spawn now (real time): always during a bullet camera
    // (actor hits) or above the limited tier; else once the interval has passed.
    [[nodiscard]] bool CanSpawnImpact(bool bulletCameraRunning, int resourceTier) const;
    [[nodiscard]] bool CanSpawnImpact(bool bulletCameraRunning) const;
    // An impact was spawned now.
    void NoteImpactSpawned();
    [[nodiscard]] float get_LastSpawnTime() const { return lastSpawnTime; }

    // The decal prefabs live under this Resources folder, one per key.
    static constexpr const char* kDecalFolder = "Effects/Decals/";
    // The decal prefab of a key; null for an empty key or one without a prefab.
    [[nodiscard]] static engine::GameObject* GetDecalPrefab(const std::string& key);

private:
    static const bool registered;
    // The current gun's impact prefab (its bullet-camera one with the flag); null without a gun.
    [[nodiscard]] static engine::GameObject* CurrentWeaponImpactPrefab(bool bulletCamera);
    float lastSpawnTime = 0.0f;
    std::shared_ptr<GameEventListener> listener;
};

}  // namespace game
