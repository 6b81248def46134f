/*
 * Loads the scenes of a location and switches between the level variants in them. LoadLevel
 * settles which variant is wanted, then either activates it in the scenes already loaded or starts
 * LevelTransition, a coroutine that passes through a transition scene, swaps the location content,
 * loads the new scenes and ends in ActivateLevelVariant. levelVariantName is the wanted variant,
 * activeLevelVariantName the one on show, and loadedLevelVariants those requested since the last
 * transition began. Each way out of the transition goes through EndTransition, which frees the
 * input and calls onDone.
 */
#include <algorithm>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "content/LevelLoadRecord.h"
#include "core/AsciiCase.h"
#include "core/DebugAssert.h"
#include "core/DebugLog.h"
#include "core/EngineUtils.h"
#include "core/InputManager.h"
#include "debug/RunReporter.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LevelVariantDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "profile/LocationProgress.h"
#include "profile/PlayerProfile.h"
#include "services/PersistentCoroutineHost.h"
#include "engine/RenderSettings.h"
#include "presentation/DeviceQuality.h"
#include "services/SceneFogSettings.h"

namespace game {

// Gives null for an empty name, for a missing database and for a record that is a plain location,
// so callers need just one null check.
const LevelVariantDefinition* MissionSession::FindLevelVariant(const std::string& name) {
    if (name.empty() || !GameDatabase::get_Exists()) return nullptr;
    // Level variants are location records of their own class.
    return dynamic_cast<const LevelVariantDefinition*>(GameDatabase::get_Instance().GetLocationRecord(name));
}

const LevelVariantDefinition* MissionSession::GetLevelVariantRecord() const { return FindLevelVariant(levelVariantName); }

void MissionSession::ActivateMissionVariant() {
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission != nullptr && !mission->get_LevelVariantId().empty()) ActivateLevelVariant(mission->get_LevelVariantId());
}

// Shows one variant among the tagged objects of the loaded scenes and hides the others. A name
// without a record hides them all and builds no level root, yet still becomes the active name.
void MissionSession::ActivateLevelVariant(const std::string& name) {
    levelVariantName = name;
    // A repeated name does nothing, which is why LevelTransition clears activeLevelVariantName
    // before it loads the scenes again.
    if (name == activeLevelVariantName) return;
    const LevelVariantDefinition* record = GetLevelVariantRecord();
    if (levelRoot) {
        // Gone from the searches at once: its destruction waits for the frame's end, and
        // the set-up's anchors and point lookups that follow must find only the new root.
        levelRoot->SetActive(false);
        engine::Object::Destroy(levelRoot.get());
    }
    // BuildLevelRoot may return without making a new root, so the old reference must not stay
    // behind.
    levelRoot = nullptr;
    // Searched once per set of loaded scenes. The loop below switches the unchosen objects off,
    // and a later tag search would no longer find those.
    if (!levelVariantObjectsFound) {
        levelVariantObjects.clear();
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(kLevelVariantTag))
            levelVariantObjects.emplace_back(object);
        levelVariantObjectsFound = true;
    }
    sceneRoot = nullptr;
    for (const engine::Ref<engine::GameObject>& ref : levelVariantObjects) {
        engine::GameObject* object = ref.get();
        if (object == nullptr) continue;
        // Names are compared without regard to case, and each object that matches is switched on;
        // the last of them becomes sceneRoot.
        const bool chosen = record != nullptr && EqualsIgnoringCase(object->get_name(), record->get_ObjectName());
        object->SetActive(chosen);
        if (chosen) {
            sceneRoot = object;
            PrepareVariantObject(object);
        }
    }
    if (AppRoot* root = AppRoot::get_Instance()) root->PlayMissionMusic();
    // Each variant brings its own fog and ambient light; devices without fog draw none.
    if (engine::GameObject* scene = sceneRoot.get())
        if (const SceneFogSettings* fog = scene->GetComponentInChildren<SceneFogSettings>(true)) fog->Apply();
    // Comes after the variant's own fog settings so that the device check has the last word.
    if (!DeviceQuality::AllowsFog()) engine::RenderSettings::set_fog(false);
    BuildLevelRoot(record);
    activeLevelVariantName = name;
    // Only a name with a record is remembered, since RestoreLastLevel looks the stored name up
    // again.
    if (PlayerProfile* profile = PlayerProfile::get_Instance(); profile != nullptr && record != nullptr)
        profile->get_LocationProgress().set_LastLevelVariantId(name);
}

