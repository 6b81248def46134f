/*
 * Decides whether the scene has room for one more actor, then reuses or creates one and puts it on
 * its pose. An entry's SpawnAt asks SpawnActor for the actor; SpawnActor weighs the slot's limit
 * first and the scene-wide limit after it, and leaves the creation to MissionSession. A vehicle
 * placed this way pulls in its riders through SpawnRiders, which goes back to SpawnActor for each
 * of them. Counts are taken afresh from AnimalActor's instance list on each call, so no tally has
 * to be kept in step.
 */
#include <algorithm>

#include "actors/ActorKindComponents.h"
#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "actors/GroundProbe.h"
#include "app/AppRoot.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionSession.h"

namespace game {

namespace {

constexpr float kOldBodySeconds = 5.0f;
constexpr int kVehicleKind = 5;
constexpr int kUncountedKind = 6;
constexpr int kTimedPlacementMissionKind = 9;
constexpr int kLastSlotIndex = 4;

// An actor without a definition gets -1: CountActors still counts it, while the range test in
// SpawnRiders leaves it out.
int KindOf(const AnimalActor& actor) {
    return actor.get_Definition() != nullptr ? actor.get_Definition()->get_Kind() : -1;
}

// A missing renderer counts as unseen, so a dead actor without one can be recycled at once,
// however recent its death.
bool BodyVisible(const AnimalActor& actor) {
    const engine::SkinnedMeshRenderer* body = actor.get_BodyRenderer();
    return body != nullptr && body->get_isVisible();
}

// The last dead body no camera sees, else the earliest death seen for more than 5 s.
AnimalActor* RecyclingVictim() {
    AnimalActor* hidden = nullptr;
    AnimalActor* old = nullptr;
    const float now = engine::Time::get_time();
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        AnimalActor* actor = ref.get();
        if (actor == nullptr || !actor->get_IsDead()) continue;
        // With now at 20, visible deaths at 12 and 14 both lie before 15 and the one at 12 wins;
        // one at 16 is still too fresh.
        if (!BodyVisible(*actor))
            hidden = actor;
        else if (actor->get_DeathTime() < now - kOldBodySeconds &&
                 (old == nullptr || actor->get_DeathTime() < old->get_DeathTime()))
            old = actor;
    }
    return hidden != nullptr ? hidden : old;
}

}  // namespace

int ActorPathPlanner::GetActorLimit(const ObjectiveSlot* slot) {
    const int limit = GlobalSettings::GetCurrentOrDefaults().get_MaxActors();
    // A slot's count can only tighten the limit: with a maximum of 10, a count of 3 gives 3, while
    // 0 or 12 gives 10, as does a slot with a rider prefix.
    if (slot != nullptr && slot->count >= 1 && slot->count < limit && !slot->HasRiderPrefix()) return slot->count;
    return limit;
}

int ActorPathPlanner::CountActors(const ObjectiveSlot* slot) {
    int count = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (actor == nullptr || KindOf(*actor) == kUncountedKind) continue;
        if (slot == nullptr || actor->get_ObjectiveSlot() == slot) ++count;
    }
    return count;
}

