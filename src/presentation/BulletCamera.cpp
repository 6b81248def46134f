/*
 * Flies a bullet from the weapon to the hit point with the view following it, and holds the shot's
 * hits back until it lands. Begin takes over the hits, makes the camera shot and the bullet, slows
 * the actors and sets the flight time. Update then advances travel and moves the bullet, and
 * LateUpdate places the view around it. At the end of the flight Arrive applies the hits, lets the
 * actors go and starts the kill view where the target calls for one. End cleans up and still
 * applies the hits if the flight was cut short.
 */
#include "presentation/BulletCamera.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "content/ContentLoader.h"
#include "core/GeometryMath.h"
#include "core/TimedSpawnAndDestroy.h"
#include "debug/DebugOption.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/BulletCameraDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "missions/TargetActivationDirector.h"
#include "presentation/MusicManager.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "presentation/BulletCameraShot.h"
#include "presentation/KillView.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponModel.h"

namespace game {

namespace {

constexpr const char* kSlowFactorName = "Bullet camera actor speed";
// Delay handed to EndMission for a hit that names no actor.
constexpr float kMissionEndDelay = 0.5f;
// The content loader's caller flag for the overlay and the arrival effect.
constexpr int kContentFlag = 1;

// One overlay shared by all bullet cameras: PreloadOverlay fills it, Begin shows it and
// DestroyOverlay empties it.
engine::Ref<engine::GameObject>& OverlayObject() {
    static engine::Ref<engine::GameObject> overlay;
    return overlay;
}

// The player's shooter: the one the application root holds.
PlayerShooter* Shooter() { return AppRoot::FindShooter(); }

RangedWeapon* CurrentWeapon() {
    const PlayerShooter* shooter = Shooter();
    return shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
}

// A separate list, so the loops below do not walk the actors' own list while they call into them.
std::vector<AnimalActor*> LiveActors() {
    std::vector<AnimalActor*> live;
    for (const auto& actor : AnimalActor::get_Instances())
        if (actor.get() != nullptr) live.push_back(actor.get());
    return live;
}

}  // namespace

const bool BulletCamera::registered = [] {
    engine::TypeRegistry::Register<BulletCamera, engine::MonoBehaviour>("BulletCamera");
    return true;
}();

// SlowActors and LeadAimPoint both read this option; the lead is right only if it uses the factor
// the actors are slowed by.
DebugOption& BulletCamera::get_ActorSlowFactor() {
    static DebugOption option(kSlowFactorName, 0.1f, 0.001f, 1.0f);
    return option;
}

BulletCameraShot* BulletCamera::get_Shot() const { return shot.get(); }
KillView* BulletCamera::get_KillView() const { return killView.get(); }
void BulletCamera::set_KillView(KillView* view) { killView = view; }

void BulletCamera::Begin(engine::GameObject* target, const std::vector<std::shared_ptr<ActorHitRecord>>& deferredHits,
                         const engine::Vector3& hit, std::string_view definitionId) {
    targetObject = target;
    targetActor = target != nullptr ? target->GetComponent<AnimalActor>() : nullptr;
    pendingHits.clear();
    actorsHit.clear();
    for (const auto& record : deferredHits) {
        if (record == nullptr) continue;
        // Whether the record named an actor is kept apart from the reference to it. If the actor
        // is gone by arrival, the hit is dropped and not mistaken for one without an actor, which
        // would end the mission.
        pendingHits.push_back({record->actor, record->actor != nullptr, record});
        // An actor hit twice keeps two pending hits but is listed once here, so the kill view gets
        // one point for it.
        if (record->actor != nullptr &&
            std::none_of(actorsHit.begin(), actorsHit.end(), [&](const auto& a) { return a.get() == record->actor; }))
            actorsHit.emplace_back(record->actor);
    }
    hitPoint = hit;
    begun = true;

    const BulletCameraDefinition* record =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetBulletCameraDefinition(definitionId) : nullptr;
    // Without a record, speed and spin keep the values they have.
    if (record != nullptr) {
        speed = record->get_Speed();
        spin = record->get_Spin();
    }
    CreateShot(record);

    // The aim controller leaves the scope view, detaches the gun and puts the rig
    // camera back to its base field of view; without one the camera zoom alone.
    const PlayerShooter* shooter = Shooter();
    if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr)
        aim->PrepareCameraShot();
    else if (ShooterRig* rig = ShooterRig::get_Instance())
        if (GyroAim* zoom = rig->get_CameraZoom()) zoom->SetFieldOfView(zoom->get_BaseValue());
    for (AnimalActor* actor : LiveActors()) actor->ClearMarkerHints();
    ShowOverlay();

