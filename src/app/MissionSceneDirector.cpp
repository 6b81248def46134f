/*
 * Switches the scene between overview, target view and gameplay cameras, places display animals at
 * mission anchors and changes the loaded location. The view methods first apply a camera layout,
 * then find the placed target or the level anchor for a mission id and hand the camera its flight
 * and callback. Anchors and placed actors are cached by mission id, and entries whose object has
 * died are dropped when looked up. Selecting a location clears the anchors, has the session load
 * the level for an unlocked one, and ends in the location-changed callback once the load reports
 * success or failure.
 */
#include "app/MissionSceneDirector.h"

#include <memory>
#include <utility>
#include <vector>

#include "actors/ActorPathPlanner.h"
#include "actors/ActorSpawnInfo.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "actors/TargetMarker.h"
#include "app/AppRoot.h"
#include "core/TransformUtils.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTargetEntry.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "presentation/ViewEffectsManager.h"
#include "profile/PlayerProfile.h"
#include "services/LoadingSpinnerManager.h"
#include "services/PersistentCoroutineHost.h"
#include "store/UiHelpers.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

// Both type registrations run with the statics of this file, so level content can name these
// components without any code calling for them first.
const bool MissionViewPoints::registered = [] {
    engine::TypeRegistry::Register<MissionViewPoints, engine::MonoBehaviour>("MissionViewPoints");
    return true;
}();

const bool MissionTargetTouchRouter::registered = [] {
    engine::TypeRegistry::Register<MissionTargetTouchRouter, TouchRouterBase>("MissionTargetTouchRouter");
    return true;
}();

MissionTargetTouchRouter::MissionTargetTouchRouter() {
    // -1 has every bit set, so as a mask it leaves no layer out; FindMarker alone decides which
    // touched objects count.
    layerMask = -1;
    filter = &FindMarker;
}

// Looks for the marker on the touched object itself. Null, for a touch on nothing or on an object
// without a marker, means there is no target.
engine::Component* MissionTargetTouchRouter::FindMarker(engine::GameObject* touched) {
    return touched != nullptr ? touched->GetComponent<TargetMarker>() : nullptr;
}

namespace {

MissionDefinition* FindMission(const std::string& missionId) {
    // An empty id, a missing database and an unknown id all give null, so callers have a single
    // case to handle. A non-null result also proves that the database exists.
    if (missionId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetMission(missionId);
}

// Loads the selected location's level through the mission session (the
// transition scene, the location's content, its level variant); fails when the
// session reports the load failed, or when there is no session to load with.
void LoadThroughSession(const std::string& sceneName, const MissionSceneDirector::Callback& onLoaded,
                        const MissionSceneDirector::Callback& onFailed) {
    // With no session the failure callback runs at once, inside this call, and not later as after
    // a real load. Callers must have their state ready before calling.
    MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) {
        engine::Debug::LogError("MissionSceneDirector: no mission session loads the level of '" + sceneName + "'.");
        if (onFailed) onFailed();
        return;
    }
    // The callbacks are captured by value because the load outlives this call. The session is
    // looked up again when it ends, and one that has vanished meanwhile counts as a failed load.
    session->LoadLevel(nullptr, [onLoaded, onFailed] {
        const MissionSession* current = AppRoot::FindMissionSession();
        if (current != nullptr && !current->get_LastLoadFailed()) {
            if (onLoaded) onLoaded();
        } else if (onFailed) {
            onFailed();
        }
    });
}

}  // namespace

// SelectLocation loads through this stored function instead of calling the session itself.
MissionSceneDirector::MissionSceneDirector() : levelLoader(LoadThroughSession) {}

std::string MissionSceneDirector::CurrentLoadedSceneName() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_LoadedLocationSceneName() : std::string();
}

std::string MissionSceneDirector::CurrentLoadedLocationId() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_LoadedLocationId() : std::string();
}

// ---------------------------------------------------------------------------
// camera layouts

void MissionSceneDirector::ApplyOverviewLayout() {
    ApplyLayout(true, false, false);
}

void MissionSceneDirector::ApplyTargetLayout() {
    ApplyLayout(false, true, false);
}

void MissionSceneDirector::ApplyGameplayLayout() {
    ApplyLayout(false, false, true);
}

// Each layout sets all three views, not just the one it turns on, so it works from whatever layout
// was active before. The callers pass exactly one true.
void MissionSceneDirector::ApplyLayout(bool overview, bool targetView, bool rig) {
    OverviewCamera::SetActive(overview);
    TargetViewCamera::SetActive(targetView);
    ShooterRig::SetActiveIfExists(rig);
    // The gun shows only through the rig.
    if (PlayerShooter* shooter = AppRoot::FindShooter()) shooter->SetWeaponHidden(!rig);
}