// Strips colliders from the direct children of the details group, one per child; deeper levels are
// left as they are. A variant without the scenery or details object is left alone.
void MissionSession::PrepareVariantObject(engine::GameObject* variantObject) {
    engine::GameObject* scenery = EngineUtils::FindChild(engine::Ref<engine::GameObject>(variantObject), kVariantSceneryName);
    if (scenery == nullptr) return;
    engine::GameObject* details = EngineUtils::FindChild(engine::Ref<engine::GameObject>(scenery), kVariantDetailsName);
    if (details == nullptr) return;
    engine::Transform* group = details->get_transform();
    for (int i = 0; i < group->get_childCount(); ++i)
        if (engine::Collider* collider = group->GetChild(i)->get_gameObject()->GetComponent<engine::Collider>())
            engine::Object::Destroy(collider);
    // activeInHierarchy also depends on the parents, so the variant object must be switched on
    // before this method is called.
    if (!details->get_activeInHierarchy()) details->SetActive(true);
}

// Only selects the location and variant stored in the profile; nothing is loaded until LoadLevel
// runs. A stored name that no longer has a record is ignored.
void MissionSession::RestoreLastLevel() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !GameDatabase::get_Exists()) return;
    const std::string variant = profile->get_LocationProgress().get_LastLevelVariantId();
    if (variant.empty() || FindLevelVariant(variant) == nullptr) return;
    // The walk goes on after a match: the last location that fits wins.
    for (LocationDefinition* location : GameDatabase::get_Instance().GetAllLocations().ToVector()) {
        if (location == nullptr || !location->MatchesId(variant, false) || !CanEnterLocation(location->get_Id()))
            continue;
        SetLocationSceneName(location->get_Id());
        // Assigned after the location, so the stored variant stands whatever SetLocationSceneName
        // does to the selection.
        levelVariantName = variant;
    }
}

// Gathers the level's pieces under one new root, so that ActivateLevelVariant can remove them all
// by destroying a single object.
void MissionSession::BuildLevelRoot(const LevelVariantDefinition* record) {
    if (record == nullptr || record->get_PieceFolder().empty()) return;
    std::string folder = record->get_PieceFolder();
    const std::string_view suffix = kPieceFolderSuffix;
    // The suffix is cut off and then added again, so a folder stored with or without it gives the
    // same path with the suffix once.
    if (folder.size() >= suffix.size() && folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) == 0)
        folder.resize(folder.size() - suffix.size());
    folder += suffix;
    // No check for the database is needed: a record can only have come from FindLevelVariant,
    // which gives null without one.
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    const std::string pieces = settings != nullptr ? settings->get_LevelPieces() : std::string();
    levelRoot = engine::GameObject::Create(kLevelRootName);
    std::size_t start = 0;
    // Splits the list at its commas and runs one round past the last comma. "a,,b" gives "a", an
    // empty piece that is skipped, and "b"; then start is 5, beyond the length of 4, and the loop
    // ends.
    while (start <= pieces.size()) {
        const std::size_t comma = std::min(pieces.find(',', start), pieces.size());
        const std::string piece = pieces.substr(start, comma - start);
        start = comma + 1;
        if (piece.empty()) continue;
        const auto* prefab = dynamic_cast<const engine::GameObject*>(
            ContentLoader::Load(folder + piece, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
        if (prefab == nullptr) continue;  // a missing piece is skipped
        engine::GameObject* instance = engine::Object::Instantiate(prefab);
        // Takes the first child until none is left, because each SetParent shrinks the list; a
        // counting index would skip every second child.
        while (instance->get_transform()->get_childCount() > 0)
            instance->get_transform()->GetChild(0)->SetParent(levelRoot->get_transform(), true);
        // Only the children were wanted, so the emptied instance goes.
        engine::Object::Destroy(instance);
    }
}

}  // namespace game

