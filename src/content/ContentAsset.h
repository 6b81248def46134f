#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/ContentAssetHandle.h"
#include "content/ContentStore.h"
#include "engine/Exceptions.h"

namespace game {

// A handle on one content record of class T and the engine assets its fields
// name. Making it loads the record from the content store; Load or Request
// fetch the assets of the asked load groups (bits of the fields' inspector
// load groups; 7 = groups 1, 2 and 4) asynchronously, write them into the
// record's fields and call back once. The handle releases what it holds by
// group, and everything when it is disposed or destroyed. A record that is not
// found leaves the record null and requests call back at once with null.
// Main thread only.
template <class T>
class ContentAsset {
public:
    using Callback = std::function<void(const std::shared_ptr<T>& record)>;

    // NullReferenceException when the content store has no ready instance.
    explicit ContentAsset(std::string path) : handle(engine::TypeRegistry::Get<T>(), path, Load(path)) {}
    ContentAsset(std::string_view folder, std::string_view name) : ContentAsset(ContentStore::MakePath(folder, name)) {}

    // state
    [[nodiscard]] const std::string& get_Path() const { return handle.get_Path(); }
    [[nodiscard]] std::shared_ptr<T> get_Record() const {
        return std::static_pointer_cast<T>(handle.get_RecordPointer());
    }
    [[nodiscard]] std::int32_t get_LoadedGroups() const { return handle.get_LoadedGroups(); }
    [[nodiscard]] bool HasDependencies() const { return handle.HasDependencies(); }
    [[nodiscard]] const ContentAssetHandle& get_Handle() const { return handle; }

    // requests
    void Load(Callback callback) { Request(ContentAssetHandle::kAllGroups, false, std::move(callback)); }
    void Request(std::int32_t groups, bool deep, Callback callback) {
        handle.Request(groups, deep, Wrap(std::move(callback)));
    }
    // Takes the path as a bare record name and uses the first folder of T that has it.
    void LoadFirstFound(std::int32_t groups, bool deep, Callback callback) {
        const std::string name = handle.get_Path();
        if (ContentStore* store = ContentStore::get_Instance()) {
            for (const std::string& folder : store->GetFolders<T>()) {
                std::string path = ContentStore::MakePath(folder, name);
                if (std::shared_ptr<T> record = store->Load<T>(path)) {
                    handle.Replace(std::move(path), std::move(record));
                    Request(groups, deep, std::move(callback));
                    return;
                }
            }
        }
        handle.Request(0, deep, Wrap(std::move(callback)));
    }

    // release
    void UnloadExcept(std::int32_t keepGroups) { handle.UnloadExcept(keepGroups); }
    void ReleaseLater() { handle.ReleaseLater(); }
    void Dispose() { handle.Dispose(); }

private:
    static std::shared_ptr<void> Load(const std::string& path) {
        ContentStore* store = ContentStore::get_Instance();
        if (store == nullptr)
            throw engine::NullReferenceException("Content asset '" + path + "' made before the content store is ready");
        return store->Load<T>(path);
    }
    ContentAssetHandle::Callback Wrap(Callback callback) {
        if (!callback) return {};
        return [this, callback = std::move(callback)] { callback(get_Record()); };
    }

    ContentAssetHandle handle;
};

}  // namespace game