// ---------------------------------------------------------------------------
// views

void MissionSceneDirector::RestoreOverviewViews() {
    // Levels without an overview camera fall back to the gameplay layout, so that one view is
    // still switched on.
    if (OverviewCamera::get_Instance() != nullptr)
        ApplyOverviewLayout();
    else
        ResetViews();
}

void MissionSceneDirector::ResetViews() {
    ApplyGameplayLayout();
}

// The views fly from the overview camera; without one, from where the view camera stands.
engine::Camera* MissionSceneDirector::FlightSource(const TargetViewCamera& camera) {
    // Also covers an overview that exists but has no camera: both cases end at the view camera's
    // own camera.
    OverviewCamera* overview = OverviewCamera::get_Instance();
    engine::Camera* source = overview != nullptr ? overview->get_Camera() : nullptr;
    return source != nullptr ? source : camera.get_Camera();
}

// Returns false when neither a placed target nor an anchor is found. The callback is then not run,
// and the target layout stays applied, so the caller has to choose the next view.
bool MissionSceneDirector::ShowMissionTarget(const std::string& missionId, Callback onDone) {
    ApplyTargetLayout();
    // The placed animal is preferred because it is what the player should see; the anchor only
    // marks where it would stand.
    engine::GameObject* target = FindPlacedTargetObject(missionId);
    if (target == nullptr) target = FindAnchor(missionId);
    // The camera cannot frame nothing: without a target the view does not start.
    if (target == nullptr) return false;
    if (TargetViewCamera* camera = TargetViewCamera::get_Instance()) {
        camera->BeginOnTargetAt(target, FlightSource(*camera), std::move(onDone), GetViewPosition(missionId),
                                camera->defaultOrbitAngle);
    } else if (onDone) {
        // No camera to fly: the view is reached at once rather than never.
        onDone();
    }
    return true;
}

bool MissionSceneDirector::ShowMissionTargetCloseUp(const std::string& missionId, Callback onDone) {
    ApplyTargetLayout();
    engine::GameObject* target = FindPlacedTargetObject(missionId);
    if (target == nullptr) target = FindAnchor(missionId);
    if (target == nullptr) return false;
    // Up and back of the target, as the actor's model asks or by default.
    engine::Vector3 framing = kCloseUpFraming;
    // The model's own offset replaces the default unless it is zero, which stands for not set. An
    // anchor has no actor, so it keeps the default.
    if (const AnimalActor* actor = target->GetComponent<AnimalActor>())
        if (const AnimalModelDefinition* model = actor->get_Model(); model != nullptr && model->get_ViewOffset() != engine::Vector3::zero)
            framing = model->get_ViewOffset();
    const engine::Vector3 targetPosition = target->get_transform()->get_position();
    // The camera stands on the side of the target that faces the mission's view point. Height is
    // removed before normalizing, so the z framing is a purely horizontal distance. With the
    // target at (0,0,0), a view point at (0,5,10) and framing y 2 and z 4, the direction is
    // (0,0,1) and the camera goes to (0,2,4).
    engine::Vector3 direction = GetViewPosition(missionId) - targetPosition;
    direction.y = 0.0f;
    direction = direction.get_normalized();
    const engine::Vector3 position = targetPosition + direction * framing.z + engine::Vector3::up * framing.y;
    if (TargetViewCamera* camera = TargetViewCamera::get_Instance())
        camera->BeginOnTargetAt(target, FlightSource(*camera), std::move(onDone), position, camera->defaultOrbitAngle);
    return true;
}

void MissionSceneDirector::ShowMissionTargetAtOnce(const std::string& missionId) {
    if (missionId.empty()) return;
    // Stops here when no view was begun, so that Complete is not applied to some earlier view of
    // the camera.
    if (!ShowMissionTarget(missionId, nullptr)) return;
    if (TargetViewCamera* camera = TargetViewCamera::get_Instance()) camera->Complete();
}

void MissionSceneDirector::ReturnFromTargetView(Callback onDone) {
    ApplyTargetLayout();
    if (TargetViewCamera* camera = TargetViewCamera::get_Instance()) camera->Return(std::move(onDone));
}