namespace game {

namespace {

// The run report's name of a level variant's load time: this prefix and the variant.
constexpr const char* kLevelLoadMetricPrefix = "LevelLoad_";

// The host has to outlive the scene change inside LevelTransition, since a coroutine stops with
// the object that runs it.
engine::MonoBehaviour* RoutineHost() {
    if (AppRoot* root = AppRoot::get_Instance()) return root;
    return PersistentCoroutineHost::get_Instance();
}

void SetInputBlocked(bool blocked) {
    if (InputManager* input = InputManager::get_Instance()) input->inputBlocked = blocked;
}

}  // namespace

// onDone is called on refused and failed requests too, so it says that the request is over, not
// that a level came in. onStart is passed on only when a transition really starts.
void MissionSession::LoadLevel(LoadCallback onStart, LoadCallback onDone) {
    if (loading || missionSetUp) {
        if (onDone) onDone();
        return;
    }
    const LocationDefinition* location = GetCurrentLocationDefinition();
    if (location == nullptr) {
        DebugLog::LogError("No level is loaded: there is no current location '" + locationSceneName + "'.");
        if (onDone) onDone();
        return;
    }
    // A variant of the location left behind is not this location's: its scene would load instead.
    if (!levelVariantName.empty() && !location->MatchesId(levelVariantName, false)) levelVariantName.clear();
    const MissionDefinition* mission = get_CurrentDefinition();
    // The mission's variant is used only if the mission belongs to this location. A variant
    // already selected comes before it, and the location's first non-empty scene name is the last
    // resort.
    if (levelVariantName.empty() && mission != nullptr && mission->get_Location() != nullptr &&
        mission->get_Location()->MatchesScene(location->get_Id(), std::string()))
        levelVariantName = mission->get_LevelVariantId();
    if (levelVariantName.empty()) {
        for (const std::string& variant : location->GetSceneNames()) {
            if (variant.empty()) continue;
            levelVariantName = variant;
            break;
        }
    }
    // The variant's objects are already in the loaded scenes, so switching them on and off is
    // enough. Both names must fit, as the variant list alone does not say which location it
    // belongs to.
    if (locationSceneName == loadedLocationSceneName &&
        std::find(loadedLevelVariants.begin(), loadedLevelVariants.end(), levelVariantName) != loadedLevelVariants.end()) {
        ActivateLevelVariant(levelVariantName);
        if (onDone) onDone();
        return;
    }
    // Set before the coroutine starts, so that a second call is refused from this moment on.
    loading = true;
    RoutineHost()->StartCoroutine(LevelTransition(std::move(onStart), std::move(onDone)));
}

// The callbacks are taken by value so that the coroutine owns them across its waits.
engine::IEnumerator MissionSession::LevelTransition(LoadCallback onStart, LoadCallback onDone) {
    SetInputBlocked(true);
    loading = true;
    loadingProgress = 0.0f;
    lastLoadFailed = false;
    lastLoadFailure.clear();
    if (onStart) {
        onStart();
        // Gives whatever onStart put up one frame to appear before the loading begins.
        co_yield nullptr;
    }
    activeLevelVariantName.clear();
    loadedLevelVariants.clear();
    if (std::shared_ptr<engine::AsyncOperation> transition = engine::SceneManager::LoadLevelAsync(kTransitionSceneName))
        co_yield transition;
    else
        co_yield nullptr;
    if (AppRoot::get_Exists()) AppRoot::PlayMusicTrack2();
    // Must run before the next line, which overwrites the name of the location left behind; the
    // other way round, the content about to be loaded would be released.
    ReleaseLocationContent(loadedLocationSceneName);
    loadedLocationSceneName = locationSceneName;
    co_yield nullptr;

    (void)engine::Resources::UnloadUnusedAssets();
    bool waiting = true;
    std::int32_t status = 1;
    // The callback writes to this coroutine's locals by reference, so the waiting loop must not be
    // left before it has run. A status of 0 means success, anything else ends the transition.
    RequestLocationContent(locationSceneName, [&waiting, &status](std::int32_t result) {
        status = result;
        waiting = false;
    });
    while (waiting) co_yield nullptr;
    if (status != 0) {
        EndTransition(onDone, "The content of location '" + locationSceneName + "' could not be fetched.");
        co_return;
    }
    bool ready = false;
    // Answers before it returns, so no waiting loop is needed here.
    CheckLocationContent(locationSceneName, [&ready](bool ok) { ready = ok; });
    if (!ready) {
        EndTransition(onDone, "The content of location '" + locationSceneName + "' is not ready.");
        co_return;
    }

    // The variant's scene comes first and replaces the transition scene; the main scene is added
    // on top of it. Both names are looked up as level variants, and one without a usable record is
    // skipped, not counted as a failure.
    std::vector<std::string> scenes = {levelVariantName};
    if (const LocationDefinition* location = GetCurrentLocationDefinition(); location && !location->get_MainSceneName().empty())
        scenes.push_back(location->get_MainSceneName());
    const auto count = static_cast<float>(scenes.size());
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        // 0 while loading, then the load's status
        auto outcome = std::make_shared<int>(0);
        const std::shared_ptr<LevelLoadRecord> record = LoadLevelVariantScene(
            scenes[index], index > 0,
            [outcome](const LevelLoadResult& result) { *outcome = static_cast<int>(result.get_Status()); });
        while (record && *outcome == 0) {
            // Each scene has an equal share of the bar. With two scenes, the second one half
            // loaded gives (1 + 0.5) / 2 = 0.75.
            loadingProgress = (static_cast<float>(index) + record->get_Progress()) / count;
            co_yield nullptr;
        }
        if (record && *outcome != static_cast<int>(LevelLoadStatus::Loaded)) {
            EndTransition(onDone, "The level '" + scenes[index] + "' of location '" + locationSceneName + "' did not load.");
            co_return;
        }
        co_yield nullptr;
    }
    // The new scenes bring their own tagged objects, so the next activation has to search again.
    levelVariantObjectsFound = false;
    co_yield nullptr;
    ActivateLevelVariant(levelVariantName);
    co_yield nullptr;
    // The level flow hears the location and the variant that came in.
    if (EventScheduler::get_Exists())
        EventScheduler::get_Instance()->BroadcastLevelFlowEvent(std::any(loadedLocationSceneName),
                                                                std::any(levelVariantName));
    EndTransition(onDone, {});
}