    // The order matters: the bullet takes its pose from the turned weapon, the lead is measured
    // from the bullet, and the flight time below needs both the start point and the moved hit
    // point.
    AimWeapon();
    SpawnBullet();
    SlowActors();
    LeadAimPoint();

    // 60 units at a speed of 30 take 2 seconds. A speed of 0 or less gives a duration of 0 and
    // avoids the division.
    flightDuration = speed > 0.0f ? (hitPoint - startPoint).get_magnitude() / speed : 0.0f;
    travel.SetValue(0.0f);
    // Travel runs evenly from 0 to 1, so its value serves directly as the blend between start and
    // aim point and as the shot's progress.
    travel.SetTarget(EasingKind::Linear, 1.0f, flightDuration, 0.0f);
    PlaySounds();
}

void BulletCamera::CreateShot(const BulletCameraDefinition* record) {
    // The mission prepared one per record; once used it is destroyed at the end, and
    // later shots of that record make their own.
    if (MissionSession* session = record != nullptr ? AppRoot::FindMissionSession() : nullptr) {
        auto& prepared = session->get_PreparedPrefabs();
        if (const auto found = prepared.find(record->get_Id()); found != prepared.end()) {
            // An entry that is empty or of another type falls through to the loading below.
            if (auto* ready = dynamic_cast<BulletCameraShot*>(found->second.get())) {
                shot = ready;
                ready->Play();
                return;
            }
        }
    }
    const std::string path = record != nullptr && !record->get_PrefabPath().empty() ? record->get_PrefabPath()
                                                                                      : std::string(kDefaultShotPath);
    auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    auto* copy = prefab != nullptr ? dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab)) : nullptr;
    BulletCameraShot* found = copy != nullptr ? copy->GetComponent<BulletCameraShot>() : nullptr;
    if (found == nullptr) {
        // A copy without the component is useless and would stay in the scene. shot is left as it
        // was, and LateUpdate copes with an empty one.
        if (copy != nullptr) engine::Object::Destroy(copy);
        engine::Debug::LogError("Bullet camera: no shot prefab with a BulletCameraShot at Resources path '" + path +
                                "'; the bullet flies with the view left on the rig.");
        return;
    }
    // LateUpdate drives the shot through SetProgress and SampleCurrentClip, so the component
    // itself stays disabled.
    found->set_enabled(false);
    shot = found;
    found->Play();
}

void BulletCamera::AimWeapon() const {
    RangedWeapon* weapon = CurrentWeapon();
    if (weapon == nullptr) return;
    engine::Transform* w = weapon->get_transform();
    const WeaponSlotObjects& mounts = weapon->get_Mounts();
    // Mount 1 is preferred and mount 8 is the fallback; with neither the weapon keeps its pose.
    engine::Transform* muzzle = mounts.HasObject(1) ? mounts.GetObject(1) : mounts.HasObject(8) ? mounts.GetObject(8)
                                                                                                 : nullptr;
    if (muzzle == nullptr) return;
    const engine::Vector3 centre = w->get_position();
    // A hit point no farther out than the muzzle leaves the muzzle on or outside that sphere, so
    // there is no way forward to turn onto.
    if ((hitPoint - centre).get_sqrMagnitude() <= (muzzle->get_position() - centre).get_sqrMagnitude()) return;
    engine::Vector3 crossing;
    if (!GeometryMath::RaySphere(muzzle->get_position(), muzzle->get_forward(), centre, (centre - hitPoint).get_magnitude(),
                                 crossing))
        return;
    // Multiplied from the left, the correction is applied in world space on top of the present
    // rotation.
    w->set_rotation(engine::Quaternion::FromToRotation((crossing - centre).get_normalized(),
                                                       (hitPoint - centre).get_normalized()) *
                    w->get_rotation());
}