// Starts the view at the shooter's own position and lets the camera return from there. False means
// that it did not start and the callback will not run, so the caller must carry on by itself.
bool MissionSceneDirector::PlayEndView(Callback onDone, float duration) {
    // The defeat scene stops driving the view whether or not the end view can play.
    if (PlayerShooter* shooter = AppRoot::FindShooter()) shooter->ClearEndSequence();
    ApplyTargetLayout();
    TargetViewCamera* camera = TargetViewCamera::get_Instance();
    ShooterRig* rig = ShooterRig::get_Instance();
    // Without either the view has nothing to show and would never call back.
    if (camera == nullptr || rig == nullptr) return false;
    const engine::Transform* rigTransform = rig->get_transform();
    // The camera takes a point to look at, not a direction, so one is laid out ahead of the rig.
    // From (0,2,0) facing (0,0,1), a distance of 10 would give (0,2,10).
    const engine::Vector3 lookPoint = rigTransform->get_position() + rigTransform->get_forward() * kEndViewLookDistance;
    const engine::Camera* rigCamera = rig->get_Camera();
    // 60 degrees stands in when the rig has no camera to copy the field of view from.
    const float fieldOfView = rigCamera != nullptr ? rigCamera->get_fieldOfView() : 60.0f;
    // The order matters: Begin sets the rig's stance as the view, Complete skips the way there,
    // and Return starts the way back. The callback goes to Return, so it belongs to the end of the
    // whole view.
    camera->Begin(FlightSource(*camera), nullptr, lookPoint, rigTransform->get_position(), fieldOfView, duration);
    camera->Complete();
    camera->Return(std::move(onDone));
    return true;
}

bool MissionSceneDirector::PlaySuccessView(const std::string& missionId, Callback onDone) {
    if (missionId.empty()) return false;
    // The overview is aimed first, because PlayEndView uses its camera as the source of the
    // flight.
    FocusOverviewOnMission(missionId);
    // No fade is scheduled for a view that did not start.
    if (!PlayEndView(std::move(onDone), kEndViewDuration)) return false;
    // The delay runs on the persistent host, so it does not depend on an object of the level
    // staying alive.
    if (PersistentCoroutineHost* host = PersistentCoroutineHost::get_Instance())
        host->StartCoroutine(ViewEffectDelay(kViewEffectDelay, kFadeOutSeconds));
    return true;
}

// Same path as the success view but without the delayed fade.
bool MissionSceneDirector::PlayFailureView(const std::string& missionId, Callback onDone) {
    if (missionId.empty()) return false;
    FocusOverviewOnMission(missionId);
    return PlayEndView(std::move(onDone), kEndViewDuration);
}

void MissionSceneDirector::FocusOverviewOnMission(const std::string& missionId) {
    if (missionId.empty()) return;
    // For a mission with no named point this is the scene root, so the overview then centres on
    // the level's root position.
    engine::GameObject* anchor = FindAnchor(missionId);
    OverviewCamera* overview = OverviewCamera::get_Instance();
    if (anchor != nullptr && overview != nullptr) overview->FocusOn(anchor->get_transform()->get_position());
}

engine::IEnumerator MissionSceneDirector::ViewEffectDelay(float delay, float fadeSeconds) {
    // Time is taken off before each wait, so a delay of 0.5 with frames of 0.2 goes 0.3, 0.1, -0.1
    // and the fade starts after three frames. A delay of zero or less starts it on the first step.
    while (delay > 0.0f) {
        delay -= engine::Time::get_deltaTime();
        co_yield nullptr;
    }
    if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance()) effects->StartFadeOut(fadeSeconds);
}

// ---------------------------------------------------------------------------
// targets and anchors

engine::GameObject* MissionSceneDirector::FindPlacedTargetObject(const std::string& missionId) {
    // Hidden targets are returned too, which lets PlaceMissionTarget show them again. An entry
    // whose actor has been destroyed is erased, so the mission can get a new one.
    if (missionId.empty()) return nullptr;
    const auto found = placedTargets.find(missionId);
    if (found == placedTargets.end()) return nullptr;
    if (AnimalActor* actor = found->second.get()) return actor->get_gameObject();
    placedTargets.erase(found);
    return nullptr;
}

engine::GameObject* MissionSceneDirector::FindAnchor(const std::string& missionId) {
    if (missionId.empty()) return nullptr;
    // An anchor destroyed with its level is looked for again.
    if (const auto found = anchors.find(missionId); found != anchors.end()) {
        if (engine::GameObject* anchor = found->second.get()) return anchor;
        anchors.erase(found);
    }
    engine::GameObject* anchor = FindMissionAnchorInLevel(missionId);
    // Only a found object is cached; a null result is tried again on the next call, when the level
    // may be there. The scene root fallback is cached like a named point, until it dies or another
    // location is selected.
    if (anchor != nullptr) anchors[missionId] = anchor;
    return anchor;
}

