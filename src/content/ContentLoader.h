#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelLoadRecord.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace engine {
class GameObject;
class AsyncOperation;
}

namespace game {

class ContentCatalog;
class ContentResourceAdapter;
class DebugOptionBool;
class DownloadProgress;
class ContentEntry;
enum class ContentKind : std::int32_t;

// Finds content by path. In built-in-resources mode (1) every path is ready
// and Load is a resource load filtered by type. In asset-bundle mode (2)
// Initialize asks the catalogue loader for the content catalogue and Load
// takes the asset from the catalogue entry of the path, falling back to the
// built-in resources whenever the catalogue cannot provide it.
//
// The loading mode is decided once per process, on the first read of
// get_LoadingMode or by Initialize: asset bundles (2) when a file exists at
// FileLocations::get_BundleModeMarkerPath, else built-in resources (1).
//
// A catalogue request that delivers nothing (offline) marks the content as
// unavailable and is repeated after a back-off that doubles from
// kFirstRetryDelaySeconds up to kMaxRetryDelaySeconds, never in a tight loop.
// Main thread only.
class ContentLoader {
public:
    static constexpr int kUndecided = 0;
    static constexpr int kBuiltInResources = 1;
    static constexpr int kAssetBundles = 2;
    // The longest Load waits for a non-bundle entry it started loading.
    static constexpr int kLoadWaitMilliseconds = 250;
    static constexpr float kFirstRetryDelaySeconds = 2.0f;
    static constexpr float kMaxRetryDelaySeconds = 60.0f;
    using EntryPtr = std::shared_ptr<ContentEntry>;

    // loading mode
    static void DetectLoadingMode();
    // Stores the mode only while it is still undecided.
    static void SetLoadingMode(int mode);
    [[nodiscard]] static bool IsResourcesMode() { return get_LoadingMode() == kBuiltInResources; }
    // Undecided again (a restart, for tests).
    static void ResetLoadingMode();

    // lifecycle
    // Starts the loader once; the callback (may be empty) runs when it is ready:
    // at once for built-in resources, after the first catalogue in asset-bundle
    // mode. Later calls only run the callback, once the loader is ready; a
    // call while the first catalogue is awaited joins that wait. The first
    // call installs a ContentResourceAdapter as the device resource cache's loader.
    static void Initialize(const std::function<void()>& completed = {});
    [[nodiscard]] static bool get_IsInitialized();
    static void SetInitialized(bool value);
    // Decides the mode first while it is undecided.
    [[nodiscard]] static int get_LoadingMode();
    // Forgets the initialisation, the catalogue, the back-off, the handlers and
    // the resource adapter, which leaves the device resource cache (tests).
    static void Reset();
    // Raised when the catalogue is reloaded after the first initialisation.
    static int add_Initialized(std::function<void()> handler);
    static void remove_Initialized(int token);
    // The catalogue loader finished a load: completes the initialisation, or
    // raises Initialized once initialised.
    static void OnCatalogLoaded();
    static void CompleteInitialization();
    // True while the last catalogue request delivered nothing (asset-bundle
    // mode, server unreachable); cleared by the first catalogue that arrives.
    [[nodiscard]] static bool get_ContentUnavailable();
    // The wait before the next catalogue request; 0 before any failure.
    [[nodiscard]] static float get_RetryDelay();

    // lookup (no catalogue: nothing is found)
    [[nodiscard]] static EntryPtr FindInSource(const std::string& name, ContentKind source);
    // Audio, texture, text, bundle in that order, then the bundle holding the path.
    [[nodiscard]] static EntryPtr FindEntry(const std::string& name);
    // Bundle for no type and for a type the table lacks (which it then holds).
    [[nodiscard]] static ContentKind GetSourceForType(const engine::TypeInfo* type);
    [[nodiscard]] static EntryPtr FindEntryOfType(const std::string& name, const engine::TypeInfo* type);
    // Only in asset-bundle mode: the bundle entry holding the path.
    [[nodiscard]] static EntryPtr FindDefaultEntry(const std::string& name);
    [[nodiscard]] static std::string GetEntryAssetName(const std::string& name);

    // queries (true in built-in-resources mode unless said otherwise)
    [[nodiscard]] static bool IsEntryAvailable(const EntryPtr& entry);
    [[nodiscard]] static bool IsEntryLoadedOfType(const std::string& name, const engine::TypeInfo* type);
    [[nodiscard]] static bool IsAvailable(const std::string& name);
    [[nodiscard]] static bool IsAvailableOfType(const std::string& name, const engine::TypeInfo* type);
    // No mode test: false when no entry is found.
    [[nodiscard]] static bool IsLoaded(const std::string& name);
    [[nodiscard]] static bool IsEntryReadyOfType(const std::string& name, const engine::TypeInfo* type);
    // -1 when no entry is found; else the download size when above 0, else the size.
    [[nodiscard]] static std::int64_t GetEntrySize(const std::string& name, const engine::TypeInfo* type);