AnimalActor* ActorPathPlanner::SpawnActor(const std::shared_ptr<ActorSpawnInfo>& info) {
    if (info == nullptr) return nullptr;
    const ObjectiveSlot* slot = info->get_Slot();
    int count = 0;
    AnimalActor* spare = nullptr;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        AnimalActor* actor = ref.get();
        if (actor == nullptr) continue;
        if (slot == nullptr) {
            ++count;
        } else if (actor->get_ObjectiveSlot() == slot) {
            // Only switched-on actors use up the slot's count; a switched-off one is held back as
            // the spare, which is preferred to both recycling and creating.
            if (actor->get_gameObject()->get_activeSelf())
                ++count;
            else
                spare = actor;
        }
    }
    const int limit = GetActorLimit(slot);
    bool freed = false;
    if (count >= limit && spare == nullptr) {
        if (AnimalActor* victim = RecyclingVictim()) {
            engine::Object::Destroy(victim->get_gameObject());
            freed = true;
        }
    }
    if (spare != nullptr) {
        spare->get_gameObject()->SetActive(true);
        return spare;
    }
    // count was taken before the body was destroyed, so the check below would still refuse; this
    // return has to come first. It also passes over the scene-wide limit, since one actor replaces
    // another.
    if (freed) return MissionSession::SpawnSlotActor(info);
    if (count >= limit) return nullptr;
    if (CountActors(nullptr) >= GlobalSettings::GetCurrentOrDefaults().get_MaxActors()) return nullptr;
    return MissionSession::SpawnSlotActor(info);
}

AnimalActor* ActorPathPlanner::SpawnEntry::SpawnAt(const SpawnPose& pose) {
    ActorPathPlanner* planner = ActorPathPlanner::get_Instance();
    if (planner == nullptr || slot == nullptr) return nullptr;
    AnimalActor* actor = planner->SpawnActor(std::make_shared<ActorSpawnInfo>(slot));
    if (actor == nullptr) return nullptr;
    const MissionSession* session =
        AppRoot::FindMissionSession();
    engine::Transform* transform = actor->get_transform();
    if (session != nullptr && session->get_MissionKind() == kTimedPlacementMissionKind) {
        transform->set_position(pose.position);
        transform->set_rotation(pose.rotation);
    } else {
        const GroundSample ground = GroundProbe::SampleGround(pose.position, 1.0f);
        // With no ground under the pose, the actor is warped to the pose's own position.
        actor->WarpTo(false, ground.collider != nullptr ? ground.point : pose.position);
        transform->set_rotation(pose.rotation);
        if (KindOf(*actor) == kVehicleKind) {
            if (ExplosiveActor* vehicle = actor->get_Explosive()) {
                vehicle->destroyAtPathEnd = true;
                SpawnRiders(vehicle);
                vehicle->pathStartDistance = pose.distance;
            }
        }
    }
    actor->set_SpawnedOnPath(true);
    return actor;
}

void ActorPathPlanner::SpawnRiders(ExplosiveActor* vehicle) {
    ActorPathPlanner* planner = ActorPathPlanner::get_Instance();
    if (vehicle == nullptr || planner == nullptr) return;
    const AnimalActor* vehicleActor = vehicle->get_gameObject()->GetComponent<AnimalActor>();
    if (vehicleActor == nullptr || vehicleActor->get_ObjectiveSlot() == nullptr) return;
    int alive = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (actor != nullptr && !actor->get_IsDead() && KindOf(*actor) >= 0 && KindOf(*actor) < 4) ++alive;
    }
    // One place is kept for a rider even in a full scene: a maximum of 10 with 12 alive gives 1.
    // SpawnActor still applies its own limits and may return null.
    int room = std::max(GlobalSettings::GetCurrentOrDefaults().get_MaxActors() - alive, 1);
    const int vehicleIndex = vehicleActor->get_ObjectiveSlot()->index;
    for (const std::shared_ptr<ObjectiveSlot>& slot : planner->missionSlots) {
        // Rider slots come after the vehicle's own and end at index 4: for a vehicle at 1, those
        // of the slots 2 to 4 that name 1 as their vehicle.
        if (slot == nullptr || slot->index <= vehicleIndex || slot->index > kLastSlotIndex ||
            slot->GetRiderVehicleIndex() != vehicleIndex)
            continue;
        for (int i = 0; i < slot->count; ++i) {
            AnimalActor* rider = planner->SpawnActor(std::make_shared<ActorSpawnInfo>(slot));
            if (rider == nullptr) continue;
            vehicle->AttachRider(rider);
            if (--room < 1) return;
        }
    }
}

}  // namespace game
