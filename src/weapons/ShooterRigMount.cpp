/*
 * Prepares the rig for a mission's camera shot by turning the mission's mount name into a view
 * point or a mount. SetUpMission drives the work: ResolveMount finds or builds a record,
 * SpawnMountObject creates the object it names, and SetUpMount gives the rig either an animator
 * anchor or a track of level points loaded into the shot. A name that yields no record is looked
 * up below the shot instead. Wrong content is mostly reported as a level error, and set-up goes on
 * with whatever was found.
 */
#include <memory>
#include <string>

#include "actors/ActorPathPlanner.h"
#include "actors/NavNode.h"
#include "app/AppRoot.h"
#include "content/ContentLoader.h"
#include "core/TransformUtils.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/CameraEffectDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MountRecord.h"
#include "missions/LocationCameraSettings.h"
#include "missions/MissionSession.h"
#include "weapons/CameraShot.h"
#include "weapons/RigMountSceneComponent.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// The rest of `name` after `prefix`; empty when it does not start with it or is nothing more.
std::string AfterPrefix(const std::string& name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
    return name.substr(prefix.size());
}

const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

// The "-" lets error messages be built when no mission is current.
std::string MissionIdOf(const MissionDefinition* mission) { return mission != nullptr ? mission->get_Id() : "-"; }

void LevelError(const std::string& message) { ActorPathPlanner::ReportLevelError(message); }

}  // namespace

// Without a shot nothing changes, and even the old view point stays. A null definition counts as
// one with no mount name, so the shot keeps its own points.
void ShooterRig::SetUpMission(CameraShot* shot, const MissionDefinition* definition) {
    if (shot == nullptr) return;
    viewPoint = nullptr;
    const std::string name = definition != nullptr ? definition->get_MountName() : std::string();
    if (!name.empty()) {
        RigMountSceneComponent* sceneComponent = nullptr;
        // A null result covers both a name with neither prefix and a prefixed name whose lookup
        // failed, so the failed one is also tried as a descendant's name.
        if (std::shared_ptr<MountRecord> record = ResolveMount(name, sceneComponent)) {
            // For a scene path, this member keeps the newly built record alive once the local
            // handle is gone.
            mountRecord = record;
            SpawnMountObject(record.get());
            SetUpMount(record.get(), shot);
            mountSceneComponent = sceneComponent;
        } else if (engine::Transform* found = TransformUtils::FindDescendant(shot->get_transform(), name)) {
            viewPoint = found->get_gameObject()->GetComponent<NavNode>();
            // The found view point replaces the shot's own points rather than joining them.
            shot->ClearPoints();
            shot->AddPoint(viewPoint.get());
        }
    }
    // The settings' one excluded mission never uses its view point's prefab.
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const std::string excludedId = settings != nullptr ? settings->get_ViewPointExcludedMissionId() : std::string();
    const bool excluded = definition != nullptr && definition->get_Id() == excludedId;
    // The exclusion is tested first, so the excluded mission does not load the prefab at all. The
    // view point is null here when a mount record was used or no name matched.
    const bool special = !excluded && LocationCameraSettings::LoadViewPointPrefab(viewPoint.get()) != nullptr;
    keepPitch = definition != nullptr && definition->get_KeepPitch();
    // The shot is handed over last, when its points, the mount and keepPitch are already in place.
    SetCameraShot(shot, special);
}

// Handles the two prefixed kinds of name. A database record stays owned by the game data, while a
// scene path gets a new record owned by the returned pointer. The component is handed out only for
// a scene path that succeeds and is null on every other exit.
std::shared_ptr<MountRecord> ShooterRig::ResolveMount(const std::string& name, RigMountSceneComponent*& sceneComponent) {
    sceneComponent = nullptr;
    const MissionDefinition* mission = CurrentMission();
    if (const std::string key = AfterPrefix(name, kDatabaseMountPrefix); !key.empty()) {
        MountRecord* record = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetMountRecord(key) : nullptr;
        if (record == nullptr) {
            LevelError("No mount record '" + key + "' in the game data");
            return nullptr;
        }
        // Held by the database: a handle that does not own it.
        return std::shared_ptr<MountRecord>(std::shared_ptr<MountRecord>(), record);
    }
    const std::string key = AfterPrefix(name, kSceneMountPrefix);
    // A name without either prefix leaves quietly, with no level error, because it may still name
    // a descendant of the shot.
    if (key.empty()) return nullptr;
    const std::optional<ActorPathPlanner::PointList> points = ActorPathPlanner::FindLevelObject(key, kMountPointGroup);
    // Only the first point is checked for null, since its parent is needed next; SetUpMount skips
    // null points further along.
    if (!points.has_value() || points->size() < 2 || points->front() == nullptr) {
        LevelError("The mount path '" + key + "' needs two points or more");
        return nullptr;
    }
    // The mount component is expected on the direct parent of the first point.
    engine::Transform* parent = points->front()->get_transform()->get_parent();
    auto* component = parent != nullptr ? parent->get_gameObject()->GetComponent<RigMountSceneComponent>() : nullptr;
    if (component == nullptr) {
        LevelError(MissionIdOf(mission) + ": the mount path '" + key + "' has no mount component");
        return nullptr;
    }
    // A missing mount object is reported but does not stop the mount: the record is still built
    // with a null definition, and SpawnMountObject then spawns nothing.
    CameraEffectDefinition* objectDefinition = nullptr;
    const std::string objectId = mission != nullptr ? mission->get_MountObjectId() : std::string();
    if (objectId.empty()) {
        LevelError(MissionIdOf(mission) + ": the mission names no mount object");
    } else {
        objectDefinition = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetCameraRigRecordA(objectId) : nullptr;
        if (objectDefinition == nullptr)
            LevelError(MissionIdOf(mission) + ": no mount object record '" + objectId + "'");
    }
    std::shared_ptr<MountRecord> record = engine::ScriptableObject::CreateInstance<MountRecord>();
    record->set_MountObjectDefinition(objectDefinition);
    // The path is kept by name only, and SetUpMount looks its points up again.
    record->set_ScenePathName(key);
    record->set_Speed(component->speed);
    record->set_LoopTargetName(component->loopTargetName);
    sceneComponent = component;
    return record;
}