// Takes the first bullet it can get: the projectile model detached from the weapon, a copy of the
// bullet prefab at the muzzle, or a bare object. This camera owns the result from here on and
// destroys it in Arrive or End.
void BulletCamera::SpawnBullet() {
    RangedWeapon* weapon = CurrentWeapon();
    engine::Transform* muzzle = weapon != nullptr && weapon->get_Mounts().HasObject(1) ? weapon->get_Mounts().GetObject(1)
                                                                                       : nullptr;
    engine::GameObject* copy = weapon != nullptr ? weapon->DetachProjectileModel() : nullptr;
    if (copy != nullptr) {
        bullet = copy;
        startPoint = copy->get_transform()->get_position();
    } else {
        // Without a muzzle the flight starts at this camera's own position.
        startPoint = muzzle != nullptr ? muzzle->get_position() : get_transform()->get_position();
        const engine::Quaternion rotation = muzzle != nullptr ? muzzle->get_rotation() : engine::Quaternion::identity;
        engine::GameObject* prefab = weapon != nullptr ? weapon->get_EffectPrefab(kBulletPrefab) : nullptr;
        engine::GameObject* made =
            prefab != nullptr ? engine::Object::Instantiate(prefab, startPoint, rotation) : nullptr;
        if (made == nullptr) {
            made = engine::GameObject::Create(kBulletName);
            made->get_transform()->set_position(startPoint);
            made->get_transform()->set_rotation(rotation);
        }
        bullet = made;
    }
    SpawnTrail(weapon, muzzle);
}

void BulletCamera::SpawnTrail(RangedWeapon* weapon, engine::Transform* muzzle) {
    // The trail needs the muzzle's pose, so the bullet flies without one if the weapon lacks mount
    // 1.
    if (weapon == nullptr || muzzle == nullptr) return;
    const PlayerShooter* shooter = Shooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    const bool special = AppRoot::get_Exists() && aim != nullptr && aim->HasAbilities(kSpecialTrailAbility);
    engine::GameObject* prefab = weapon->get_EffectPrefab(special ? kSpecialTrailPrefab : kTrailPrefab);
    if (prefab == nullptr) return;
    engine::GameObject* trail = engine::Object::Instantiate(prefab, muzzle->get_position(), muzzle->get_rotation());
    if (trail == nullptr) return;
    if (bullet.get() == nullptr)
        bullet = trail;
    else
        trail->get_transform()->SetParent(bullet->get_transform(), true);
}

void BulletCamera::PlaySounds() {
    PlayerShooter* shooter = Shooter();
    if (shooter == nullptr) return;
    if (TSoundThemePlayer* player = shooter->GetComponent<TSoundThemePlayer>()) {
        (void)player->PlayEvent(kStartSoundEvent, ContentPath(std::string(kSoundThemeFolder), std::string(kStartSoundTheme)));
        // The flight sound's handle is kept because arrival has to stop it; the start sound is
        // left to play out.
        soundInstance =
            player->PlayEvent(kFlightSoundEvent, ContentPath(std::string(kSoundThemeFolder), std::string(kFlightSoundTheme)));
    }
    if (MusicManager::get_Exists()) MusicManager::get_Instance()->StopChannel(0);
}

void BulletCamera::StopFlightSound() {
    // The member is emptied before Stop is called, so a second call finds nothing to stop.
    const std::shared_ptr<TSoundThemeEventClip> sound = std::move(soundInstance);
    soundInstance = nullptr;
    if (sound != nullptr) sound->Stop();
}

// Reaches the actors alive at this moment; RestoreActors is the counterpart that has to follow,
// from Arrive or from End.
void BulletCamera::SlowActors() {
    const float factor = get_ActorSlowFactor().get_Value();
    for (AnimalActor* actor : LiveActors()) actor->Pause(factor);
}

void BulletCamera::RestoreActors() {
    // An actor that was not slowed ignores this.
    for (AnimalActor* actor : LiveActors()) actor->Resume();
}

