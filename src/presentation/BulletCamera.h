#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/ActorHitRecord.h"
#include "actors/AnimalActor.h"
#include "core/FloatBlend.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class BulletCameraDefinition;
class BulletCameraShot;
class DebugOption;
class KillView;
class RangedWeapon;
class TSoundThemeEventClip;

// The kill camera: added to the shooter rig's object when a shot kills, it
// flies a bullet from the muzzle to the hit (led by the target's motion) while
// the actors are slowed, and rides the view behind it along the shot prefab's
// camera path. On arrival it applies the shot's deferred hits once (an entry
// without an actor ends the mission as a success), may start the kill view,
// and two seconds later asks the rig to finish. Without a shot prefab the
// bullet still flies and the hits still land, the view staying on the rig:
// a camera that did nothing would hold the shot's kills back and leave the
// actors slowed until the mission ended. For the same reason ending it or
// destroying it (the rig or the mission end may do so before arrival)
// applies hits not yet applied and returns the actors and the game to
// normal speed, where the slow motion would otherwise outlive the camera.
class BulletCamera : public engine::MonoBehaviour {
public:
    static constexpr float kAfterArrivalSeconds = 2.0f;
    static constexpr float kArrivalEffectLifetime = 3.0f;
    static constexpr int kTimeScalePriority = 1;
    // The render queue that draws an object over everything else.
    static constexpr int kOnTopRenderQueue = 4000;
    static constexpr const char* kDefaultShotPath = "Cameras/BulletShot";
    static constexpr const char* kArrivalEffectPath = "Effects/BulletArrival";
    static constexpr const char* kOverlayPath = "UI/BulletCameraOverlay";
    static constexpr const char* kBulletName = "Bullet";
    static constexpr const char* kArrivalAction = "BulletCameraArrived";
    // The start and flight sounds: one theme folder, a theme file for each.
    static constexpr const char* kStartSoundEvent = "BulletStart";
    static constexpr const char* kFlightSoundEvent = "BulletFly";
    static constexpr const char* kSoundThemeFolder = "Sounds";
    static constexpr const char* kStartSoundTheme = "BulletCameraStart";
    static constexpr const char* kFlightSoundTheme = "BulletCameraFlight";
    // The weapon's effect prefabs of the flight: the bullet, its normal trail
    // and the trail of the aim ability bit 2.
    static constexpr int kBulletPrefab = 7;
    static constexpr int kTrailPrefab = 8;
    static constexpr int kSpecialTrailPrefab = 9;
    static constexpr std::int32_t kSpecialTrailAbility = 2;
    // The bullet kind whose bullet flies without rolling.
    static constexpr std::int32_t kUnrolledBulletKind = 3;
    enum State : int { kFlying = 1, kArrived = 2, kFinished = 3 };

    // Starts the flight to `hitPoint`; the records are the shot's hits, held
    // back until the bullet arrives. An empty or unknown definition id takes the
    // default definition.
    void Begin(engine::GameObject* target, const std::vector<std::shared_ptr<ActorHitRecord>>& deferredHits,
               const engine::Vector3& hitPoint, std::string_view definitionId);
    void End();

    void LateUpdate() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    [[nodiscard]] int get_State() const { return finished ? kFinished : arrived ? kArrived : kFlying; }
    [[nodiscard]] bool get_IsFinished() const { return finished; }
    [[nodiscard]] bool get_HitsApplied() const { return hitsApplied; }
    [[nodiscard]] const engine::Vector3& get_StartPoint() const { return startPoint; }
    [[nodiscard]] const engine::Vector3& get_AimPoint() const { return aimPoint; }
    [[nodiscard]] AnimalActor* get_TargetActor() const { return targetActor.get(); }
    [[nodiscard]] engine::GameObject* get_FollowedObject() const { return targetObject.get(); }
    // Vector3::zero once the bullet is gone.
    [[nodiscard]] engine::Vector3 get_BulletPosition() const;
    [[nodiscard]] engine::GameObject* get_Bullet() const { return bullet.get(); }
    [[nodiscard]] float get_DistanceTravelled() const;
    [[nodiscard]] bool get_IsTravelDone() const { return travel.get_IsDone(); }
    [[nodiscard]] float get_FlightDuration() const { return flightDuration; }
    // The flight sound; null when none plays or once the bullet has arrived.
    [[nodiscard]] const std::shared_ptr<TSoundThemeEventClip>& get_SoundInstance() const { return soundInstance; }
    [[nodiscard]] BulletCameraShot* get_Shot() const;
    [[nodiscard]] KillView* get_KillView() const;
    void set_KillView(KillView* view);

    // The animation speed of the actors during the flight and the time factor of the lead.
    [[nodiscard]] static DebugOption& get_ActorSlowFactor();
    // Mission set-up: the overlay and the arrival effect, loaded ahead.
    static void Preload();
    static void PreloadOverlay();
    static void ShowOverlay();
    static void DestroyOverlay();
    [[nodiscard]] static engine::GameObject* get_Overlay();
    // Every material of the object's renderers draws on top.
    static void SetRenderOnTop(engine::GameObject* object);

private:
    static const bool registered;
    void CreateShot(const BulletCameraDefinition* record);
    void AimWeapon() const;
    void SpawnBullet();
    void SpawnTrail(RangedWeapon* weapon, engine::Transform* muzzle);
    void PlaySounds();
    void StopFlightSound();
    void SlowActors();
    void RestoreActors();
    void LeadAimPoint();
    void Arrive();
    void ApplyHits();
    void StartKillView();
    void SpawnArrivalEffect() const;
    void ResetTimeScale() const;

    struct PendingHit {
        engine::Ref<AnimalActor> actor;
        bool namesActor = false;
        std::shared_ptr<ActorHitRecord> record;
    };

    engine::Ref<KillView> killView;
    float speed = 60.0f;
    float spin = 0.0f;
    engine::Ref<BulletCameraShot> shot;
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<AnimalActor> targetActor;
    engine::Vector3 hitPoint;
    std::vector<PendingHit> pendingHits;
    std::vector<engine::Ref<AnimalActor>> actorsHit;
    FloatBlend travel;
    float flightDuration = 0.0f;
    engine::Vector3 aimPoint;
    bool begun = false;
    bool arrived = false;
    engine::Ref<engine::GameObject> bullet;
    engine::Vector3 startPoint;
    bool travelling = false;
    std::shared_ptr<TSoundThemeEventClip> soundInstance;
    float afterArrivalTime = 0.0f;
    bool finished = false;
    bool hitsApplied = false;
    bool ended = false;
    bool savedModelVisible = true;
    bool savedWeaponVisible = true;
};

}  // namespace game
