#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ActorSpawnInfo.h"
#include "actors/SpawnPose.h"
#include "analytics/Pose.h"
#include "core/MonoSingleton.h"
#include "core/PlanarVector.h"
#include "engine/GameObject.h"
#include "engine/Plane.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class AnimalDefinition;
class DebugOptionBool;
class ExplosiveActor;
class ShooterRig;
struct SpawnWaveDefinition;

// The scene component that keeps animals coming during a mission: one spawn
// entry per objective slot it drives releases actors in timed waves of
// batches, sends each along a route from a start point to an end point, and
// removes those that walked out of view, within the per-slot and scene-wide
// actor limits. It also carries the static services that find the level's
// named places, place actors and report content faults.
class ActorPathPlanner : public MonoSingleton<ActorPathPlanner> {
public:
    using PointList = std::vector<engine::GameObject*>;
    using SlotList = std::vector<std::shared_ptr<ObjectiveSlot>>;

    // Fixed names of the level's places.
    static constexpr const char* kDefaultGroupName = "Points";
    static constexpr const char* kVehiclePathGroupName = "VehiclePaths";
    static constexpr const char* kQueuePathGroupName = "QueuePaths";
    static constexpr const char* kExitPrefix = "exit";
    static constexpr const char* kNoMissionText = "(no mission)";
    static constexpr const char* kPenAreaName = "Pen";
    static constexpr const char* kPlacementDebugName = "Path planner/Mark placement tries";

    // The scene-wide limit and the random placement's band and margins are
    // the game-wide settings' actor-flow values.

    // One spawn point of the wave in progress.
    struct SpawnBatch {
        engine::Ref<engine::GameObject> point;
        int count = 0;
        int spawned = 0;
        float timer = 0.0f;
    };

    // What the mission set-up asks of a pick.
    struct PlacementOptions {
        std::string groupName;
        bool useFirstPoint = false;
    };

    // The waves of one objective slot.
    class SpawnEntry {
    public:
        SpawnEntry() = default;

        void Init(std::shared_ptr<ObjectiveSlot> slot);
        void Update();
        [[nodiscard]] std::optional<std::vector<engine::GameObject*>> PickSpawnPoints(int count) const;
        // Scatters the wave settings' initial actors along the way they walk.
        void PlaceInitialActors();
        // A new actor of the slot on the pose, or null.
        AnimalActor* SpawnAt(const SpawnPose& pose);

        // crossing the view at a shooting stand
        float GetSide(const PointPathCurve*& curve);
        [[nodiscard]] std::optional<SpawnPose> ComputeEdgePose();
        [[nodiscard]] std::optional<SpawnPose> PoseOnPathAtPlane(const engine::Plane& plane, float backOffset);
        void DespawnPastEdge();

        [[nodiscard]] ObjectiveSlot* get_Slot() const { return slot.get(); }
        [[nodiscard]] const SpawnWaveDefinition* get_WaveSettings() const { return waveSettings; }
        [[nodiscard]] float get_WaveTimer() const { return waveTimer; }
        void set_WaveTimer(float value) { waveTimer = value; }
        [[nodiscard]] int get_WaveCount() const { return waveCount; }
        [[nodiscard]] const std::vector<SpawnBatch>* get_Batches() const {
            return batches.has_value() ? &*batches : nullptr;
        }
        [[nodiscard]] int get_WaveSpawned() const { return waveSpawned; }
        [[nodiscard]] const std::vector<engine::Ref<AnimalActor>>& get_Actors() const { return actors; }
        [[nodiscard]] const std::optional<PointList>& get_StartPoints() const { return startPoints; }
        [[nodiscard]] const std::optional<PointList>& get_EndPoints() const { return endPoints; }
        [[nodiscard]] float get_SideValue() const { return side; }

    private:
        [[nodiscard]] const AnimalDefinition* SlotAnimal() const;
        void PlanWave();
        void RunWave();
        [[nodiscard]] bool IsBlockedBySpacing(const SpawnPose& pose) const;
        void SendOnRoute(AnimalActor& actor, const SpawnBatch& batch);

