/*
 * Spawns a mission's actors in timed waves and sends each on a route. BuildEntries makes one
 * SpawnEntry for each usable slot, and Update drives them every frame. An entry swings between two
 * phases chosen by waveTimer: while it is positive PlanWave counts down and then draws the
 * batches, and once it has run out RunWave releases them actor by actor and sets the timer again.
 * Each actor comes from SpawnAt and is sent off through Flee. An entry without wave settings stays
 * idle.
 */
#include "actors/ActorPathPlanner.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorPath.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "debug/DebugOptionBool.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

constexpr float kFirstWaveMin = 0.2f;
constexpr float kFirstWaveMax = 0.5f;
constexpr float kPointRetry = 1.0f;
constexpr float kReleaseRetry = 0.2f;
constexpr float kSpacingMargin = 1.0f;

// Gives 0 without a session, which IsPlannerSlot handles like the other unlisted kinds.
int MissionKind() {
    const MissionSession* session =
        AppRoot::FindMissionSession();
    return session != nullptr ? session->get_MissionKind() : 0;
}

// Existence is checked before the instance is fetched, so an absent database gives null, like an
// empty id.
AnimalDefinition* Animal(std::string_view id) {
    return GameDatabase::get_Exists() && !id.empty() ? GameDatabase::get_Instance().GetAnimal(id) : nullptr;
}

// Slots are indexed from 0 but reported from 1: index 0 reads as slot 1 in the messages.
std::string SlotNumber(const ObjectiveSlot& slot) { return std::to_string(slot.index + 1); }

// The list must not be empty, since even index 0 would then be out of bounds; callers check this
// first.
template <class T>
T& RandomElement(std::vector<T>& items) {
    return items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

}  // namespace

// The initializer runs for its side effects during static initialization; the value true carries
// no information.
const bool ActorPathPlanner::registered = [] {
    engine::TypeRegistry::Register<ActorPathPlanner, engine::MonoBehaviour>("ActorPathPlanner");
    (void)PlacementDebug();  // on the debug page from the start
    return true;
}();

DebugOptionBool& ActorPathPlanner::PlacementDebug() {
    // Built on the first call, so the static initializer above can use it without depending on
    // initialization order.
    static DebugOptionBool option(kPlacementDebugName, false);
    return option;
}

// The listed kinds take every role except 1; all others take role 2 alone.
bool ActorPathPlanner::IsPlannerSlot(int missionKind, const ObjectiveSlot& slot) {
    switch (missionKind) {
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
            return slot.role != 1;
        default:
            return slot.role == 2;
    }
}

// Starts over on each call. Slots with missing data are reported and skipped, so one bad slot does
// not stop the rest, while slots with the rider prefix are passed over silently.
void ActorPathPlanner::BuildEntries(const SlotList& slots) {
    entries.clear();
    missionSlots = slots;
    const int kind = MissionKind();
    for (const std::shared_ptr<ObjectiveSlot>& slot : slots) {
        if (slot == nullptr || !IsPlannerSlot(kind, *slot)) continue;
        const AnimalDefinition* animal = Animal(slot->animalId);
        if (animal == nullptr) {
            ReportLevelError("The path planner has no animal record named " + slot->animalId);
            continue;
        }
        if (slot->placementName.empty()) {
            ReportLevelError("Mission " + MissionIdText() + ", slot " + SlotNumber(*slot) +
                             ": no start placement is named");
            continue;
        }
        if (slot->HasRiderPrefix()) continue;
        // Init looks up end points only for kinds below 4, so slots of kind 4 or 5 need not name
        // one.
        if (slot->endPointName.empty() && !MissionSession::IsAnimalKind4Or5(animal)) {
            ReportLevelError("Mission " + MissionIdText() + ", slot " + SlotNumber(*slot) +
                             ": no end point is named");
            continue;
        }
        auto entry = std::make_unique<SpawnEntry>();
        // Init also places the initial actors, so they can exist before the first Update.
        entry->Init(slot);
        entries.push_back(std::move(entry));
    }
    // With no entries there is nothing to drive, so the component switches itself off.
    if (entries.empty()) set_enabled(false);
}