    // loading
    // Whether the content at the path can be loaded now: true when no entry
    // knows it; a bundle entry must be available and loaded, others available.
    [[nodiscard]] static bool IsEntryReady(std::string_view path);
    // The object at the path when it is of the type (or any type for none);
    // null when nothing is there. In asset-bundle mode the catalogue entry of
    // the path comes first: an unloaded bundle entry answers null; another
    // entry is started loading and waited for up to kLoadWaitMilliseconds;
    // whatever the catalogue cannot provide comes from the built-in resources.
    // The flag is the caller's and changes nothing.
    [[nodiscard]] static engine::Object* Load(std::string_view path, const engine::TypeInfo* type, int flag);
    // The game object (a prefab) at the path; null for an empty path or when
    // nothing of that type is there.
    [[nodiscard]] static engine::GameObject* LoadGameObject(std::string_view path, int flag);
    // Releases every loaded entry of every kind, bundles only when asked.
    static void ReleaseLoadedContent(bool includeBundles);

    // content list and pending downloads (ContentLoaderDownloads.cpp; asset-bundle mode only)
    // The list of fetched content: the application version, then one asset name a line.
    static constexpr const char* kContentListFileName = "content_list.txt";
    static constexpr const char* kPendingProgressLabel = "Downloading content";
    // Progress of a batch younger than this reports no time estimate.
    static constexpr float kEstimateDelaySeconds = 3.0f;
    [[nodiscard]] static std::string GetContentListPath();
    // Rewrites the list with every available or required entry of the catalogue.
    static void SaveContentList();
    // Appends an entry that just became available (required ones are not listed);
    // a list that does not exist yet is started with the version line.
    static void RecordAvailableEntry(const EntryPtr& entry);
    // Missing required entries, then listed entries no longer on the device; each once.
    static void RebuildPendingDownloads();
    [[nodiscard]] static bool HasPendingDownloads();
    [[nodiscard]] static const std::vector<EntryPtr>& get_PendingDownloads();
    // Downloads every pending entry; each leaves the list when its request ends, ok or not.
    static void StartPendingDownloads();
    // Progress 0..1 and seconds remaining (-1: no estimate yet) of the running batch.
    static void GetPendingDownloadStatus(float& progress, float& secondsRemaining);
    [[nodiscard]] static std::int64_t get_PendingBytes();
    static void set_PendingBytes(std::int64_t value);
    [[nodiscard]] static std::shared_ptr<DownloadProgress> get_PendingProgress();
    static void set_PendingProgress(std::shared_ptr<DownloadProgress> value);
    // Deletes the cached files that no catalogue entry claims.
    static void CleanCache();

    // debug reports and switches
    static constexpr const char* kCatalogReportHeading = "Content catalogue";
    static constexpr const char* kLoadedReportHeading = "Loaded content";
    // {0} kind name, {1} number of entries of the kind.
    static constexpr const char* kKindHeadingFormat = "{0} ({1})";
    static constexpr const char* kEntryLineFormat = "  {0}";
    static constexpr int kDebugSwitchCount = 5;
    static constexpr const char* kDebugSwitchNames[kDebugSwitchCount] = {
        "Content/Catalogue report", "Content/Loaded report", "Content/Save content list",
        "Content/Start pending downloads", "Content/Delete content list"};
    // Nothing unless initialised: every entry of every kind, under a heading per kind.
    static void WriteCatalogReport();
    // The loaded entries only; the kind headings still count every entry.
    static void WriteLoadedReport();
    [[nodiscard]] static const std::string& get_ReportText();
    // Switching one runs: catalogue report, loaded report, save the content
    // list, start the pending downloads, delete the content list.
    [[nodiscard]] static DebugOptionBool& GetDebugSwitch(int index);

    // catalogue: the current one, none until set
    [[nodiscard]] static std::shared_ptr<ContentCatalog> get_Catalog();
    static void set_Catalog(std::shared_ptr<ContentCatalog> catalog);

    // The device resource cache's loader that Initialize installs; none before.
    [[nodiscard]] static std::shared_ptr<ContentResourceAdapter> get_ResourceAdapter();
    static void set_ResourceAdapter(std::shared_ptr<ContentResourceAdapter> adapter);

    // Types of the type-to-source table that are not engine classes: a text
    // string (Text) and the root of every type (Other). A typed load of the
    // root type takes any object.
    [[nodiscard]] static const engine::TypeInfo& get_StringType();
    [[nodiscard]] static const engine::TypeInfo& get_RootObjectType();

    // level loading (ContentLoaderLevels.cpp)
    // Starts loading the level named by the path's file name (single or
    // additive, synchronous or not) on the persistent coroutine host and returns
    // its record at once; the callback (may be empty) gets the outcome once.
    // One load per path at a time: a path still loading is an ArgumentException.
    static std::shared_ptr<LevelLoadRecord> LoadLevel(const std::string& path, bool additive, bool asynchronous,
                                                      LevelLoadCallback callback = {});
    static std::shared_ptr<LevelLoadRecord> CreateLevelRecord(const std::string& path);
    static void RemoveLevelRecord(const std::string& path);
    // Forgets every level load in progress (Reset does too).
    static void ClearLevelRecords();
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
