#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

namespace game {

// Where device resources come from. The default provider is the engine's
// Resources; the content loader may install its own.
class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;
    virtual void Initialize() {}
    virtual void Shutdown() {}
    [[nodiscard]] virtual engine::Object* Load(const std::string& path) = 0;
    [[nodiscard]] virtual engine::Object* Load(const std::string& path, const engine::TypeInfo* type) = 0;
    virtual void Unload(engine::Object* asset) = 0;
};

// One cached resource: its logical name, the loaded asset (null when loading
// failed) and how many Acquire calls hold it.
class DeviceResourceEntry {
public:
    explicit DeviceResourceEntry(std::string name);

    [[nodiscard]] engine::Object* get_Asset() const { return asset.get(); }
    void set_Asset(engine::Object* value) { asset = value; }
    [[nodiscard]] const std::string& get_Name() const { return name; }
    [[nodiscard]] int get_UseCount() const { return useCount; }
    [[nodiscard]] int get_Level() const { return level; }

private:
    friend class DeviceResourceCache;

    int useCount = 0;
    int level = 0;
    std::string name;
    engine::Ref<engine::Object> asset;
};

// Device resources by logical name, shared between users with a use count:
// the first Acquire loads, the last Release unloads. A name loads from its
// resource path: the name without its file extension. Main thread only.
class DeviceResourceCache {
public:
    // The entry (loaded on first use; its asset is null when nothing is
    // there), holding one more use; null for an empty name.
    static DeviceResourceEntry* Acquire(const std::string& name);
    static DeviceResourceEntry* Acquire(const std::string& name, int level);
    // The cached entry, or null; loads nothing and counts nothing.
    [[nodiscard]] static DeviceResourceEntry* Get(const std::string& name);
    // The cached entry's asset, or null.
    [[nodiscard]] static engine::Object* FindEntry(const std::string& name);
    [[nodiscard]] static bool Contains(const std::string& name);
    // One use less; at none the entry goes and its asset is unloaded.
    static void Release(const std::string& name);
    // Every entry acquired at this level or above goes at once.
    static void ReleaseLevel(int level);
    [[nodiscard]] static int GetDefaultLevel();
    static void SetDefaultLevel(int level);

    // loading
    // The resource path of a name: without its file extension.
    [[nodiscard]] static std::string ResolvePath(std::string_view name);
    // Replaces the provider (the current one is shut down, the new one
    // initialised); null returns to the engine's Resources.
    static void SetLoader(std::shared_ptr<IResourceProvider> provider);
    [[nodiscard]] static const std::shared_ptr<IResourceProvider>& GetLoader();

    // Drops every entry without unloading, and the provider (tests).
    static void Reset();

    DeviceResourceCache() = delete;
};

}  // namespace game