void ActorPathPlanner::Update() {
    for (const std::unique_ptr<SpawnEntry>& entry : entries)
        if (entry != nullptr) entry->Update();
}

const AnimalDefinition* ActorPathPlanner::SpawnEntry::SlotAnimal() const {
    return slot != nullptr ? Animal(slot->animalId) : nullptr;
}

// Missing settings or a missing animal are reported but do not stop the setup. Without wave
// settings, Update and PlaceInitialActors both return at once.
void ActorPathPlanner::SpawnEntry::Init(std::shared_ptr<ObjectiveSlot> slot_) {
    slot = std::move(slot_);
    if (slot == nullptr) return;
    const std::string prefix = "Mission " + MissionIdText() + ", slot " + SlotNumber(*slot);
    if (slot->waveId.empty()) {
        ReportLevelError(prefix + ": no wave settings are named");
    } else {
        waveSettings = ActorRecords::GetSpawnWave(slot->waveId);
        if (waveSettings == nullptr) ReportLevelError(prefix + ": no wave settings '" + slot->waveId + "'");
    }
    const AnimalDefinition* animal = SlotAnimal();
    // Stays empty for kinds other than 4 and 5, so their lookups are made without a group name.
    std::string group;
    if (animal == nullptr)
        ReportLevelError(prefix + ": no animal record named " + slot->animalId);
    else if (animal->get_Kind() == 5)
        group = kVehiclePathGroupName;
    else if (animal->get_Kind() == 4)
        group = kQueuePathGroupName;
    startPoints = FindLevelObject(slot->placementName, group);
    waypointGroups = FindLevelObjectGroups(slot->waypointNames, group);
    // For kinds 4 and 5 endPoints stays unset. They therefore get no initial actors, and
    // SendOnRoute gives them neither a target nor a route.
    if (animal == nullptr || animal->get_IsKindBelow4()) endPoints = FindLevelObject(slot->endPointName, group);
    // Starts above zero so that the first wave passes through PlanWave, which makes the batches
    // RunWave needs.
    waveTimer = engine::Random::Range(kFirstWaveMin, kFirstWaveMax);
    // Comes last because it reads the wave settings and all three point lookups above.
    PlaceInitialActors();
}

void ActorPathPlanner::SpawnEntry::Update() {
    if (waveSettings == nullptr) return;
    const auto destroyed = std::find_if(actors.begin(), actors.end(),
                                        [](const engine::Ref<AnimalActor>& actor) { return actor.get() == nullptr; });
    // Removes one destroyed actor per call; if several vanish together, the rest go on the
    // following frames.
    if (destroyed != actors.end()) actors.erase(destroyed);
    DespawnPastEdge();
    if (waveTimer > 0.0f)
        PlanWave();
    else
        RunWave();
}

void ActorPathPlanner::SpawnEntry::PlanWave() {
    // A maxWaves below 1 means no limit. Once the limit is reached the timer is left positive, so
    // RunWave is not entered again.
    if (waveSettings->maxWaves >= 1 && waveCount >= waveSettings->maxWaves) return;
    waveTimer -= engine::Time::get_deltaTime();
    if (waveTimer > 0.0f) return;
    // The integer Range leaves out its upper bound; the added 1 makes batchesMax itself possible.
    const int batchCount = engine::Random::Range(waveSettings->batchesMin, waveSettings->batchesMax + 1);
    const int budget = GetActorLimit(slot.get());
    const auto points = PickSpawnPoints(batchCount);
    if (!points.has_value() || points->empty()) {
        // A positive timer keeps the entry in the planning phase, so the draw is tried again after
        // a second.
        waveTimer = kPointRetry;
        return;
    }
    waveSpawned = 0;
    std::vector<SpawnBatch> made;
    for (engine::GameObject* point : *points) {
        SpawnBatch& batch = made.emplace_back();
        batch.point = point;
        int k = engine::Random::Range(waveSettings->batchSizeMin, waveSettings->batchSizeMax);
        // Cuts the batch to what is left of the budget. With a budget of 5 and draws of 3, the
        // first batch gets 3, the second 2, and the loop ends there even if more points were
        // picked.
        if (waveSpawned + k > budget) k = budget - waveSpawned;
        batch.count = k;
        waveSpawned += k;
        if (waveSpawned >= budget) break;
    }
    batches = std::move(made);
}