engine::GameObject* MissionSceneDirector::FindMissionAnchorInLevel(const std::string& missionId) const {
    const MissionSession* session = AppRoot::FindMissionSession();
    engine::GameObject* sceneRoot = session != nullptr ? session->get_SceneRoot() : nullptr;
    const MissionDefinition* mission = FindMission(missionId);
    // An unknown mission still gets the scene root, which is null when there is no session.
    if (mission == nullptr) return sceneRoot;
    std::string name = mission->get_PlacementName();
    if (name.empty()) {
        // Without a placement name, the first objective that names a spawn point supplies it;
        // later ones are not looked at.
        for (const MissionTargetEntry* entry : mission->EnumerateObjectives()) {
            if (entry != nullptr && !entry->get_SpawnPointName().empty()) {
                name = entry->get_SpawnPointName();
                break;
            }
        }
    }
    // A name is a point of the level's default group or a path from the level root.
    if (!name.empty())
        if (const auto points = ActorPathPlanner::FindLevelObject(name, {}); points.has_value() && !points->empty())
            if (engine::GameObject* first = points->front()) return first;
    // Reached when no name is set or when the name leads to no object in the level.
    return sceneRoot;
}

// The zero vector is the answer for every missing piece: mission, level, view points component or
// the named point. Callers cannot tell it from a view point that really lies at the origin.
engine::Vector3 MissionSceneDirector::GetViewPosition(const std::string& missionId) const {
    const MissionDefinition* mission = FindMission(missionId);
    const MissionSession* session = AppRoot::FindMissionSession();
    engine::GameObject* level = session != nullptr ? session->get_LevelRoot() : nullptr;
    if (mission == nullptr || level == nullptr) return engine::Vector3::zero;
    const MissionViewPoints* points = level->GetComponent<MissionViewPoints>();
    if (points == nullptr) return engine::Vector3::zero;
    // Mission records carry no view-point name of their own: a view point is named by its mission's id.
    const engine::Transform* point = TransformUtils::FindDescendant(points->get_transform(), mission->get_Id());
    return point != nullptr ? point->get_position() : engine::Vector3::zero;
}

void MissionSceneDirector::PlaceMissionTarget(const std::string& missionId) {
    // A target placed earlier is only shown again, so a mission has at most one display animal.
    if (engine::GameObject* placed = FindPlacedTargetObject(missionId)) {
        placed->SetActive(true);
        return;
    }
    const MissionDefinition* mission = FindMission(missionId);
    engine::GameObject* anchor = FindAnchor(missionId);
    if (mission == nullptr || anchor == nullptr) return;
    // No existence check is needed, since FindMission returned a mission and does so only when
    // there is a database.
    GameDatabase& database = GameDatabase::get_Instance();
    std::string animalId;
    // The loop does not stop at the first match, so the last fitting objective decides: if
    // objectives for animals A and B both fit, B is placed.
    for (const MissionTargetEntry* entry : mission->EnumerateObjectives()) {
        if (entry == nullptr || entry->get_AnimalId().empty()) continue;
        const AnimalDefinition* animal = database.GetAnimal(entry->get_AnimalId());
        if (animal != nullptr && MissionProgress::IsTargetOf(*mission, animal, entry->get_SlotIndex()))
            animalId = entry->get_AnimalId();
    }
    if (animalId.empty()) return;
    auto slot = std::make_shared<ObjectiveSlot>();
    // The slot is a made-up objective that gives the spawner the chosen animal and the mission's
    // required spawn index.
    slot->animalId = animalId;
    slot->index = mission->get_RequiredSpawnIndex();
    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>(slot));
    AnimalActor* actor = spawner.Spawn();
    if (actor == nullptr) return;
    // This animal is for display, so it is marked as not belonging to the mission before anything
    // else is done with it.
    actor->set_ExcludeFromMission(true);
    const AnimalDefinition* definition = actor->get_Definition();
    // An actor without a definition gets kind 0 and is therefore treated like the kinds that are
    // put on the navigation mesh.
    const std::int32_t kind = definition != nullptr ? definition->get_Kind() : 0;
    engine::Vector3 position = anchor->get_transform()->get_position();
    // Only kind 4 is lifted, by the height from the global settings; without settings it stays at
    // the anchor's height.
    if (kind == 4)
        if (const GlobalSettings* settings = database.get_GlobalSettings())
            position.y += settings->get_DisplayTargetHeightOffset();
    actor->get_transform()->set_rotation(anchor->get_transform()->get_rotation());
    actor->WarpTo(false, position);
    if (engine::NavMeshAgent* agent = actor->get_Agent()) {
        // An enabled agent ties its object to the navigation mesh. Kinds 1 and 4 have theirs
        // switched off so that they keep the exact position set above.
        if (kind == 1 || kind == 4) {
            agent->set_enabled(false);
        } else {
            engine::NavMeshHit hit;
            // The others move to the nearest mesh point within the sample distance. If there is
            // none, the animal stays at the anchor.
            if (engine::NavMesh::SamplePosition(actor->get_transform()->get_position(), hit, kNavMeshSampleDistance,
                                                engine::NavMesh::AllAreas))
                actor->WarpTo(false, hit.position);
        }
    }
    placedTargets[missionId] = actor;
}

