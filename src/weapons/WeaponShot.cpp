/*
 * Carries one trigger pull from the checks on gun and shooter through to hits, statistics and
 * notifications. FireShot spends a round, gets one direction per pellet from GetShotDirections,
 * casts the rays and gathers the hits in a ShotContext. Once the pellets are done, the actors hit
 * are evaluated in the order OrderShotActors gives. The records are then applied at once, or left
 * to the kill camera when it takes the shot. Sounds, events and profile counts follow in both
 * cases.
 */
#include <algorithm>
#include <cmath>

#include "actors/ActorHitRecord.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "actors/ShotContext.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "core/AnimationClipBuilder.h"
#include "core/StateNameValueArgs.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "profile/PlayerProfile.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/ConsumableKinds.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ShotSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "missions/TargetActivationDirector.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShotTracer.h"
#include "weapons/ShooterRig.h"
#include "weapons/ShotRaycaster.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"

namespace game {

namespace {

// Replaces the weapon's damage, already split among its pellets, when the shoot-every-target mode
// is on.
constexpr float kShootEveryTargetDamage = 999999.0f;
constexpr const char* kBonusSoundEvent = "DamageBonusShot";
constexpr const char* kBonusSoundTheme = "Sounds.Weapons";
constexpr const char* kShotValueName = ActorState::kShotValueName;
// Used for the falloff when the database gives no shooting settings.
constexpr float kDefaultMinimumFraction = 0.1f;

// One pellet of a shot: where its ray started and where its first result hit.
struct PelletShot {
    engine::Vector3 start;
    engine::Vector3 direction;
    Weapon::ShotSettings settings;
    std::optional<engine::RaycastHit> firstHit;
};

// A visible bullet: a free copy of the gun's projectile model flying to the
// pellet's first hit, or one second of flight along its ray.
void LaunchTracer(RangedWeapon& gun, const PelletShot& pellet) {
    engine::GameObject* bullet = gun.DetachProjectileModel();
    if (bullet == nullptr) return;
    auto* tracer = bullet->AddComponent<ShotTracer>();
    // A speed of zero or less in the definition falls back to the tracer's default, which also
    // sets how far a pellet without a hit flies.
    const float speed =
        pellet.settings.projectileSpeed > 0.0f ? pellet.settings.projectileSpeed : ShotTracer::get_DefaultSpeed();
    const engine::Vector3 end = pellet.firstHit ? pellet.firstHit->get_point() : pellet.start + pellet.direction * speed;
    tracer->Launch(speed, ShotTracer::get_DefaultLifetime(), end);
}

// The same bit is passed to HasAbilities by FireShot. A null result, as when there is no database,
// leaves the damage unchanged and, for bit 2, the bonus sound silent.
const ConsumableData* Consumable(std::int32_t bit) {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetConsumable(bit) : nullptr;
}

const ShotSettings* WeaponSettings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_ShootingSettings() : nullptr;
}

// Takes a fresh snapshot of raw pointers, so a list must not be kept across TakeHit, which may
// destroy actors. The order is that of get_Instances, which lets FireShot and GetShotDirections
// match pellets to actors by index.
std::vector<AnimalActor*> LiveActors() {
    std::vector<AnimalActor*> live;
    for (const auto& actor : AnimalActor::get_Instances())
        if (actor.get() != nullptr && !actor->get_IsDead()) live.push_back(actor.get());
    return live;
}

// The damage factor of a damage-bonus consumable; 1 for any other record.
float DamageFactor(const ConsumableData* consumable) {
    if (const auto* first = dynamic_cast<const ShotFactorConsumable*>(consumable)) return first->get_ShotFactor();
    if (const auto* second = dynamic_cast<const SecondShotFactorConsumable*>(consumable)) return second->get_ShotFactor();
    return 1.0f;
}

// The running mission's statistics take the shot's records: the actor, the
// damage dealt, the zone as the hit kind, the kill and an outright kill.
void RecordShotStats(const ShotContext& context, std::int32_t weaponClass, bool scoped, bool focus) {
    MissionSession* session = AppRoot::FindMissionSession();
    MissionStats* stats = session != nullptr ? session->get_Stats() : nullptr;
    if (stats == nullptr) return;
    // Holds one entry per record, not per actor: an actor with three records in the context
    // appears three times.
    std::vector<MissionStats::ShotHit> hits;
    hits.reserve(context.hits.size());
    for (const auto& record : context.hits)
        hits.push_back({record->actor, record->damageDealt, record->info.killCode, record->killed,
                        record->killsOutright});
    stats->RecordShot(hits, weaponClass, scoped, focus);
}

bool KillCameraBlocked() {
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    // Without a session or its progress nothing is forbidden, so the kill camera is not blocked.
    return progress != nullptr && progress->forbiddenKill;
}

// Logs the reason and returns false, so a caller can leave with "return Refuse(...)". It is meant
// for a broken setup; an empty magazine or an unsuitable state ends FireShot without a log entry.
bool Refuse(const char* why) {
    engine::Debug::LogError(std::string("The shot is refused: ") + why + ".");
    return false;
}

}  // namespace

