#include <filesystem>
#include <utility>
#include <vector>

#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/SceneManager.h"
#include "services/PersistentCoroutineHost.h"

namespace game {

namespace {

// The level loads in progress by path (exact comparison), in the order they began.
std::vector<std::pair<std::string, std::shared_ptr<LevelLoadRecord>>>& LevelLoads() {
    static std::vector<std::pair<std::string, std::shared_ptr<LevelLoadRecord>>> loads;
    return loads;
}

}  // namespace

void ContentLoader::ClearLevelRecords() { LevelLoads().clear(); }

namespace {

auto FindLoad(const std::string& path) {
    auto& loads = LevelLoads();
    auto it = loads.begin();
    while (it != loads.end() && it->first != path) ++it;
    return it;
}

std::string LevelNameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

void Complete(const LevelLoadCallback& callback, const std::string& path, LevelLoadStatus status) {
    ContentLoader::CompleteLevelLoad(callback, LevelLoadResult(path, status));
}

// Success is judged by the engine having built the level, not by the call
// returning: an unknown or broken scene builds nothing and ends as Failed. A
// synchronous load asked for during a frame, which the engine carries out at
// the frame's end, is judged by the build holding the scene.
engine::IEnumerator LevelLoadRoutine(std::string path, bool additive, bool asynchronous, LevelLoadCallback callback) {
    const std::string level = LevelNameOf(path);
    const int buildsBefore = engine::SceneManager::GetBuildCount(level);
    if (ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles) {
        const std::shared_ptr<ContentCatalog> catalog = ContentLoader::get_Catalog();
        const std::shared_ptr<BundleEntry> entry = catalog ? catalog->GetBundleEntry(path) : nullptr;
        if (!entry) {
            engine::Debug::LogError("Level '" + path + "' has no bundle in the content catalogue; it is not loaded.");
            Complete(callback, path, LevelLoadStatus::Failed);
            co_return;
        }
        if (!entry->get_IsLoaded() && !entry->BeginLoad({})) {
            engine::Debug::LogError("The bundle of level '" + path + "' cannot be opened; the level is not loaded.");
            Complete(callback, path, LevelLoadStatus::Failed);
            co_return;
        }
    }
    std::shared_ptr<engine::AsyncOperation> operation;
    try {
        operation = ContentLoader::StartLevelLoad(path, additive, asynchronous);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);  // a broken scene file; judged below
    }
    if (operation) {
        co_yield operation;
    } else if (engine::SceneManager::GetBuildCount(level) == buildsBefore) {
        // Asked for during a frame, a synchronous load happens at the frame's end;
        // it is complete now when the build holds the scene.
        const engine::Engine* engine = engine::Engine::Current();
        if (engine != nullptr && engine->get_isInFrame()) {
            const bool known = engine::SceneManager::HasScene(level);
            if (!known) engine::Debug::LogError("Level '" + path + "' did not load.");
            Complete(callback, path, known ? LevelLoadStatus::Loaded : LevelLoadStatus::Failed);
            co_return;
        }
    }
    const bool built = engine::SceneManager::GetBuildCount(level) > buildsBefore;
    if (!built) engine::Debug::LogError("Level '" + path + "' did not load.");
    Complete(callback, path, built ? LevelLoadStatus::Loaded : LevelLoadStatus::Failed);
}

}  // namespace

std::shared_ptr<LevelLoadRecord> ContentLoader::LoadLevel(const std::string& path, bool additive, bool asynchronous,
                                                          LevelLoadCallback callback) {
    std::shared_ptr<LevelLoadRecord> record = CreateLevelRecord(path);
    PersistentCoroutineHost* host = PersistentCoroutineHost::get_Instance();
    if (host == nullptr) {
        // Quitting or not playing: nothing can run the load; it ends at once.
        Complete(callback, path, LevelLoadStatus::Failed);
        return record;
    }
    (void)host->StartCoroutine(LevelLoadRoutine(path, additive, asynchronous, std::move(callback)));
    return record;
}

std::shared_ptr<LevelLoadRecord> ContentLoader::CreateLevelRecord(const std::string& path) {
    if (FindLoad(path) != LevelLoads().end())
        throw engine::ArgumentException("Level '" + path + "' is already being loaded.");
    auto record = std::make_shared<LevelLoadRecord>();
    record->set_Name(path);
    LevelLoads().emplace_back(path, record);
    return record;
}

void ContentLoader::RemoveLevelRecord(const std::string& path) {
    const auto it = FindLoad(path);
    if (it != LevelLoads().end()) LevelLoads().erase(it);
}

int ContentLoader::GetLevelLoadCount() { return static_cast<int>(LevelLoads().size()); }

std::shared_ptr<LevelLoadRecord> ContentLoader::TakeLevelRecord(const std::string& path) {
    const auto it = FindLoad(path);
    if (it == LevelLoads().end()) return nullptr;
    it->second->set_Progress(0.0f);
    return it->second;
}

std::shared_ptr<LevelLoadRecord> ContentLoader::TakeLevelRecordAt(int index) {
    auto& loads = LevelLoads();
    if (index < 0 || index >= static_cast<int>(loads.size())) return nullptr;
    const auto& record = loads[static_cast<std::size_t>(index)].second;
    record->set_Progress(0.0f);
    return record;
}

std::shared_ptr<engine::AsyncOperation> ContentLoader::StartLevelLoad(const std::string& path, bool additive,
                                                                      bool asynchronous) {
    const std::string level = LevelNameOf(path);
    std::shared_ptr<engine::AsyncOperation> operation;
    if (additive && asynchronous)
        operation = engine::Application::LoadLevelAdditiveAsync(level);
    else if (additive)
        engine::Application::LoadLevelAdditive(level);
    else if (asynchronous)
        operation = engine::Application::LoadLevelAsync(level);
    else
        engine::Application::LoadLevel(level);
    const auto it = FindLoad(path);
    if (it != LevelLoads().end()) {
        if (operation)
            it->second->set_Operation(operation);
        else
            it->second->set_Progress(1.0f);
    }
    return operation;
}

void ContentLoader::CompleteLevelLoad(const LevelLoadCallback& callback, const LevelLoadResult& result) {
    // The record goes even when the callback throws, or the path could never load again.
    try {
        if (callback) callback(result);
    } catch (...) {
        RemoveLevelRecord(result.get_Name());
        throw;
    }
    RemoveLevelRecord(result.get_Name());
}

}  // namespace game