void ShooterRig::SpawnMountObject(const MountRecord* record) {
    // The earlier object goes first, even when the new record names none to replace it.
    DestroyMountObject();
    const CameraEffectDefinition* definition = record != nullptr ? record->get_MountObjectDefinition() : nullptr;
    if (definition == nullptr || definition->get_ResourcePath().empty()) return;
    (void)SpawnMountObject(definition->get_ResourcePath());
}

// A controller path wins over a scene path: with both set, only the anchor is built and the shot's
// points stay untouched. The old anchor is removed even for a null record.
void ShooterRig::SetUpMount(const MountRecord* record, CameraShot* shot) {
    DestroyMountAnchor();
    if (record == nullptr) return;
    if (!record->get_ControllerPath().empty()) {
        auto* controller = dynamic_cast<engine::RuntimeAnimatorController*>(ContentLoader::Load(
            record->get_ControllerPath(), &engine::TypeRegistry::Get<engine::RuntimeAnimatorController>(), 0));
        // Content of another type casts to null too. Set-up then ends without an anchor and
        // without trying the scene path.
        if (controller == nullptr) return;
        engine::GameObject* anchor = engine::GameObject::Create(kMountAnchorName);
        anchor->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller);
        mountAnchor = anchor;
        return;
    }
    if (record->get_ScenePathName().empty()) {
        LevelError("The mount '" + record->get_Id() + "' names neither a controller nor a path");
        return;
    }
    const std::optional<ActorPathPlanner::PointList> points =
        ActorPathPlanner::FindLevelObject(record->get_ScenePathName(), kMountPointGroup);
    // A database record has not been through ResolveMount's checks on scene points, so they are
    // tested here; a single point is accepted.
    if (!points.has_value() || points->empty() || points->front() == nullptr) return;
    // Stays -1, meaning no loop, unless the loop target is itself one of the path's points.
    loopStopIndex = -1;
    const engine::GameObject* target = nullptr;
    if (!record->get_LoopTargetName().empty()) {
        // The target is searched for by name under the first point's parent, then matched to a
        // point by object.
        const engine::Transform* parent = points->front()->get_transform()->get_parent();
        const engine::Transform* found = parent != nullptr ? parent->Find(record->get_LoopTargetName()) : nullptr;
        if (found != nullptr)
            target = found->get_gameObject();
        else
            LevelError("The mount '" + record->get_Id() + "' has no loop target '" + record->get_LoopTargetName() +
                       "' beside its points");
    }
    if (shot != nullptr) {
        shot->ClearPoints();
        for (std::size_t i = 0; i < points->size(); ++i) {
            engine::GameObject* point = (*points)[i];
            if (point == nullptr) continue;
            NavNode* node = point->GetComponent<NavNode>();
            // A level point without a node gets one, because the shot is built from nodes.
            if (node == nullptr) node = point->AddComponent<NavNode>();
            // Track points stand where they were placed: no snapping to the ground.
            node->checkObstacles = false;
            shot->AddPoint(node);
            if (point == target) loopStopIndex = static_cast<int>(i);
        }
        // Closes the loop by adding the target's node a second time: points A, B, C, D with target
        // B give index 1 and the track A, B, C, D, B. The index counts entries of the level list,
        // null ones included, as this lookup needs.
        if (loopStopIndex >= 0) shot->AddPoint((*points)[static_cast<std::size_t>(loopStopIndex)]->GetComponent<NavNode>());
        shot->set_Eased(false);
    }
    // Only a scene path gets this far, so a mount with a controller leaves the zoom input and the
    // track speed as they were.
    forcedZoomInput = 1.0f;
    trackSpeedFactor = 1.0f;
    trackSpeedBase = record->get_Speed();
}

}  // namespace game