void ActorPathPlanner::SpawnEntry::RunWave() {
    if (!batches.has_value()) return;
    bool pending = false;
    const ShooterRig* rig = ShooterRig::get_Instance();
    for (SpawnBatch& batch : *batches) {
        if (batch.spawned >= batch.count) continue;
        // Set before the timer check, so waiting batches keep the wave open. The frame that spawns
        // the last actor still counts as pending, and the wave closes on the next call.
        pending = true;
        batch.timer -= engine::Time::get_deltaTime();
        if (batch.timer > 0.0f) continue;
        std::optional<SpawnPose> pose;
        // With a shooting stand the actor appears at the computed edge pose instead of at the
        // batch's point. Otherwise the point must still exist, or there is no pose.
        if (rig != nullptr && rig->get_ShootingStand() != nullptr) {
            pose = ComputeEdgePose();
        } else if (engine::GameObject* point = batch.point.get()) {
            const engine::Transform* transform = point->get_transform();
            pose.emplace(transform->get_position(), transform->get_rotation(), 0.0f);
        }
        AnimalActor* actor = pose.has_value() && !IsBlockedBySpacing(*pose) ? SpawnAt(*pose) : nullptr;
        if (actor == nullptr) {
            // The spawned count is not raised, so an actor without a pose, held up by spacing or
            // not created is delayed by 0.2 seconds rather than lost.
            batch.timer = kReleaseRetry;
            continue;
        }
        actors.emplace_back(actor);
        SendOnRoute(*actor, batch);
        batch.spawned += 1;
        if (batch.spawned < batch.count)
            batch.timer = engine::Random::Range(waveSettings->spawnIntervalMin, waveSettings->spawnIntervalMax);
    }
    if (pending) return;
    // A positive interval hands control back to PlanWave on the next Update.
    waveTimer = engine::Random::Range(waveSettings->waveIntervalMin, waveSettings->waveIntervalMax);
    waveCount += 1;
    // The finished wave is counted once, also when the next wave is due at once.
    batches.reset();
}

// Applies to kinds 4 and up, and only against living actors of the same kind, including those of
// other entries.
bool ActorPathPlanner::SpawnEntry::IsBlockedBySpacing(const SpawnPose& pose) const {
    const AnimalDefinition* animal = SlotAnimal();
    if (animal == nullptr || animal->get_Kind() < 4) return false;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* other = ref.get();
        if (other == nullptr || other->get_IsDead() || other->get_Definition() == nullptr ||
            other->get_Definition()->get_Kind() != animal->get_Kind())
            continue;
        const engine::Vector3 p = other->get_Position();
        const float dx = p.x - pose.position.x;
        const float dz = p.z - pose.position.z;
        // Measured on the ground plane with the other actor's size: at a body size of 1.5 the spot
        // is blocked within 2 * 1.5 + 1 = 4 units.
        if (std::sqrt(dx * dx + dz * dz) < 2.0f * other->get_ScaledBodySize() + kSpacingMargin) return true;
    }
    return false;
}