// Moves the aim to where the slowed target will be when the bullet gets there. With 60 units to go
// at speed 30, t is 2; a target moving at 5 and slowed to 0.1 covers 5 * 0.1 * 2 = 1 unit. The
// time is not worked out again for the moved point.
void BulletCamera::LeadAimPoint() {
    aimPoint = hitPoint;
    const AnimalActor* actor = targetActor.get();
    if (actor == nullptr || speed <= 0.0f) return;
    const engine::Vector3 from = bullet.get() != nullptr ? bullet->get_transform()->get_position() : startPoint;
    const float t = (hitPoint - from).get_magnitude() / speed;
    aimPoint = hitPoint + actor->get_SmoothedVelocity() * (get_ActorSlowFactor().get_Value() * t);
    // hitPoint moves as well, because Begin measures the flight time to it.
    hitPoint = aimPoint;
}

// Zero when there is no bullet, so callers that need a real position check for the bullet first.
engine::Vector3 BulletCamera::get_BulletPosition() const {
    return bullet.get() != nullptr ? bullet->get_transform()->get_position() : engine::Vector3::zero;
}

float BulletCamera::get_DistanceTravelled() const {
    // After arrival the bullet is gone and the aim point takes its place, so the distance stays at
    // the full length.
    return ((bullet.get() != nullptr ? get_BulletPosition() : aimPoint) - startPoint).get_magnitude();
}

void BulletCamera::LateUpdate() {
    // Once a kill view is set, this camera no longer touches the view or the time scale.
    if (!begun || ended || killView.get() != nullptr) return;
    BulletCameraShot* path = shot.get();
    if (path == nullptr) {
        // Without a shot the flight still runs, at game speed; the view stays.
        travelling = true;
        return;
    }
    path->SetProgress(travel.get_Value());
    path->SampleCurrentClip();
    // Held under this camera's own priority until ResetTimeScale gives it up in End.
    if (TimeScaleController::get_Exists())
        TimeScaleController::get_Instance()->SetScale(kTimeScalePriority, path->get_TimeScale());
    // Update moves nothing until this is set, so the flight starts after the shot has been sampled
    // once at progress 0. It comes before the camera check so that a shot without a camera still
    // flies.
    travelling = true;
    const engine::Camera* camera = path->get_Camera();
    if (camera == nullptr) return;
    if (ShooterRig* rig = ShooterRig::get_Instance()) {
        // Both rig cameras take the shot's field of view, so the world and the main view stay at
        // the same zoom.
        for (GyroAim* zoom : {rig->get_CameraZoom(), rig->get_WorldCameraZoom()})
            if (zoom != nullptr) zoom->SetFieldOfView(camera->get_fieldOfView());
        if (engine::Camera* world = rig->get_WorldCamera()) world->set_nearClipPlane(camera->get_nearClipPlane());
    }
    // A start equal to the aim point gives no direction to look along, so the present rotation is
    // kept.
    const engine::Vector3 line = aimPoint - startPoint;
    const engine::Quaternion look =
        line.get_sqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(line.get_normalized()) : get_transform()->get_rotation();
    const engine::Vector3 anchor = bullet.get() != nullptr ? get_BulletPosition() : aimPoint;
    const engine::Transform* pose = path->get_transform();
    // The shot's local pose is read as an offset in the frame of the flight: a local position of
    // (0, 1, -3) puts the view 1 above and 3 behind the bullet. With the bullet gone, the aim
    // point is the anchor.
    get_transform()->set_position(anchor + look * pose->get_localPosition());
    get_transform()->set_rotation(look * pose->get_localRotation());
}

