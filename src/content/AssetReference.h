#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class ContentEntry;
class ObjectPool;

// A prefab named by path: makes sure its content is on the device and loaded
// (downloading it first in asset-bundle mode), keeps the loaded prefab and
// creates instances of it under a parent, each reported to a callback. The
// entry is resolved once and kept; the prefab is kept until a later LoadAsync
// finds its content released. Main thread only.
//
// Downloads finish after the call that started them: their completions reach
// the reference only while it still exists, and never create an instance for
// a reference destroyed meanwhile.
class AssetReference {
public:
    // True when the prefab can be loaded now.
    using DoneCallback = std::function<void(bool ok)>;
    using InstanceCallback = std::function<void(engine::GameObject* instance, const std::any& userData)>;

    // The pool (may be null) spawns the instances; otherwise the prefab is cloned.
    explicit AssetReference(std::string path, ObjectPool* pool = nullptr);
    AssetReference(const AssetReference&) = delete;
    AssetReference& operator=(const AssetReference&) = delete;

    // loading
    // Makes the prefab available and loaded, then creates one instance (under
    // `parent` when one is given; none when that parent is gone by then). False
    // only for an empty path, when nothing happens.
    bool LoadAsync(InstanceCallback instanceCallback, engine::GameObject* parent, std::any userData = {});
    // The loading half of LoadAsync: `done` learns whether the prefab can be
    // loaded now. False, without calling `done`, for an empty path.
    bool StartLoad(const DoneCallback& done);

    // queries
    // False for an empty path; true in built-in-resources mode or when the
    // catalogue has no entry for the prefab; else whether its entry is on the device.
    [[nodiscard]] bool IsAvailable();
    // The prefab's name once loaded, else empty.
    [[nodiscard]] std::string get_Name() const;
    [[nodiscard]] const std::string& get_Path() const { return path; }
    [[nodiscard]] engine::GameObject* get_Prefab() const { return prefab.get(); }
    [[nodiscard]] const std::shared_ptr<ContentEntry>& get_Entry() const { return entry; }
    // Whether the built-in resources hold an object at the path (loading it), or the catalogue an entry.
    [[nodiscard]] static bool Exists(const std::string& path);

    // A coroutine that waits 1 to 3 seconds (random) and then calls done(true).
    [[nodiscard]] static engine::IEnumerator DelaySuccess(DoneCallback done);

private:
    void ResolveEntry();
    bool FetchEntry(const DoneCallback& done);
    void Continue(bool ok, const InstanceCallback& instanceCallback, const engine::Ref<engine::GameObject>& parent,
                  bool parentGiven, const std::any& userData);
    void Instantiate(const InstanceCallback& instanceCallback, engine::GameObject* parent, const std::any& userData);

    std::shared_ptr<ContentEntry> entry;
    ObjectPool* pool = nullptr;
    engine::Ref<engine::GameObject> prefab;
    std::string path;
    // Completions hold it weakly: expired once the reference is gone.
    std::shared_ptr<AssetReference*> self;
};

}  // namespace game