// An empty failure text means success. The state is settled before onDone runs, because onDone may
// call LoadLevel, which turns requests away while loading is set.
void MissionSession::EndTransition(const LoadCallback& onDone, std::string failure) {
    const bool failed = !failure.empty();
    if (failed) DebugLog::LogError(failure);
    lastLoadFailure = std::move(failure);
    // A failed transition leaves no location loaded: its old content is released already.
    if (failed) loadedLocationSceneName.clear();
    lastLoadFailed = failed;
    loadingProgress = failed ? 0.0f : 1.0f;
    loading = false;
    SetInputBlocked(false);
    if (onDone) onDone();
}

// A null result means that no load was started, and onLoaded is not called in that case when the
// record or its scene name is missing.
std::shared_ptr<LevelLoadRecord> MissionSession::LoadLevelVariantScene(const std::string& name, bool additive,
                                                                       LevelLoadCallback onLoaded) {
    const LevelVariantDefinition* record = FindLevelVariant(name);
    if (record == nullptr) return nullptr;
    DebugAssert::Assert(!record->get_SceneName().empty(), "A level variant without a scene: " + name);
    if (record->get_SceneName().empty()) return nullptr;
    const float start = engine::Time::get_realtimeSinceStartup();
    std::shared_ptr<LevelLoadRecord> load = ContentLoader::LoadLevel(
        record->get_SceneName(), additive, true, [name, start, onLoaded = std::move(onLoaded)](const LevelLoadResult& result) {
            // The load's wall-clock time goes to the run report only.
            const RunReporter* reporter = RunReporter::get_Exists() ? RunReporter::get_Instance() : nullptr;
            // The duration is recorded in milliseconds, so a load of 2.5 seconds is reported as
            // 2500. A failed load is timed as well, as the result is not looked at here.
            if (reporter != nullptr && reporter->get_Active())
                RunReporter::RecordDurationEvent(
                    std::string(kLevelLoadMetricPrefix) + name,
                    static_cast<double>(engine::Time::get_realtimeSinceStartup() - start) * 1000.0);
            if (onLoaded) onLoaded(result);
        });
    // Listed as soon as the load is requested, not when it succeeds. LoadLevel also compares the
    // loaded location's name, which EndTransition clears after a failure.
    loadedLevelVariants.push_back(name);
    return load;
}