void BulletCamera::Update() {
    if (!begun || ended) return;
    const float delta = engine::Time::get_deltaTime();
    if (travelling) travel.Update(delta);
    if (arrived) {
        afterArrivalTime += delta;
        // finished makes sure the rig is told once, though this branch runs on all later frames.
        if (!finished && afterArrivalTime > kAfterArrivalSeconds) {
            finished = true;
            if (ShooterRig* rig = ShooterRig::get_Instance()) rig->OnKillCameraDone();
        }
        return;
    }
    // Arrive empties bullet, so on the arrival frame the block below is skipped.
    if (travel.get_IsDone()) Arrive();
    if (engine::GameObject* flying = bullet.get()) {
        engine::Transform* transform = flying->get_transform();
        transform->set_position(engine::Vector3::Lerp(startPoint, aimPoint, travel.get_Value()));
        const RangedWeapon* weapon = CurrentWeapon();
        const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
        // Speed times delta is the distance flown, so spin is in degrees per unit: 0.6 units at a
        // spin of 100 roll the bullet by 60 degrees. One impact kind flies without the roll.
        if (definition == nullptr || definition->get_ImpactKind() != kUnrolledBulletKind)
            transform->set_rotation(transform->get_rotation() *
                                    engine::Quaternion::AngleAxis(speed * delta * spin, engine::Vector3::forward));
    }
    // The weapon is hidden from the middle of the flight on; arrived covers a flight that finished
    // within this frame.
    if (travel.get_Progress() >= 0.5f || arrived)
        if (PlayerShooter* shooter = Shooter()) shooter->SetWeaponHidden(true);
}

void BulletCamera::Arrive() {
    (void)VromiActionDispatch::SendAction(kArrivalAction, get_gameObject(), {});
    // From now on Update takes its waiting branch, so this method runs once per flight.
    arrived = true;
    SetRenderOnTop(targetObject.get());
    // The hits go in while the actors are still slowed, and before the kill view gathers its
    // points.
    ApplyHits();
    RestoreActors();
    if (engine::GameObject* flying = bullet.get()) engine::Object::Destroy(flying);
    // Emptied at once, so the position readers switch to the aim point without waiting for the
    // object to go.
    bullet = nullptr;
    // The rig's view singleton that a kill shot would take down here has no counterpart in
    // this game: the location camera settings the rig reads its limits from stay for the
    // whole mission, and the tear-down does not remove them either.
    StartKillView();
    StopFlightSound();
    SpawnArrivalEffect();
    if (TargetActivationDirector* director = TargetActivationDirector::get_Instance()) director->EndShot();
}

void BulletCamera::ApplyHits() {
    if (hitsApplied) return;
    // Set before the hits are handed out, so a call that comes back here through End does nothing.
    hitsApplied = true;
    // Moved to a local list, which nothing called from the loop can change.
    const auto hits = std::move(pendingHits);
    pendingHits.clear();
    for (const PendingHit& hit : hits) {
        // A named actor that no longer exists swallows its hit; a hit that named none ends the
        // mission.
        if (hit.namesActor) {
            if (AnimalActor* actor = hit.actor.get()) actor->TakeHit(hit.record);
        } else if (MissionSession* session = AppRoot::FindMissionSession()) {
            session->EndMission(true, false, false, 0, kMissionEndDelay);
        }
    }
}

// Needs a target with a definition. Kinds 5 and 6 get the view in any case, kind 0 only with a
// body renderer, and other kinds not at all.
void BulletCamera::StartKillView() {
    const AnimalActor* actor = targetActor.get();
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    if (definition == nullptr) return;
    const int kind = definition->get_Kind();
    const bool condition = kind == 0 && actor->get_BodyRenderer() != nullptr;
    if (kind != 5 && kind != 6 && !condition) return;
    std::vector<TrackedPosition> points;
    bool targetIncluded = false;
    for (const auto& hitActor : actorsHit) {
        AnimalActor* live = hitActor.get();
        if (live == nullptr) continue;
        if (live == actor) targetIncluded = true;
        engine::Transform* aim = live->get_AimChild();
        // The aim child is the better point to watch; an actor without one is tracked as a whole.
        points.emplace_back(engine::Ref<engine::GameObject>(aim != nullptr ? aim->get_gameObject() : live->get_gameObject()));
    }
    // The target is watched even if no hit named it: two other actors hit plus the target make
    // three points.
    if (!targetIncluded) points.emplace_back(engine::Ref<engine::GameObject>(targetObject.get()));
    const KillViewRecord* record =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetKillViewRecord(definition->get_KillViewId()) : nullptr;
    KillView::Begin(get_gameObject(), points, record);
}

