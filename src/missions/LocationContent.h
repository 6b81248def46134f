#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ContentEntry;
class ContentRequest;
class DebugOptionBool;
class LocationDefinition;

// Which asset of a location a content reference is: four per-scene assets
// (kind 1 is the one the menus show), extra assets, and none.
enum class LocationAssetKind : std::int32_t { Scene = 0, Preview = 1, Props = 2, Sounds = 3, Extra = 4, None = 5 };

// The end of a location's fetch: every item arrived, some failed, or none
// failed but some were cancelled.
enum class LocationContentLoadResult : std::int32_t { Ok = 0, Failed = 1, Cancelled = 2 };

// One listed asset of a location: its kind and catalogue path, resolved to its
// catalogue entry on first use. A path without an entry counts as present,
// loaded and without size.
class ContentAssetRef {
public:
    using FetchDone = std::function<void(ContentAssetRef&, ContentRequest*)>;

    ContentAssetRef() = default;
    ContentAssetRef(LocationAssetKind kind, std::string path) : kind(kind), path(std::move(path)) {}

    [[nodiscard]] LocationAssetKind get_Kind() const { return kind; }
    [[nodiscard]] const std::string& get_Path() const { return path; }
    [[nodiscard]] bool IsValid() const { return kind != LocationAssetKind::None; }
    // The catalogue entry; a missing one is looked up again next time.
    [[nodiscard]] const std::shared_ptr<ContentEntry>& get_Entry();

    [[nodiscard]] bool IsAvailable();
    [[nodiscard]] bool IsLoaded();
    [[nodiscard]] bool IsFetching();
    // Fetches a missing entry; else calls onDone at once without a request.
    void FetchAsync(FetchDone onDone);
    void StartFetch();
    [[nodiscard]] bool LoadNow();
    void Unload(bool unloadAll);
    // The catalogue size; false for a path without an entry.
    [[nodiscard]] bool TryGetSize(std::int64_t& size);
    // 1 when available, else the running request's progress (0 without one).
    bool GetProgress(float& progress);

private:
    LocationAssetKind kind = LocationAssetKind::None;
    std::string path;
    std::shared_ptr<ContentEntry> entry;
};

// The content a location needs besides its scene (its per-scene assets, extra
// assets its missions use, the bundles holding its scenes): whether all of it
// is present, and fetching, loading and unloading it. In the built-in
// resources mode everything is present at once.
class LocationContent {
public:
    using FetchAllDone = std::function<void(LocationContentLoadResult)>;

    // Texts of the game's data.
    // A per-scene asset path: the prefix, the scene name, "_" and the kind name.
    static constexpr const char* kAssetPathPrefix = "Locations/";
    static constexpr const char* kExtraAssetPrefix = "LocationExtra_";
    static constexpr const char* kSceneBundlePrefix = "Scene_";
    static constexpr const char* kSimulateOptionName = "Simulate missing location content";

    // Counts a fetch's items to its end: each item once, whatever its name, and
    // calls its callback once with the result when the last one is in.
    class FetchTracker {
    public:
        FetchTracker(std::size_t total, FetchAllDone onDone);
        void CountFailure() { ++failures; }
        void CountCancel() { ++cancels; }
        // Reports item `index` done; a repeated report of one item is ignored.
        void Report(std::size_t index);
        [[nodiscard]] bool get_IsDone() const { return !onDone; }

    private:
        std::vector<bool> reported;
        std::size_t count = 0;
        std::int32_t failures = 0;
        std::int32_t cancels = 0;
        FetchAllDone onDone;
    };

    // `extraAssetPaths` and `moreAssetPaths` become extra assets in order.
    LocationContent(const LocationDefinition* location, const std::vector<std::string>& extraAssetPaths,
                    const std::vector<std::string>* moreAssetPaths);

    // When on, the content of every location but the start location behaves as missing.
    [[nodiscard]] static DebugOptionBool& get_SimulateContentOption();
    [[nodiscard]] static std::string GetKindName(LocationAssetKind kind);

    [[nodiscard]] const LocationDefinition* get_Location() const { return location; }
    [[nodiscard]] bool get_IsStartLocation() const { return startLocation; }
    void set_IsStartLocation(bool value) { startLocation = value; }
    [[nodiscard]] std::vector<ContentAssetRef>& get_Assets() { return assets; }
    [[nodiscard]] const std::vector<std::shared_ptr<ContentEntry>>& get_SceneBundles() const { return sceneBundles; }

    [[nodiscard]] bool IsContentReady();
    // Null for a kind outside the list; kind 4 is not a single asset and is refused.
    [[nodiscard]] ContentAssetRef* GetAssetRef(LocationAssetKind kind);
    [[nodiscard]] bool IsAssetAvailable(LocationAssetKind kind);
    // Fetches everything missing; onDone runs exactly once with the result.
    void FetchAll(FetchAllDone onDone);
    void StartFetch();
    // Cancels the running and queued fetches of its assets and scene bundles;
    // a FetchAll under way then reports a cancellation.
    void CancelFetch();
    [[nodiscard]] bool LoadAllNow();
    // Unloads every asset whose kind is not kept, and every scene bundle.
    void UnloadAll(const std::vector<LocationAssetKind>& keepKinds);
    // 0..1 of the bytes still to fetch; 1 when nothing sized is left.
    bool GetFetchProgress(float& progress);
    // Bytes to fetch; false when nothing has a size.
    [[nodiscard]] bool GetFetchSize(std::int64_t& bytes);

private:
    const LocationDefinition* location = nullptr;
    bool startLocation = false;
    std::vector<ContentAssetRef> assets;
    std::vector<std::shared_ptr<ContentEntry>> sceneBundles;
};

}  // namespace game
