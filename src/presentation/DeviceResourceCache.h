#pragma once

#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

namespace game {

// Where device resources come from. The default provider is the engine's
// Resources; the content loader installs its own.
class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;
    virtual void Initialize() {}
    virtual void Shutdown() {}
    [[nodiscard]] virtual engine::Object* Load(const std::string& path) = 0;
    [[nodiscard]] virtual engine::Object* Load(const std::string& path, const engine::TypeInfo* type) = 0;
    virtual void Unload(engine::Object* asset) = 0;
};

// The default provider: Resources.Load; starting, stopping and unloading do nothing.
class ResourcesProvider final : public IResourceProvider {
public:
    [[nodiscard]] engine::Object* Load(const std::string& path) override;
    [[nodiscard]] engine::Object* Load(const std::string& path, const engine::TypeInfo* type) override;
    void Unload(engine::Object*) override {}
};

// Turns a logical resource name into the resource path for this device (the
// resource tier's rename table, a clean-up pattern, no file extension) and
// loads or unloads through the installed provider. Main thread only.
class ResourceVariantLoader {
public:
    // The folder separator put back between a folder and a name.
    static constexpr const char* kSeparator = "/";

    // The installed provider; the default one until another is set. Null once
    // SetProvider(nullptr) took every provider away.
    [[nodiscard]] static const std::shared_ptr<IResourceProvider>& GetProvider();
    // A different provider: the current one is shut down; the new one (also
    // when it was current already) is initialised.
    static void SetProvider(std::shared_ptr<IResourceProvider> provider);
    // The provider of a fresh start (the engine's Resources).
    [[nodiscard]] static std::shared_ptr<IResourceProvider> MakeDefaultProvider();

    [[nodiscard]] static std::string ResolvePath(std::string_view name);
    // Null when nothing loads.
    [[nodiscard]] static engine::Object* Load(const std::string& name);
    [[nodiscard]] static engine::Object* Load(const std::string& name, const engine::TypeInfo* type);
    // One element per name, null for a failure.
    [[nodiscard]] static std::vector<engine::Object*> LoadAll(const std::vector<std::string>& names);
    // Nothing for null or a game object; without a provider Resources.UnloadAsset.
    static void Unload(engine::Object* asset);

    // The default provider again, with nothing initialised twice (tests).
    static void Reset();

    ResourceVariantLoader() = delete;
};

// One loaded resource: its logical name, the loaded asset (null when loading
// failed), how many Acquire calls of the cache hold it and the lowest level
// it was acquired with.
class DeviceResourceEntry {
public:
    // Loads the asset through ResourceVariantLoader unless the name is empty.
    explicit DeviceResourceEntry(std::string name);

    [[nodiscard]] engine::Object* get_Asset() const { return asset.get(); }
    void set_Asset(engine::Object* value) { asset = value; }
    [[nodiscard]] const std::string& get_Name() const { return name; }
    void set_Name(std::string value) { name = std::move(value); }
    [[nodiscard]] int get_UseCount() const { return useCount; }
    [[nodiscard]] int get_Level() const { return level; }

private:
    friend class DeviceResourceCache;

    int useCount = 0;
    int level = 0;
    std::string name;
    engine::Ref<engine::Object> asset;
};

// The live entry of every name, held weakly: two users of a name share one
// loaded asset while either holds it. Main thread only.
class DeviceResourceRegistry {
public:
    [[nodiscard]] static std::shared_ptr<DeviceResourceEntry> Find(const std::string& name);
    // The live entry when its asset loaded; otherwise a new entry (loading again).
    [[nodiscard]] static std::shared_ptr<DeviceResourceEntry> GetOrLoad(const std::string& name);
    // Unloads the live entry's asset and forgets the name.
    static void Unload(const std::string& name);
    static void Reset();

    DeviceResourceRegistry() = delete;
};

// Device resources held strongly with a use count and a release level, so a
// set acquired for a phase of the game is released together. Main thread only.
class DeviceResourceCache {
public:
    // The entry (loaded on first use; its asset is null when nothing is
    // there, and loading is tried again on the next Acquire), holding one more
    // use; null for an empty name.
    static DeviceResourceEntry* Acquire(const std::string& name);
    static DeviceResourceEntry* Acquire(const std::string& name, int level);
    // The cached entry, or null; loads nothing and counts nothing.
    [[nodiscard]] static DeviceResourceEntry* Get(const std::string& name);
    // The cached entry; when absent and level >= 0, Acquire(name, level).
    static DeviceResourceEntry* Get(const std::string& name, int level);
    // The cached entry's asset, or null.
    [[nodiscard]] static engine::Object* FindEntry(const std::string& name);
    [[nodiscard]] static bool Contains(const std::string& name);
    // One use less; at none the entry goes. The registry's live entry of the
    // name is unloaded (also for a name never acquired).
    static void Release(const std::string& name);
    // Every entry whose level is at or above this one goes and is unloaded.
    static void ReleaseLevel(int level);
    [[nodiscard]] static int GetDefaultLevel();
    static void SetDefaultLevel(int level);

    // Drops every entry without unloading, the registry, and the provider (tests).
    static void Reset();

    DeviceResourceCache() = delete;
};

}  // namespace game
