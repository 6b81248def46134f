/*
 * Finds the animal the player looks at through the scope and marks it as spotted once it has
 * stayed in view for the gun's detection time. Each update casts a ray along the rig's view, keeps
 * the living, spottable actors it meets, and merges them into the tracked list. An actor that
 * stays on the ray keeps its progress, and one that drops out loses it. Progress grows for all
 * tracked actors, but only the nearest one, the aimed actor, can be spotted.
 */
#include "weapons/AimTargetDetector.h"

#include <algorithm>
#include <any>
#include <string>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "engine/Collider.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "presentation/SoundEventQueue.h"
#include "screens/MissionHudController.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/LayerMaskUtil.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace game {
namespace {

const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

// Mission kinds whose targets are spotted without a voice line.
bool IsSilentKind(std::int32_t kind) { return (kind >= 7 && kind <= 10) || kind == 12; }

// Only a definition can rule out a living actor, so one without a definition can be detected.
bool CanBeDetected(const AnimalActor& actor) {
    if (actor.get_IsDead()) return false;
    const AnimalDefinition* definition = actor.get_Definition();
    return definition == nullptr || definition->get_CanBeSpotted();
}

}  // namespace

// Initialising this constant registers the type by name at static initialisation, before a lookup
// by that name can succeed.
const bool AimTargetDetector::registered = [] {
    engine::TypeRegistry::Register<AimTargetDetector, engine::MonoBehaviour>("AimTargetDetector");
    return true;
}();

void AimTargetDetector::RaycastUnderCrosshair() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    ShooterRig* rig = ShooterRig::get_Instance();
    if (shooter == nullptr || rig == nullptr || !shooter->get_IsLookingThroughScope() || rig->get_IsKillCameraActive()) {
        // Merging an empty list, rather than just returning, drops the aimed actor and all
        // progress, so spotting starts afresh when the player looks through the scope again.
        Merge({});
        return;
    }
    const engine::Transform* view = rig->get_transform();
    RaycastFrom(view->get_position(), view->get_forward());
}

void AimTargetDetector::RaycastFrom(const engine::Vector3& origin, const engine::Vector3& forward) {
    const engine::Ray ray(origin, forward);
    const int actorMask = static_cast<int>(LayerMaskUtil::MaskOf({kActorLayerA, kActorLayerB}));
    const int blockingMask = static_cast<int>(LayerMaskUtil::MaskOf({kBlockingLayerA, kBlockingLayerB}));
    std::vector<AimTargetEntry> hits;
    // An actor can turn up once for each of its colliders on the ray. The order of the hits does
    // not matter, because Merge picks the nearest by distance.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, kCastDistance, actorMask)) {
        const engine::Collider* collider = hit.get_collider();
        if (collider == nullptr) continue;
        AnimalActor* actor = collider->GetComponent<AnimalActor>();
        // The collider may sit on a child object, so its parents are searched as well.
        if (actor == nullptr) actor = collider->GetComponentInParent<AnimalActor>();
        if (actor == nullptr || !CanBeDetected(*actor)) continue;
        // An actor not yet spotted needs a clear line from the eye to its aim point. The cast is
        // as long as that line, so an obstacle behind the aim point does not count. A spotted
        // actor is still found behind cover.
        if (!actor->get_IsSpotted()) {
            const engine::Vector3 toAim = actor->get_AimPoint() - origin;
            if (engine::Physics::Raycast(origin, toAim, toAim.get_magnitude(), blockingMask)) continue;
        }
        AimTargetEntry entry;
        entry.actor = actor;
        bool anyHit = false;
        for (const engine::Ref<engine::Collider>& own : actor->get_Colliders()) {
            engine::Collider* part = own.get();
            if (part == nullptr) continue;
            const bool wasEnabled = part->get_enabled();
            // A part is switched on for the test so that disabled colliders can be hit too, and is
            // put back to its former state afterwards, hit or not.
            part->set_enabled(true);
            engine::RaycastHit partHit;
            if (part->Raycast(ray, partHit, kCastDistance)) {
                entry.distance = partHit.get_distance();
                anyHit = true;
            }
            part->set_enabled(wasEnabled);
        }
        // The actor already aimed at is kept even when none of its parts is hit, so a ray slipping
        // between them does not reset its progress. An actor that lists no colliders is accepted
        // on the first hit alone.
        if (actor->get_Colliders().empty() || anyHit || actor == aimedActor.get()) hits.push_back(std::move(entry));
    }
    Merge(std::move(hits));
}

