#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentDependency.h"
#include "engine/TypeRegistry.h"

namespace game {

// The class-independent half of ContentAsset<T>: a loaded content record
// (type-erased) and the engine assets its fields name, fetched by load group,
// counted, and released by group or all at once. ContentAsset<T> is the typed
// face callers use. Main thread only.
//
// Every dependency is held exactly once: an asset already held is not asked
// for again by a later request, and a load that completes after its
// dependency was released (or the handle disposed) gives its reference back.
class ContentAssetHandle {
public:
    // The load groups of a full load.
    static constexpr std::int32_t kAllGroups = 7;
    using Callback = std::function<void()>;

    ContentAssetHandle(const engine::TypeInfo& type, std::string path, std::shared_ptr<void> record);
    ~ContentAssetHandle();
    ContentAssetHandle(const ContentAssetHandle&) = delete;
    ContentAssetHandle& operator=(const ContentAssetHandle&) = delete;

    // state
    [[nodiscard]] const std::string& get_Path() const;
    [[nodiscard]] void* get_Record() const;
    [[nodiscard]] const std::shared_ptr<void>& get_RecordPointer() const;
    [[nodiscard]] std::int32_t get_LoadedGroups() const;
    [[nodiscard]] bool HasDependencies() const;
    [[nodiscard]] bool get_IsDisposed() const;
    [[nodiscard]] int get_DeviceDependencyCount() const;
    [[nodiscard]] int get_BundleDependencyCount() const;
    // Makes another record (found by the caller) the handle's record and path.
    void Replace(std::string path, std::shared_ptr<void> record);

    // requests
    // Loads the dependencies of the groups (of referenced records too when
    // deep), then calls the callback once; at once when there is nothing to
    // wait for, or no record (groups 0 are recorded then).
    void Request(std::int32_t groups, bool deep, Callback callback);
    // The end of a request that found nothing to load.
    void Finish(std::int32_t groups);

    // release
    // Releases the dependencies outside keepGroups; the record's own fields of
    // released assets are cleared.
    void UnloadExcept(std::int32_t keepGroups);
    // Releases every dependency on the main thread later (not while the application quits).
    void ReleaseLater();
    void UnloadAll();
    // Only the first time: the record and callback go, every dependency is released, the path is cleared.
    void Dispose();

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace game