void BulletCamera::SpawnArrivalEffect() const {
    engine::GameObject* prefab = ContentLoader::LoadGameObject(kArrivalEffectPath, kContentFlag);
    if (prefab == nullptr) return;
    const engine::Transform* rig = get_transform();
    // Without a target the effect appears one unit in front of this camera.
    const engine::Vector3 at = targetObject.get() != nullptr ? targetObject->get_transform()->get_position()
                                                             : rig->get_position() + rig->get_forward();
    if (engine::GameObject* effect = engine::Object::Instantiate(prefab, at, engine::Quaternion::identity))
        effect->AddComponent<TimedSpawnAndDestroy>()->lifetime = kArrivalEffectLifetime;
}

void BulletCamera::ResetTimeScale() const {
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->ResetScale(kTimeScalePriority);
}

// Can be called again: the hits are marked as applied, and shot and bullet are empty after the
// first time.
void BulletCamera::End() {
    if (!begun) return;
    // For a flight stopped before arrival this is where the hits land; without it a shot already
    // fired would have no effect.
    ApplyHits();
    RestoreActors();
    if (BulletCameraShot* path = shot.get()) engine::Object::Destroy(path->get_gameObject());
    shot = nullptr;
    if (engine::GameObject* flying = bullet.get()) engine::Object::Destroy(flying);
    bullet = nullptr;
    ResetTimeScale();
    ended = true;
}

void BulletCamera::OnEnable() {
    PlayerShooter* shooter = Shooter();
    const WeaponModel* model = shooter != nullptr ? shooter->get_WeaponModel() : nullptr;
    const RangedWeapon* weapon = CurrentWeapon();
    // Both flags are read before the hiding below, or OnDisable would bring back the hidden state.
    // A missing model or weapon counts as visible.
    savedModelVisible = model == nullptr || model->get_Visible();
    savedWeaponVisible = weapon == nullptr || weapon->get_Visible();
    if (shooter != nullptr) shooter->SetModelVisible(false);
}

void BulletCamera::OnDisable() {
    // Each flag goes back to what it was: the shooter's setter would give both one value.
    PlayerShooter* shooter = Shooter();
    if (shooter == nullptr) return;
    if (WeaponModel* model = shooter->get_WeaponModel()) model->SetVisible(savedModelVisible);
    if (RangedWeapon* weapon = shooter->get_CurrentWeapon()) weapon->SetVisible(savedWeaponVisible);
}

void BulletCamera::OnDestroy() { End(); }

void BulletCamera::Preload() {
    // The overlay gets a hidden instance ready for Begin; for the arrival effect just the prefab
    // is loaded and the result dropped.
    PreloadOverlay();
    (void)ContentLoader::LoadGameObject(kArrivalEffectPath, kContentFlag);
}

void BulletCamera::PreloadOverlay() {
    // An overlay that exists is kept, so repeated preloading does not make a second one.
    if (OverlayObject().get() != nullptr) return;
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    if (settings == nullptr || !settings->get_BulletCameraOverlay()) return;
    engine::GameObject* prefab = ContentLoader::LoadGameObject(kOverlayPath, kContentFlag);
    if (prefab == nullptr) {
        engine::Debug::LogError(std::string("Bullet camera: no overlay prefab at Resources path '") + kOverlayPath + "'.");
        return;
    }
    auto* overlay = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (overlay == nullptr) return;
    // Stays inactive until ShowOverlay, so it does not cover the view before a shot.
    overlay->SetActive(false);
    OverlayObject() = overlay;
}

void BulletCamera::ShowOverlay() {
    if (engine::GameObject* overlay = OverlayObject().get()) overlay->SetActive(true);
}

void BulletCamera::DestroyOverlay() {
    if (engine::GameObject* overlay = OverlayObject().get()) engine::Object::Destroy(overlay);
    OverlayObject() = nullptr;
}

engine::GameObject* BulletCamera::get_Overlay() { return OverlayObject().get(); }

void BulletCamera::SetRenderOnTop(engine::GameObject* object) {
    if (object == nullptr) return;
    // Inactive children are included, so parts switched on later draw in the same queue.
    for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true))
        for (engine::Material* material : renderer->get_materials())
            if (material != nullptr) material->set_renderQueue(kOnTopRenderQueue);
}

}  // namespace game