// With keepActive only hidden targets are destroyed; without it all living ones are.
void MissionSceneDirector::ClearPlacedTargets(bool keepActive) {
    std::vector<std::string> removed;
    for (const auto& [missionId, actor] : placedTargets) {
        AnimalActor* placed = actor.get();
        if (placed == nullptr) continue;
        if (keepActive && placed->get_gameObject()->get_activeSelf()) continue;
        engine::Object::Destroy(placed->get_gameObject());
        // Ids are collected first and erased after the loop, because erasing from the map while
        // walking it would invalidate the current position.
        removed.push_back(missionId);
    }
    for (const std::string& missionId : removed) placedTargets.erase(missionId);
}

// The actors stay alive and stay in the map, so placing the same mission's target later needs no
// new spawn.
void MissionSceneDirector::HidePlacedTargets() {
    for (const auto& [missionId, actor] : placedTargets)
        if (AnimalActor* placed = actor.get()) placed->get_gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------
// location

void MissionSceneDirector::SelectLocation(const std::string& sceneName, const std::string& locationId) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // The id flag of the location in the profile means unlocked. Without a profile every location
    // counts as locked and no level is loaded.
    const bool unlocked = profile != nullptr && profile->GetIdFlag(locationId);
    MissionSession* session = AppRoot::FindMissionSession();
    // A location's scene name is its id: the session keeps the one name as both the
    // requested scene and the requested location.
    if (sceneName == CurrentLoadedSceneName() && locationId == CurrentLoadedLocationId()) {
        if (session != nullptr) session->SetLocationSceneName(sceneName);
        if (unlocked)
            OnLocationLoaded();
        else
            InvokeLocationChanged();
        return;
    }
    // Cached anchors belong to the level being left; kept, they could answer for a mission in the
    // new one.
    anchors.clear();
    // When the content is not ready the selection ends here, with the requested scene unchanged
    // and no callback.
    if (session == nullptr || !session->IsContentReady(sceneName)) return;
    // Turns off the overview and target cameras before the level under them is replaced.
    ResetViews();
    session->SetLocationSceneName(sceneName);
    // A locked location becomes the selected one without being loaded, so menus can show it while
    // the old level stays.
    if (!unlocked) {
        InvokeLocationChanged();
        return;
    }
    // The spinner must go up before the loader runs: without a session the loader fails at once,
    // and its HideAll would come too early to take down a spinner shown afterwards. Both callbacks
    // use this director, so it has to live until the load reports.
    LoadingSpinnerManager::get_Instance().Show(true);
    levelLoader(
        sceneName, [this] { OnLocationLoaded(); }, [this] { OnLocationLoadFailed(); });
}

void MissionSceneDirector::OnLocationLoadFailed() {
    // The spinner would otherwise stay up over the menus for good.
    LoadingSpinnerManager::get_Instance().HideAll();
    // The listener hears of a failure as well, so a menu waiting for the change is not left
    // hanging.
    InvokeLocationChanged();
}

// Runs both after a fresh load and when the location was already loaded, so each step has to bear
// being repeated.
void MissionSceneDirector::OnLocationLoaded() {
    UiHelpers::SetGameplayViewEnabled(true);
    // The views are restored and the spinner hidden before the listener is told, so it may start a
    // view of its own without having it overridden here.
    RestoreOverviewViews();
    (void)engine::Resources::UnloadUnusedAssets();
    LoadingSpinnerManager::get_Instance().HideAll();
    InvokeLocationChanged();
}

void MissionSceneDirector::InvokeLocationChanged() const {
    // The callback is optional; calling an empty std::function would throw.
    if (locationChanged) locationChanged();
}

}  // namespace game