std::vector<AnimalActor*> WeaponController::OrderShotActors(const ShotContext& shot) {
    // Lists each actor once, in the order of its first record. With P a protected actor, hits on
    // A, B, A, P and C give A, B, P, C, and the swap below makes that P, B, A, C.
    std::vector<AnimalActor*> actors;
    for (const auto& record : shot.hits)
        if (AnimalActor* actor = record->actor;
            actor != nullptr && std::find(actors.begin(), actors.end(), actor) == actors.end())
            actors.push_back(actor);
    // One swap only: a second protected actor keeps its place. Moving every
    // protected actor forward in turn, as the hit evaluation's description of
    // this order has it, is not done; the order is the shot routine's.
    for (std::size_t i = 1; i < actors.size(); ++i)
        if (actors[i]->get_IsDefinitionKind3()) {
            std::swap(actors[0], actors[i]);
            break;
        }
    return actors;
}

bool WeaponController::FireShot() {
    // The flag swallows a single call: it is cleared here, before anything is notified or spent,
    // and the next call fires normally.
    if (skipNextShot) {
        skipNextShot = false;
        return false;
    }
    if (TargetActivationDirector* tracker = TargetActivationDirector::get_Instance()) tracker->OnShotFired();
    ShooterRig* rig = ShooterRig::get_Instance();
    // Read before StopFocus ends the focus, because the statistics and the profile further down
    // need the state in which the shot was fired.
    const bool focus = rig != nullptr && rig->get_IsFocusActive();
    PlayerShooter* shooter = GetShooter();
    AimController* aim = GetAimController();
    if (shooter != nullptr) shooter->set_LastShotInFocus(focus);
    if (rig != nullptr) rig->StopFocus(false);

    const int state = get_CurrentState();
    if (state != 2 && state != 3) return false;
    RangedWeapon* gun = get_Weapon();
    if (gun == nullptr || gun->get_Definition() == nullptr) return Refuse("the controller has no weapon");
    WeaponMagazine* magazine = gun->get_Magazine();
    if (magazine == nullptr) return Refuse("the weapon has no magazine");
    if (shooter == nullptr || aim == nullptr) return Refuse("the weapon has no shooter with an aim controller");
    // Having no rig at all is accepted: the shot then spends its round and sends its events but
    // casts no rays. A rig that is registered but null is refused.
    if (ShooterRig::get_Exists() && rig == nullptr) return Refuse("the rig is registered but gone");
    if (magazine->get_IsEmpty() || shooter->get_HoldByActor()) return false;

    // The checks are over: from here on the round is spent and the method returns true, whether or
    // not anything is hit.
    SendStateEvent(3);
    // Taken before UseShot, because the value sent to the actors and handlers below depends on the
    // count before this shot.
    const int shotsLeftBefore = magazine->get_ShotsLeft();
    magazine->UseShot();

    const WeaponDefinition& definition = *gun->get_Definition();
    ShotContext context;
    int pellets = definition.get_PelletCount();
    float damage = definition.get_Damage();
    // The definition's damage is for the whole shot: 80 with 8 pellets gives 10 per pellet. A
    // count of 0 or 1 keeps it undivided.
    if (pellets >= 2) damage /= static_cast<float>(pellets);
    const std::vector<AnimalActor*> live = LiveActors();
    if (get_ShootEveryTarget()) {
        // One pellet per live actor, which GetShotDirections then aims by index. With no live
        // actors the count is 0, so no ray is cast and no bonus sound plays.
        pellets = static_cast<int>(live.size());
        damage = kShootEveryTargetDamage;
    }
    const ConsumableData* bonus2 = aim->HasAbilities(2) ? Consumable(2) : nullptr;
    const ConsumableData* bonus4 = aim->HasAbilities(4) ? Consumable(4) : nullptr;
    const ShotSettings* weaponSettings = WeaponSettings();
    std::vector<PelletShot> pelletShots;
    // The guard stops a negative count from turning into a huge unsigned size.
    pelletShots.reserve(static_cast<std::size_t>(std::max(pellets, 0)));
    bool anyHit = false;
    bool deferred = false;
    std::vector<engine::RaycastHit> surfaceHits;

    if (rig != nullptr) {
        AnimalActor::SetAllTriggerSpheresEnabled(true);
        const engine::Vector3 origin = rig->get_transform()->get_position();
        const std::vector<engine::Vector3> directions = GetShotDirections(pellets);
        for (int i = 0; i < pellets; ++i) {
            const engine::Vector3 dir = directions[static_cast<std::size_t>(i)];
            // The ray begins one unit behind the rig on its own line and still passes through the
            // rig's position: origin (0, 0, 0) with direction (0, 0, 1) starts at (0, 0, -1).
            // Lengths taken from start are therefore one unit longer than from the rig.
            const engine::Vector3 start = origin - dir * 1.0f;
            Weapon::ShotSettings settings;
            settings.mode = 1;
            settings.damage = damage;
            settings.falloffStart = definition.get_FalloffStart();
            settings.falloffEnd = definition.get_FalloffEnd();
            settings.projectileSpeed = definition.get_TracerSpeed();
            settings.minimumFraction =
                weaponSettings != nullptr ? weaponSettings->get_FalloffFactor() : kDefaultMinimumFraction;
            std::vector<Weapon::ShotTarget> results;
            ShotRaycaster::RaycastTargets(&settings, results, start, dir);
            for (const Weapon::ShotTarget& result : results) {
                if (!result.hit) continue;
                AnimalActor* actor = result.actor.get();
                // An actor's result must also be valid to count. A result without an actor is a
                // surface hit, kept for the broadcast after the records are applied.
                if (actor != nullptr && !result.valid) continue;
                if (actor == nullptr) {
                    if (result.candidate.hit) surfaceHits.push_back(*result.candidate.hit);
                    continue;
                }
                float dealt = result.damage;
                if (actor->get_Definition() != nullptr && weaponSettings != nullptr)
                    dealt = weaponSettings->ApplyClassFactor(dealt, actor->get_Level(), definition.get_RangeMin());
                // The factors multiply, and the aim factor belongs to bonus 2 alone: 50 damage
                // with factor 1.5 and aim factor 0.8 becomes 60, and a bonus 4 factor of 2 then
                // makes it 120.
                if (bonus2 != nullptr) dealt *= DamageFactor(bonus2) * aim->get_AimFactor();
                if (bonus4 != nullptr) dealt *= DamageFactor(bonus4);
                // Adds to the context that the later steps read; the damage itself is applied by
                // TakeHit further down.
                actor->EvaluateRayHit(result, &definition, context, dealt);
                anyHit = true;
            }
            PelletShot pellet{start, dir, settings, std::nullopt};
            // Takes the first result even if the loop above skipped it, so a tracer can end on
            // something that took no damage.
            if (!results.empty() && results.front().candidate.hit) pellet.firstHit = results.front().candidate.hit;
            pelletShots.push_back(std::move(pellet));
        }

        // Runs after the last pellet, so that each actor is evaluated once with the hits of the
        // whole shot in the context.
        for (AnimalActor* actor : OrderShotActors(context)) AnimalActor::EvaluateShot(*actor, context);

        // A shot that completes the mission shows its kill on the kill camera,
        // which applies the records when its bullet arrives.
        // A forbidden kill made in this shot (a blast can reach a protected
        // actor after the kill that completes the mission) blocks the kill
        // camera: the mission is lost, not shown.
        if (context.completesMission && context.lastKillingHit != nullptr) {
            AnimalActor* target = context.lastKillingHit->actor;
            if (!KillCameraBlocked())
                deferred = rig->StartKillCamera(target != nullptr ? target->get_gameObject() : nullptr, &context,
                                                context.lastKillingHit.get());
            if (!deferred) context.completesMission = false;
            // The focus as it was when the shot began: the shot itself has stopped it.
            if (focus)
                if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_FiredDuringFocus(true);
        }

        // Comes before TakeHit, while the actor pointers in the records still hold, and covers
        // shots handed to the kill camera as well.
        RecordShotStats(context, definition.get_Class(), aim->IsScoped(), focus);

        // When the kill camera has taken the shot, the records, the tracers and the surface
        // broadcasts are all skipped here; otherwise they happen now.
        if (!deferred) {
            // Each record with a handle of its actor: applying one may destroy another's actor.
            std::vector<std::pair<engine::Ref<AnimalActor>, std::shared_ptr<ActorHitRecord>>> records;
            for (const auto& record : context.hits) records.emplace_back(record->actor, record);
            for (const auto& [actor, record] : records)
                if (actor.get() != nullptr) actor->TakeHit(record);
            for (const PelletShot& pellet : pelletShots) LaunchTracer(*gun, pellet);
            if (EventScheduler* scheduler = EventScheduler::get_Instance())
                for (const engine::RaycastHit& hit : surfaceHits) scheduler->BroadcastShotFired(hit);
        }
    }

    // Played once per shot, not per pellet, and also when nothing was hit.
    if (pellets >= 1 && bonus2 != nullptr)
        if (auto* builder = gun->get_gameObject()->GetComponentInChildren<AnimationClipBuilder>(true))
            builder->PlaySound(kBonusSoundEvent, kBonusSoundTheme);

    // The condition groups as (count above 0, or ability 64), so either one is enough for a value
    // of 1.
    const float value = shotsLeftBefore > 0 || aim->HasAbilities(64) ? 1.0f : 0.0f;
    gun->set_AlternateValue(value);
    // The list is built again because TakeHit may have killed or destroyed actors from the earlier
    // one.
    for (AnimalActor* actor : LiveActors()) actor->SendEvent(0, {std::any(StateNameValueArgs(kShotValueName, value))});
    // A weapon carries no shot factor of its own: 1 costs the mission clock nothing.
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastWeaponFired(gun, 1.0f);
    // Iterates over a copy, so a handler that adds or removes handlers does not invalidate the
    // loop.
    const auto handlers = shotFired;
    for (const auto& [id, handler] : handlers) handler(value);

    if (PlayerProfile* profile = PlayerProfile::get_Instance()) {
        if (shooter->get_IsFirstSlot()) {
            // Counts trigger pulls, not pellets: 8 pellets with 3 on actors add one shot and one
            // hit. Surface hits do not set anyHit.
            profile->set_ShotsFirstSlot(profile->get_ShotsFirstSlot() + 1);
            if (anyHit) profile->set_HitsFirstSlot(profile->get_HitsFirstSlot() + 1);
        } else {
            profile->set_ShotsOtherSlots(profile->get_ShotsOtherSlots() + 1);
            if (anyHit) profile->set_HitsOtherSlots(profile->get_HitsOtherSlots() + 1);
        }
    }
    // A shot on the kill camera ends when its bullet arrives.
    if (TargetActivationDirector* tracker = TargetActivationDirector::get_Instance(); tracker != nullptr && !deferred)
        tracker->EndShot();
    // The shot is over: the mission hears of it with the fired weapon.
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastShotResolved(std::any(gun));
    return true;
}