        std::shared_ptr<ObjectiveSlot> slot;
        const SpawnWaveDefinition* waveSettings = nullptr;
        float waveTimer = 0.0f;
        int waveCount = 0;
        std::optional<std::vector<SpawnBatch>> batches;
        int waveSpawned = 0;
        std::optional<PointList> startPoints = PointList{};
        std::optional<std::vector<PointList>> waypointGroups = std::vector<PointList>{};
        std::optional<PointList> endPoints = PointList{};
        std::vector<engine::Ref<AnimalActor>> actors;
        float despawnTimer = 1.0f;
        float side = 0.0f;
        std::optional<PointList> pathPoints;
        std::optional<PointPathCurve> pathCurve;
    };

    ActorPathPlanner() = default;

    // entries
    // One entry per slot the planner drives; disables the component when none.
    void BuildEntries(const SlotList& slots);
    void Update() override;
    [[nodiscard]] bool get_HasEntries() const { return !entries.empty(); }
    [[nodiscard]] const std::vector<std::unique_ptr<SpawnEntry>>& get_Entries() const { return entries; }
    // Whether the planner drives the slot in a mission of that kind (else the
    // mission set-up places its actors).
    [[nodiscard]] static bool IsPlannerSlot(int missionKind, const ObjectiveSlot& slot);
    [[nodiscard]] static DebugOptionBool& PlacementDebug();

    // the actor budget
    [[nodiscard]] static int GetActorLimit(const ObjectiveSlot* slot);
    // A spare of the slot switched on, or a new actor within the limits (a dead
    // body recycled when the slot is full); null when there is no room.
    AnimalActor* SpawnActor(const std::shared_ptr<ActorSpawnInfo>& info);
    // The live actors but kind 6, of the slot when one is given.
    [[nodiscard]] static int CountActors(const ObjectiveSlot* slot);
    static void SpawnRiders(ExplosiveActor* vehicle);

    // routes
    [[nodiscard]] static std::optional<std::vector<engine::Vector3>> BuildRoute(
        const std::optional<std::vector<PointList>>& groups, float clearance);
    [[nodiscard]] static std::optional<engine::Vector3> FindSideDetour(const engine::Vector3& start,
                                                                       const engine::Vector3& end);

    // placement
    [[nodiscard]] static std::optional<Pose> FindRandomPlacement(float yawLeft, float yawRight,
                                                                      float minDistance, float maxDistance);
    [[nodiscard]] static std::optional<Pose> PickPlacement(const std::string& name,
                                                                const PlacementOptions* options = nullptr);
    [[nodiscard]] static std::optional<std::vector<Pose>> PickPlacements(const std::string& name, int count,
                                                                              const PlacementOptions* options = nullptr);
    // A spot on the mesh within the radius of the point, turned at random; none
    // when no try finds the mesh there.
    [[nodiscard]] static std::optional<Pose> FindPlacementAround(float x, float y, float z, float radius);
    [[nodiscard]] static Pose PoseFromPoint(engine::GameObject* point);
    [[nodiscard]] static bool IsOccupied(const engine::Vector3& position, float radius, float maxHeight);
    static void GetRigFrame(const ShooterRig& rig, PlanarVector& origin, PlanarVector& forward);

    // the level's named places
    [[nodiscard]] static std::optional<PointList> FindLevelObject(std::string_view name, std::string_view group);
    [[nodiscard]] static std::optional<PointList> FindLevelObjectList(std::string_view names, std::string_view group);
    [[nodiscard]] static std::optional<std::vector<PointList>> FindLevelObjectGroups(std::string_view names,
                                                                                     std::string_view group);
    [[nodiscard]] static std::optional<PointList> FindPrefixedPoints();
    // Logs the fault; the first of a mission set-up also shows a popup unless
    // the build switch is on.
    static void ReportLevelError(const std::string& message);
    // Replaces the build switch for the popup (development runs and tests).
    static void set_PopupSwitchOverride(std::optional<bool> value);
    // The current mission's id, or the placeholder.
    [[nodiscard]] static std::string MissionIdText();

private:
    static const bool registered;

    std::vector<std::unique_ptr<SpawnEntry>> entries;
    // every objective slot of the mission, for the riders of a vehicle
    SlotList missionSlots;
};

}  // namespace game
