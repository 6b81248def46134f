#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/LevelLoadRecord.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class ContentCatalog;

// Finds shipped content by path. This build loads from the engine's built-in
// resources only (loading mode 1): every path is ready, and Load is a resource
// load filtered by type.
//
// The loading mode is decided once per process, on the first read of
// get_LoadingMode or by Initialize: asset bundles (2) when a file exists at
// FileLocations::get_BundleModeMarkerPath, else built-in resources (1).
class ContentLoader {
public:
    static constexpr int kUndecided = 0;
    static constexpr int kBuiltInResources = 1;
    static constexpr int kAssetBundles = 2;

    // loading mode
    static void DetectLoadingMode();
    // Stores the mode only while it is still undecided.
    static void SetLoadingMode(int mode);
    [[nodiscard]] static bool IsResourcesMode() { return get_LoadingMode() == kBuiltInResources; }
    // Undecided again (a restart, for tests).
    static void ResetLoadingMode();

    // lifecycle
    // Starts the loader once; the callback (may be empty) runs when it is ready,
    // which for built-in resources is at once. Later calls only run the callback.
    static void Initialize(const std::function<void()>& completed = {});
    [[nodiscard]] static bool get_IsInitialized();
    // Decides the mode first while it is undecided.
    [[nodiscard]] static int get_LoadingMode();
    // Forgets the initialisation (tests).
    static void Reset();

    // loading
    // Whether the content at the path can be loaded now.
    [[nodiscard]] static bool IsEntryReady(std::string_view path);
    // The object at the path when it is of the type (or any type for none); null
    // when nothing is there. The mode selects the source (1: built-in resources).
    [[nodiscard]] static engine::Object* Load(std::string_view path, const engine::TypeInfo* type, int mode);

    // catalogue: the current one, none until set
    [[nodiscard]] static std::shared_ptr<ContentCatalog> get_Catalog();
    static void set_Catalog(std::shared_ptr<ContentCatalog> catalog);

    // level loading (ContentLoaderLevels.cpp)
    // Starts loading the level named by the path's file name (single or
    // additive, synchronous or not) on the persistent coroutine host and returns
    // its record at once; the callback (may be empty) gets the outcome once.
    // One load per path at a time: a path still loading is an ArgumentException.
    static std::shared_ptr<LevelLoadRecord> LoadLevel(const std::string& path, bool additive, bool asynchronous,
                                                      LevelLoadCallback callback = {});
    static std::shared_ptr<LevelLoadRecord> CreateLevelRecord(const std::string& path);
    static void RemoveLevelRecord(const std::string& path);
    [[nodiscard]] static int GetLevelLoadCount();
    // The record with its stored progress reset to 0; none when absent.
    static std::shared_ptr<LevelLoadRecord> TakeLevelRecord(const std::string& path);
    static std::shared_ptr<LevelLoadRecord> TakeLevelRecordAt(int index);
    // The engine load of the level; its operation for an asynchronous one.
    static std::shared_ptr<engine::AsyncOperation> StartLevelLoad(const std::string& path, bool additive,
                                                                   bool asynchronous);
    // Runs the callback with the result, then drops the record of its name.
    static void CompleteLevelLoad(const LevelLoadCallback& callback, const LevelLoadResult& result);
};

}  // namespace game