// The name may be empty, as it is after a failed transition; without content under that name
// nothing is released.
void MissionSession::ReleaseLocationContent(const std::string& name) {
    if (LocationContent* content = GetLocationContent(name)) content->UnloadAll({LocationAssetKind::Preview});
}

void MissionSession::RequestLocationContent(const std::string& name, const std::function<void(std::int32_t)>& onLoaded) {
    LocationContent* content = GetLocationContent(name);
    if (content == nullptr) {
        // Missing content is reported through the callback like any other failure, since
        // LevelTransition waits until it gets an answer.
        if (onLoaded) onLoaded(static_cast<std::int32_t>(LocationContentLoadResult::Failed));
        return;
    }
    content->FetchAll([onLoaded](LocationContentLoadResult result) {
        if (onLoaded) onLoaded(static_cast<std::int32_t>(result));
    });
}

void MissionSession::CancelDownload(const std::string& name) {
    if (LocationContent* content = GetLocationContent(name)) content->CancelFetch();
}

void MissionSession::CheckLocationContent(const std::string& name, const std::function<void(bool)>& onChecked) {
    LocationContent* content = GetLocationContent(name);
    // The order matters: the content is loaded first and its readiness asked afterwards, and a
    // failed load skips the question.
    const bool ok = content != nullptr && content->LoadAllNow() && content->IsContentReady();
    if (onChecked) onChecked(ok);
}

// Fetches only the Preview asset of each location, not the whole content. onDone hears true at
// once if there is nothing to fetch.
void MissionSession::DownloadAllLocationContent(const std::function<void(bool)>& onDone) {
    DebugAssert::Assert(AppRoot::get_Exists(), "Location content downloaded without the application root");
    if (ContentLoader::IsResourcesMode()) {
        if (onDone) onDone(true);
        return;
    }
    std::vector<ContentAssetRef*> missing;
    for (const auto& [name, content] : locationContents) {
        ContentAssetRef* preview = content->GetAssetRef(LocationAssetKind::Preview);
        // Only assets with an entry that are available but not yet loaded are fetched.
        if (preview != nullptr && preview->get_Entry() && preview->IsAvailable() && !preview->IsLoaded())
            missing.push_back(preview);
    }
    if (missing.empty()) {
        if (onDone) onDone(true);
        return;
    }
    struct Tally {
        std::size_t remaining = 0;
        std::size_t failures = 0;
    };
    // Shared by the callbacks, which may run after this method has returned.
    auto tally = std::make_shared<Tally>();
    // The full number is set before the first fetch. Counting up inside the loop would let a fetch
    // that finishes at once bring the tally to 0 and report the end too early.
    tally->remaining = missing.size();
    for (ContentAssetRef* asset : missing) {
        asset->FetchAsync([tally, onDone](ContentAssetRef& ref, ContentRequest* request) {
            // The counter is unsigned, so a further callback after the last one would wrap it
            // around below 0.
            if (tally->remaining == 0) return;
            // An asset that ended up loaded is no failure, whatever its request says, and neither
            // is one without a request. With three assets and one failed request, onDone hears
            // false after the third callback.
            if (!ref.IsLoaded() && request != nullptr && request->get_Status() != ContentRequestStatus::Ok)
                ++tally->failures;
            if (--tally->remaining == 0 && onDone) onDone(tally->failures == 0);
        });
    }
}

// Unloads the Preview asset of each location that has one, the same kind that
// DownloadAllLocationContent fetches, and does nothing in resources mode.
void MissionSession::UnloadMainLocationAssets() {
    DebugAssert::Assert(AppRoot::get_Exists(), "Location assets unloaded without the application root");
    if (ContentLoader::IsResourcesMode()) return;
    for (const auto& [name, content] : locationContents)
        if (ContentAssetRef* preview = content->GetAssetRef(LocationAssetKind::Preview)) preview->Unload(false);
}

}  // namespace game
