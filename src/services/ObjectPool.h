#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "vromi/TypedWeakReference.h"

namespace engine {
class GameObject;
class TypeInfo;
}  // namespace engine

namespace game {

// Inactive game objects kept for reuse, keyed by object name only. The pool holds
// them weakly: an object destroyed elsewhere (a level load, a Destroy) drops out
// and is never handed out again. Main thread only.
class ObjectPool {
public:
    using ComponentTypes = std::vector<const engine::TypeInfo*>;

    // Broadcast, in this order and without requiring a receiver, to every object
    // handed out again (after it is activated); fresh objects get neither.
    static constexpr std::string_view kReuseMessage = "OnPoolReuse";
    static constexpr std::string_view kAfterReuseMessage = "OnPoolReused";

    // The largest number of entries kept under one name; -1: no limit.
    int maxPerName = -1;

    // access
    ObjectPool() = default;
    ~ObjectPool() { *self = nullptr; }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // The shared pool, created on first use and kept for the process.
    [[nodiscard]] static ObjectPool& get_Instance();

    // taking: a pooled object of the name (activated, reuse messages sent), else a
    // new active object of that name with `components` added in order. Null for an
    // empty name.
    [[nodiscard]] engine::GameObject* Get(std::string_view name, const ComponentTypes& components = {});
    // A pooled object of the prefab's name, else an instance of the prefab bearing
    // exactly its name, prepared for drawing (AssetBundleLoader::PrepareInstance),
    // with `components` added; then placed at the given position and rotation,
    // when given. Null for a null prefab.
    [[nodiscard]] engine::GameObject* Spawn(const engine::GameObject* prefab,
                                            std::optional<engine::Vector3> position = std::nullopt,
                                            std::optional<engine::Quaternion> rotation = std::nullopt,
                                            const ComponentTypes& components = {});
    [[nodiscard]] engine::GameObject* Spawn(const engine::GameObject* prefab, const ComponentTypes& components) {
        return Spawn(prefab, std::nullopt, std::nullopt, components);
    }

    // giving back, under the object's current name: deactivated and stored, or
    // destroyed (at the end of the frame) when its name's stack is full. Null and
    // destroyed objects are ignored; an object already stored is not stored again.
    void Release(engine::GameObject* object);
    // Releases after `seconds` of scaled time, from a coroutine on the DeviceInfo
    // singleton, which lives for the process. Released at once when it cannot be
    // had (while quitting).
    engine::Coroutine ReleaseAfter(engine::GameObject* object, float seconds);

    // queries: entries stored under the name, destroyed ones included until a take drops them
    [[nodiscard]] int GetPooledCount(std::string_view name) const;

private:
    using Entry = TypedWeakReference<engine::GameObject>;

    [[nodiscard]] engine::GameObject* TakePooled(std::string_view name);
    static void SendReuseMessages(engine::GameObject& object);

    // Last in, first out: the back is the top.
    std::unordered_map<std::string, std::vector<Entry>> pools;
    // Read by pending delayed releases, which outlive a private pool that goes first.
    std::shared_ptr<ObjectPool*> self = std::make_shared<ObjectPool*>(this);
};

}  // namespace game