std::vector<engine::Vector3> WeaponController::GetShotDirections(int count) const {
    // The result has exactly count entries, so FireShot can index it by pellet; a negative count
    // gives an empty list. Without a rig the entries stay default-constructed.
    std::vector<engine::Vector3> directions(static_cast<std::size_t>(std::max(count, 0)));
    const ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return directions;
    const engine::Vector3 origin = rig->get_transform()->get_position();
    const engine::Camera* camera = rig->get_Camera();
    RangedWeapon* gun = get_Weapon();
    // Filled just in the shoot-every-target mode; otherwise it is empty and the aiming step at the
    // end of the loop is skipped.
    const std::vector<AnimalActor*> live = get_ShootEveryTarget() ? LiveActors() : std::vector<AnimalActor*>();
    for (int i = 0; i < count; ++i) {
        engine::Vector3 d = rig->get_transform()->get_forward();
        // Asked for each pellet, which then draws its own random offset. No provider, or a radius
        // of 0, leaves the pellet on the rig's forward axis.
        const float r = spreadProvider ? spreadProvider(gun) : 0.0f;
        if (r > 0.0f && camera != nullptr) {
            // Radius and angle are drawn evenly, which packs pellets towards the centre: about
            // half fall within r / 2, a quarter of the circle's area. With a = 10 and an angle of
            // 90 degrees, the point lies 10 above the aim point.
            const float a = engine::Random::Range(0.0f, r);
            const float theta = static_cast<float>(engine::Random::Range(0, 360)) * 0.017453292f;
            const engine::Vector3 centre = ShooterRig::GetScreenAimPoint();
            const engine::Vector3 point(centre.x + a * std::cos(theta), centre.y + a * std::sin(theta),
                                        camera->get_nearClipPlane());
            // The screen point is placed at the near clip plane's depth, and the direction runs
            // from the rig's position through it, normalized like the aimed directions below.
            d = (camera->ScreenToWorldPoint(point) - origin).get_normalized();
        }
        // Pellet i is aimed at live actor i, overriding any spread. An actor of definition kind 3
        // still uses up its pellet, but that pellet keeps the direction worked out above, as does
        // one whose actor has neither an aim child nor a trigger collider.
        if (i < static_cast<int>(live.size())) {
            const AnimalActor* actor = live[static_cast<std::size_t>(i)];
            if (actor != nullptr && !actor->get_IsDefinitionKind3()) {
                if (const engine::Transform* aimChild = actor->get_AimChild())
                    d = (aimChild->get_position() - origin).get_normalized();
                else if (const engine::SphereCollider* trigger = actor->get_TriggerCollider())
                    d = (trigger->get_bounds().get_center() - origin).get_normalized();
            }
        }
        directions[static_cast<std::size_t>(i)] = d;
    }
    return directions;
}

}  // namespace game