// Waypoint groups take precedence; a random side detour is tried only when there are none, so
// actors sharing a start and an end can still take different ways.
void ActorPathPlanner::SpawnEntry::SendOnRoute(AnimalActor& actor, const SpawnBatch& batch) {
    engine::GameObject* end = nullptr;
    std::optional<std::vector<engine::Vector3>> route;
    if (endPoints.has_value() && !endPoints->empty()) {
        end = RandomElement(*endPoints);
        if (waypointGroups.has_value() && !waypointGroups->empty()) {
            route = BuildRoute(waypointGroups, actor.get_ScaledBodySize());
        } else if (batch.point.get() != nullptr && end != nullptr) {
            if (const auto detour = FindSideDetour(batch.point->get_transform()->get_position(),
                                                   end->get_transform()->get_position()))
                route = std::vector<engine::Vector3>{*detour};
        }
    }
    // An empty any means that no route was made, as when there is no end point or the detour
    // search found no complete path.
    AnimalActor::Flee(actor, end != nullptr ? end->get_transform() : nullptr,
                      route.has_value() ? std::any(*route) : std::any());
}

// Draws without putting back, on a copy, so no list entry is used twice in a wave and startPoints
// stays whole. Asking for 4 out of 3 candidates gives 3.
std::optional<std::vector<engine::GameObject*>> ActorPathPlanner::SpawnEntry::PickSpawnPoints(int count) const {
    std::vector<engine::GameObject*> candidates;
    if (startPoints.has_value() && !startPoints->empty()) {
        // These kinds use just the first start point, so their waves have a single batch at most.
        if (MissionSession::IsSlotKind4Or5(slot.get()))
            candidates.push_back(startPoints->front());
        else
            candidates = *startPoints;
    }
    std::vector<engine::GameObject*> result;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        result.push_back(candidates[index]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (result.empty()) {
        ReportLevelError("A wave of the path planner found no spawn point");
        return std::nullopt;
    }
    return result;
}

// Spreads the initial actors along one path, as if they were already under way. Each group's first
// point is used instead of a random one, because all actors are measured against the same path.
void ActorPathPlanner::SpawnEntry::PlaceInitialActors() {
    if (waveSettings == nullptr || waveSettings->initialCount < 1 || !startPoints.has_value() ||
        startPoints->empty() || !endPoints.has_value() || endPoints->empty())
        return;
    engine::GameObject* start = RandomElement(*startPoints);
    engine::GameObject* end = RandomElement(*endPoints);
    if (start == nullptr || end == nullptr) return;
    std::optional<std::vector<engine::Vector3>> waypoints;
    if (waypointGroups.has_value()) {
        waypoints.emplace();
        for (const PointList& group : *waypointGroups)
            if (!group.empty() && group.front() != nullptr)
                waypoints->push_back(group.front()->get_transform()->get_position());
    }
    ActorPath path;
    if (!path.Compute(start->get_transform()->get_position(), end->get_transform()->get_position(),
                      waypoints.has_value() ? &*waypoints : nullptr, engine::NavMesh::AllAreas))
        return;
    for (int i = 0; i < waveSettings->initialCount; ++i) {
        // Keeps clear of both ends: on a path of length 40 the actors stand between 10 and 30.
        const float d = engine::Random::Range(0.25f * path.get_Length(), 0.75f * path.get_Length());
        const std::optional<Pose> pose = path.GetPoseAt(d);
        if (!pose.has_value()) return;  // a path of length 0 has no place for anyone
        AnimalActor* actor = SpawnAt(SpawnPose(*pose));
        // A failed spawn is not repeated, so fewer actors than initialCount may appear.
        if (actor == nullptr) continue;
        actors.emplace_back(actor);
        std::vector<engine::Vector3> route;
        if (const auto& distances = path.get_WaypointDistances(); distances.has_value() && waypoints.has_value())
            for (std::size_t w = 0; w < distances->size() && w < waypoints->size(); ++w)
                if ((*distances)[w] > d) route.push_back((*waypoints)[w]);
        AnimalActor::Flee(*actor, end->get_transform(), std::any(route));
    }
}

}  // namespace game