void AimTargetDetector::Merge(std::vector<AimTargetEntry> hits) {
    const AimTargetEntry* best = nullptr;
    for (AimTargetEntry& entry : hits) {
        const auto previous = std::find_if(tracked.begin(), tracked.end(), [&](const AimTargetEntry& old) {
            return old.actor.get() == entry.actor.get();
        });
        // Progress follows the actor, not its place in the list. An actor not tracked before keeps
        // the entry's initial progress.
        if (previous != tracked.end()) entry.progress = previous->progress;
        if (best == nullptr || entry.distance < best->distance) best = &entry;
    }
    // The best entry points into the hits, so its actor and progress are copied out before the
    // list is moved into tracked. At equal distances the earlier hit wins.
    aimedActor = best != nullptr ? best->actor.get() : nullptr;
    aimedProgress = best != nullptr ? best->progress : 0.0f;
    tracked = std::move(hits);
}

int AimTargetDetector::CountUnspottedTargets() {
    int count = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (actor != nullptr && !actor->get_IsSpotted() && actor->get_IsMissionTarget()) ++count;
    }
    return count;
}

void AimTargetDetector::ResetProgress() {
    for (AimTargetEntry& entry : tracked) entry.progress = 0.0f;
}

void AimTargetDetector::Update() {
    if (TimeScaleController::get_Exists() && TimeScaleController::get_Instance()->get_IsPaused()) return;
    const MissionDefinition* mission = CurrentMission();
    if (mission != nullptr && mission->get_Kind() == kUndetectedMissionKind) return;
    // Taken before the cast replaces the aimed actor. The action below is thus sent once, when the
    // aim moves onto an unspotted actor, and not on each update it stays there.
    const AnimalActor* previous = aimedActor.get();
    RaycastUnderCrosshair();
    AnimalActor* aimed = aimedActor.get();
    if (aimed != nullptr && aimed != previous && !aimed->get_IsSpotted()) {
        if (MissionHudController* hud = MissionHudController::get_Instance())
            (void)VromiActionDispatch::SendAction(kTargetInViewAction, hud->get_gameObject(), std::any{});
    }
    // Without a gun (the menu after a mission) nothing times the spotting; a
    // mission without a definition spots on the gun's own time.
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    if (definition == nullptr) return;
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const std::string missionId = mission != nullptr ? mission->get_Id() : std::string();
    // Unscaled time keeps slow motion from lengthening the spotting.
    AdvanceSpotting(engine::Time::get_unscaledDeltaTime(), definition->GetDetectTime(missionId, settings));
}

void AimTargetDetector::AdvanceSpotting(float deltaSeconds, float spotTime) {
    bool aimedDone = false;
    // A spotting time of 0 spots at once; a negative one (bad data) counts as 0
    // rather than never letting the progress grow.
    for (AimTargetEntry& entry : tracked) {
        // With a spotting time of 0.5 s and updates of 0.02 s, each update adds 0.04, so about 25
        // updates fill the progress.
        entry.progress = spotTime > 0.0f ? engine::Mathf::Clamp01(entry.progress + deltaSeconds / spotTime) : 1.0f;
        // The null check keeps an entry whose actor is gone from matching an empty aimed actor, so
        // the dereference below has an actor to work on.
        if (entry.actor.get() != nullptr && entry.actor.get() == aimedActor.get() && entry.progress >= 1.0f)
            aimedDone = true;
    }
    if (!aimedDone) return;
    // While spotting is suppressed nothing is spotted or counted.
    AnimalActor* actor = aimedActor.get();
    if (!actor->get_IsSpotted() && !AnimalActor::spottingSuppressed) Spot(*actor);
    // Every entry starts again, those listed after the aimed one too.
    ResetProgress();
}

void AimTargetDetector::Spot(AnimalActor& actor) {
    const MissionDefinition* mission = CurrentMission();
    const bool target = actor.get_IsMissionTarget();
    // The actors keep no switch of their own that silences these lines; the
    // mission set-up silences them through voiceEnabled.
    if (voiceEnabled && mission != nullptr && !IsSilentKind(mission->get_Kind()) && target && AppRoot::get_Exists()) {
        // Counted before the actor is marked below, so it includes this one. A count of 1 means
        // this is the last target and picks the last-target line; 2 or more picks the ordinary
        // one.
        const int remaining = CountUnspottedTargets();
        if (SoundEventQueue* queue = AppRoot::get_Instance()->GetHelperComponent())
            queue->Enqueue(remaining < 2 ? kLastTargetVoice : kTargetSpottedVoice, true, std::string(), 0.0f);
    }
    // Marking and recording apply to actors that are not mission targets too; only the voice line
    // is kept for targets.
    actor.MarkSpotted(false);
    if (MissionSession* session = AppRoot::FindMissionSession())
        if (MissionStats* stats = session->get_Stats()) stats->RecordAim(&actor);
}

}  // namespace game
