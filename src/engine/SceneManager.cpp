/*
 * Turns requests for a level, by name or build index, into scenes built from JSON documents, and
 * records what was loaded last. Names and indices are first checked against the build's scene
 * list, with -1 standing for a scene it lacks. Synchronous requests go through LoadOrDefer,
 * asynchronous ones wait in a queue that Update steps through, and both end in LoadNow, which
 * reads, destroys and builds. One State object, made on first use, holds the queues, the cached
 * scene list and the build counts.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/Application.h"
#include "engine/AssetFile.h"
#include "engine/AsyncOperation.h"
#include "engine/BuildSettings.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/NavMeshBuilder.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"

namespace engine {

namespace {

constexpr float progressPerFrame = 0.3f;
// Progress stops here until the scene may be activated. Starting from 0 the steps are 0.3, 0.6 and
// 0.9, so the build comes in the fourth Update at the earliest.
constexpr float activationHold = 0.9f;

class LevelLoadOperation final : public AsyncOperation {
public:
    void Advance(float value) { SetProgress(value); }
    void Finish() { Complete(); }
};

struct PendingLoad {
    int index = -1;
    bool additive = false;
    std::shared_ptr<LevelLoadOperation> operation;
};

struct State {
    int loadedLevel = -1;
    std::string loadedLevelName;
    std::deque<PendingLoad> pending;
    // Synchronous loads asked for during a frame, carried out at its end.
    std::vector<PendingLoad> deferred;
    std::map<std::string, int, std::less<>> builds;
    // The scene list of `settingsFolder`, read once per assets folder.
    std::string settingsFolder;
    BuildSettings settings;
};

State& TheState() {
    static State state;
    return state;
}

const BuildSettings& ReadBuildSettings() {
    State& state = TheState();
    const std::string folder = Application::get_dataPath();
    if (state.settingsFolder == folder) return state.settings;
    // Noted before the read, so a folder whose list is missing or broken logs its error once and
    // is not tried again on the next query.
    state.settingsFolder = folder;
    const std::string file = (std::filesystem::path(folder) / "BuildSettings.json").string();
    try {
        state.settings = BuildSettings::Load(file);
    } catch (const Exception& error) {
        Debug::LogError(std::string("level loading has no scene list: ") + error.what());
        state.settings = {};
    }
    return state.settings;
}

// The build index of a scene name, or -1 (logged) when the build has none.
int IndexOf(std::string_view name) {
    const int index = ReadBuildSettings().IndexOf(name);
    if (index < 0)
        Debug::LogError("Level '" + std::string(name) +
                        "' (-1) couldn't be loaded because it has not been added to the build settings.");
    return index;
}

int CheckIndex(int index) {
    const int count = ReadBuildSettings().get_sceneCount();
    if (index < 0 || index >= count) {
        Debug::LogError("Level index " + std::to_string(index) + " is out of range: the build has " +
                        std::to_string(count) + " scenes.");
        return -1;
    }
    return index;
}

void LoadNow(int index, bool additive) {
    if (index < 0) return;
    const std::string name = ReadBuildSettings().get_scenes().at(static_cast<std::size_t>(index));
    const std::filesystem::path file = std::filesystem::path(Application::get_dataPath()) / "Scenes" / (name + ".json");
    Application::set_isLoadingLevel(true);
    try {
        // Read and parsed before anything is destroyed, so a missing or malformed file throws
        // while the current scene is still whole.
        const SceneDocument document = SceneDocument::Parse(AssetFile::ReadAll(file), "Scenes/" + name + ".json");
        if (!additive) {
            Engine* engine = Engine::Current();
            if (engine != nullptr) engine->DestroySceneObjects();
        }
        State& state = TheState();
        // Set before the build, so scripts that awake during it already read the new level.
        state.loadedLevel = index;
        state.loadedLevelName = name;
        if (!additive)
            if (Engine* engine = Engine::Current()) engine->ResetTimeSinceLevelLoad();
        // Built inactive first, so that the navigation mesh is there before anything awakes.
        const std::vector<GameObject*> roots = SceneBuilder::Build(document, false);
        // The roots come out of Build inactive, so the state they should have is taken from the
        // records. Entries pair with roots by position, in document order.
        std::vector<bool> rootActive;
        for (const GameObjectRecord& record : document.objects) rootActive.push_back(record.active);
        if (!additive) NavMeshBuilder::LoadForScene(file.string(), roots, rootActive);
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (rootActive[i]) roots[i]->SetActive(true);
        // Counted last: a load that threw on the way here leaves the count as it was.
        ++state.builds[name];
    } catch (...) {
        // The flag has to fall on failure too. Update logs the rethrown exception, while an
        // immediate LoadLevel passes it to its caller.
        Application::set_isLoadingLevel(false);
        throw;
    }
    Application::set_isLoadingLevel(false);
}

std::shared_ptr<AsyncOperation> Enqueue(int index, bool additive) {
    auto operation = std::make_shared<LevelLoadOperation>();
    // An index of -1 is queued as well, so the caller still gets an operation that completes.
    TheState().pending.push_back({index, additive, operation});
    return operation;
}

}  // namespace

namespace {

// At once between frames; during a frame at its end, where a single load
// replaces whatever the frame asked for before it.
void LoadOrDefer(int index, bool additive) {
    // Left before the list is touched, so a single load of an unknown scene does not drop earlier
    // requests.
    if (index < 0) return;
    const Engine* engine = Engine::Current();
    if (engine == nullptr || !engine->get_isInFrame()) {
        LoadNow(index, additive);
        return;
    }
    State& state = TheState();
    // Additive A, single B, additive C in one frame leave B and C. Asynchronous loads in `pending`
    // are not affected.
    if (!additive) state.deferred.clear();
    state.deferred.push_back({index, additive, nullptr});
}

void RunDeferredLoads() {
    State& state = TheState();
    std::vector<PendingLoad> loads;
    // Taken out first: a load deferred while these run lands in the emptied list, waits for the
    // next Update and does not disturb the loop.
    loads.swap(state.deferred);
    for (const PendingLoad& load : loads) {
        try {
            LoadNow(load.index, load.additive);
        } catch (const Exception& error) {
            Debug::LogException(error);
        }
    }
}

}  // namespace

void SceneManager::LoadLevel(std::string_view name) { LoadOrDefer(IndexOf(name), false); }
void SceneManager::LoadLevel(int index) { LoadOrDefer(CheckIndex(index), false); }
void SceneManager::LoadLevelAdditive(std::string_view name) { LoadOrDefer(IndexOf(name), true); }
void SceneManager::LoadLevelAdditive(int index) { LoadOrDefer(CheckIndex(index), true); }

std::shared_ptr<AsyncOperation> SceneManager::LoadLevelAsync(std::string_view name) {
    return Enqueue(IndexOf(name), false);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadLevelAsync(int index) { return Enqueue(CheckIndex(index), false); }
std::shared_ptr<AsyncOperation> SceneManager::LoadLevelAdditiveAsync(std::string_view name) {
    return Enqueue(IndexOf(name), true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadLevelAdditiveAsync(int index) {
    return Enqueue(CheckIndex(index), true);
}

int SceneManager::get_loadedLevel() { return TheState().loadedLevel; }
const std::string& SceneManager::get_loadedLevelName() { return TheState().loadedLevelName; }
int SceneManager::get_levelCount() { return ReadBuildSettings().get_sceneCount(); }
bool SceneManager::get_isLoadingLevel() { return !TheState().pending.empty(); }
// Asks the list directly, as the IndexOf helper would log an error for an absent name.
bool SceneManager::HasScene(std::string_view name) { return ReadBuildSettings().IndexOf(name) >= 0; }

int SceneManager::GetBuildCount(std::string_view name) {
    const State& state = TheState();
    const auto found = state.builds.find(name);
    return found == state.builds.end() ? 0 : found->second;
}

void SceneManager::Update() {
    RunDeferredLoads();
    State& state = TheState();
    if (state.pending.empty()) return;
    PendingLoad& load = state.pending.front();
    if (load.index < 0) {  // an unknown scene: already logged, nothing to build
        // Keeps the operation alive past pop_front, which destroys the entry `load` refers to.
        auto operation = load.operation;
        state.pending.pop_front();
        operation->Finish();
        return;
    }
    const float progress = load.operation->get_progress();
    if (progress < activationHold) {
        load.operation->Advance(std::min(activationHold, progress + progressPerFrame));
        return;
    }
    if (!load.operation->get_allowSceneActivation()) return;
    // Moved out and popped before the build, since scripts awaking in LoadNow may queue further
    // loads or ask get_isLoadingLevel, which no longer counts this one.
    PendingLoad current = std::move(load);
    state.pending.pop_front();
    try {
        LoadNow(current.index, current.additive);
    } catch (const Exception& error) {
        Debug::LogException(error);
    }
    // Reached after a logged failure as well, so code waiting on the operation goes on.
    current.operation->Finish();
}

void SceneManager::Reset() {
    State& state = TheState();
    state.pending.clear();
    state.deferred.clear();
    // Makes the next query read the scene list again, even for the same folder.
    state.settingsFolder.clear();
    state.loadedLevel = -1;
    state.loadedLevelName.clear();
    state.builds.clear();
}

}  // namespace engine
