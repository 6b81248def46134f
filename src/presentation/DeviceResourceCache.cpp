/*
 * Turns logical resource names into device paths, loads the assets and holds them while they are
 * in use. Acquire looks in the cache's own map first and then asks the registry, which reuses an
 * entry another holder keeps alive or makes a new one that loads through the variant loader and
 * the installed provider. The cache's pointers own entries while the registry's only observe them,
 * so an unload must run while a strong pointer still exists. Loader, registry and cache state sits
 * in function-local statics made on first use, without locking.
 */
#include "presentation/DeviceResourceCache.h"

#include <algorithm>
#include <unordered_map>

#include "content/ResourceVariantTable.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "presentation/DeviceQuality.h"

namespace game {

namespace {

// Resolved paths lose nothing to the clean-up: the shipped names carry no
// decoration to strip.
const std::regex& NamePattern() {
    static const std::regex pattern("$^");
    return pattern;
}

struct LoaderState {
    bool started = false;
    std::shared_ptr<IResourceProvider> provider;
};

LoaderState& Loader() {
    static LoaderState state;
    // The flag, not a null provider, marks the first use: after SetProvider(nullptr) the provider
    // stays null and the default does not come back. It is set before Initialize, so a provider
    // that calls back into the loader does not start it again.
    if (!state.started) {
        state.started = true;
        state.provider = ResourceVariantLoader::MakeDefaultProvider();
        state.provider->Initialize();
    }
    return state;
}

struct RegistryState {
    std::unordered_map<std::string, std::weak_ptr<DeviceResourceEntry>> live;
};

RegistryState& Registry() {
    static RegistryState state;
    return state;
}

struct CacheState {
    int defaultLevel = 0;
    std::unordered_map<std::string, std::shared_ptr<DeviceResourceEntry>> entries;
};

CacheState& Cache() {
    static CacheState state;
    return state;
}

engine::Object* OfType(engine::Object* object, const engine::TypeInfo* type) {
    // A null type means no filter. Otherwise the object's dynamic type decides, and an object
    // whose class is not registered is refused although it loaded.
    if (object == nullptr || type == nullptr) return object;
    const engine::TypeInfo* actual = engine::TypeRegistry::Find(typeid(*object));
    return actual != nullptr && actual->IsSubclassOf(*type) ? object : nullptr;
}

}  // namespace

engine::Object* ResourcesProvider::Load(const std::string& path) { return engine::Resources::Load(path); }

engine::Object* ResourcesProvider::Load(const std::string& path, const engine::TypeInfo* type) {
    return OfType(engine::Resources::Load(path), type);
}

// ---------------------------------------------------------------------------

const std::shared_ptr<IResourceProvider>& ResourceVariantLoader::GetProvider() { return Loader().provider; }

void ResourceVariantLoader::SetProvider(std::shared_ptr<IResourceProvider> provider) {
    LoaderState& state = Loader();
    if (provider != state.provider) {
        if (state.provider) state.provider->Shutdown();
        state.provider = std::move(provider);
    }
    if (state.provider) state.provider->Initialize();
}

std::shared_ptr<IResourceProvider> ResourceVariantLoader::MakeDefaultProvider() {
    return std::make_shared<ResourcesProvider>();
}

std::string ResourceVariantLoader::ResolvePath(std::string_view name) {
    std::string path(name);
    const ResourceVariantTable::Table& tables = ResourceVariantTable::get_Table();
    // The table is asked with the name as the caller wrote it, before any extension is cut.
    const int tier = DeviceQuality::GetResourceTier();
    if (tier >= 0 && tier < static_cast<int>(tables.size())) {
        const auto& table = tables[static_cast<std::size_t>(tier)];
        if (table) {
            if (const std::string* renamed = table->Find(path)) path = *renamed;
        }
    }
    if (path.empty()) return path;
    path = std::regex_replace(path, NamePattern(), "");
    // An extension is a dot in the file name with something after it; a name
    // that is nothing but a dot and an extension keeps it, so that no path
    // ends in a bare folder.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // Returning here leaves the whole path alone, doubled separators included: ".png", "ui/coin"
    // and "v1.2/coin" come back unchanged, the last because its dot (index 2) lies before the file
    // name (index 5).
    if (dot == std::string::npos || dot <= nameStart || dot + 1 == path.size()) return path;
    const std::string stem = path.substr(nameStart, dot - nameStart);
    if (slash == std::string::npos) return stem;
    // The folder without trailing or doubled separators ("/" for the root).
    std::string directory;
    // Skips a separator that follows another. "ui//icons/coin.png" has its last slash at index 9,
    // gives the folder "ui/icons" and the stem "coin", and resolves to "ui/icons/coin".
    for (std::size_t at = 0; at < slash; ++at)
        if (path[at] != '/' || directory.empty() || directory.back() != '/') directory += path[at];
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    if (directory.empty()) directory = "/";
    return directory + kSeparator + stem;
}

engine::Object* ResourceVariantLoader::Load(const std::string& name) {
    const std::string path = ResolvePath(name);
    const std::shared_ptr<IResourceProvider>& provider = GetProvider();
    return provider ? provider->Load(path) : engine::Resources::Load(path);
}

engine::Object* ResourceVariantLoader::Load(const std::string& name, const engine::TypeInfo* type) {
    const std::string path = ResolvePath(name);
    const std::shared_ptr<IResourceProvider>& provider = GetProvider();
    // The fallback has to apply the type filter itself, because the engine call is given only the
    // path.
    return provider ? provider->Load(path, type) : OfType(engine::Resources::Load(path), type);
}

std::vector<engine::Object*> ResourceVariantLoader::LoadAll(const std::vector<std::string>& names) {
    std::vector<engine::Object*> assets;
    assets.reserve(names.size());
    for (const std::string& name : names) assets.push_back(Load(name));
    return assets;
}

void ResourceVariantLoader::Unload(engine::Object* asset) {
    // A game object stays loaded, so an entry holding one can leave the registry and the cache
    // without its asset being unloaded.
    if (asset == nullptr || dynamic_cast<engine::GameObject*>(asset) != nullptr) return;
    const std::shared_ptr<IResourceProvider>& provider = GetProvider();
    if (provider)
        provider->Unload(asset);
    else
        engine::Resources::UnloadAsset(asset);
}

void ResourceVariantLoader::Reset() {
    LoaderState& state = Loader();
    state.provider = MakeDefaultProvider();
    state.provider->Initialize();
}

// ---------------------------------------------------------------------------

DeviceResourceEntry::DeviceResourceEntry(std::string name_) : name(std::move(name_)) {
    // Reads the member, because the parameter has already been moved from. A failed load leaves a
    // usable entry with a null asset.
    if (!name.empty()) asset = ResourceVariantLoader::Load(name);
}

std::shared_ptr<DeviceResourceEntry> DeviceResourceRegistry::Find(const std::string& name) {
    const auto found = Registry().live.find(name);
    return found == Registry().live.end() ? nullptr : found->second.lock();
}

std::shared_ptr<DeviceResourceEntry> DeviceResourceRegistry::GetOrLoad(const std::string& name) {
    std::shared_ptr<DeviceResourceEntry> entry = Find(name);
    // An entry without an asset is replaced, not repaired: other holders keep the old one while
    // the name now leads to the new one.
    if (entry && entry->get_Asset() != nullptr) return entry;
    entry = std::make_shared<DeviceResourceEntry>(name);
    Registry().live[name] = entry;
    return entry;
}

void DeviceResourceRegistry::Unload(const std::string& name) {
    // An expired entry also comes back as null, so the cache must still hold its pointer when it
    // calls this.
    const std::shared_ptr<DeviceResourceEntry> entry = Find(name);
    if (!entry) return;
    ResourceVariantLoader::Unload(entry->get_Asset());
    Registry().live.erase(name);
}

void DeviceResourceRegistry::Reset() { Registry().live.clear(); }

// ---------------------------------------------------------------------------

DeviceResourceEntry* DeviceResourceCache::Acquire(const std::string& name) {
    return Acquire(name, Cache().defaultLevel);
}

DeviceResourceEntry* DeviceResourceCache::Acquire(const std::string& name, int level) {
    if (name.empty()) return nullptr;
    auto& entries = Cache().entries;
    auto found = entries.find(name);
    if (found != entries.end()) {
        // The lowest level wins: acquired at 3 and then at 1, the entry has level 1, survives
        // ReleaseLevel(2) and goes with ReleaseLevel(1).
        found->second->level = std::min(found->second->level, level);
        // A resource that was missing, or has been destroyed since, is tried again.
        if (found->second->get_Asset() == nullptr) found->second->set_Asset(ResourceVariantLoader::Load(name));
    } else {
        found = entries.emplace(name, DeviceResourceRegistry::GetOrLoad(name)).first;
        found->second->level = level;
    }
    // Uses are counted even when the asset is null, so each successful Acquire needs its own
    // Release. The returned pointer is not an owner and holds only while the entry is kept.
    ++found->second->useCount;
    return found->second.get();
}

DeviceResourceEntry* DeviceResourceCache::Get(const std::string& name) { return Get(name, -1); }

DeviceResourceEntry* DeviceResourceCache::Get(const std::string& name, int level) {
    const auto found = Cache().entries.find(name);
    if (found != Cache().entries.end()) return found->second.get();
    // A miss with a level of 0 or more adds a use that the caller must release; a hit adds none
    // and leaves the entry's level as it was.
    return level >= 0 ? Acquire(name, level) : nullptr;
}

engine::Object* DeviceResourceCache::FindEntry(const std::string& name) {
    const DeviceResourceEntry* entry = Get(name);
    return entry != nullptr ? entry->get_Asset() : nullptr;
}

bool DeviceResourceCache::Contains(const std::string& name) {
    return !name.empty() && Cache().entries.count(name) != 0;
}

void DeviceResourceCache::Release(const std::string& name) {
    if (name.empty()) return;
    auto& entries = Cache().entries;
    const auto found = entries.find(name);
    // The registry's entry stays alive until it is unloaded below.
    std::shared_ptr<DeviceResourceEntry> held;
    if (found != entries.end()) {
        if (--found->second->useCount > 0) return;
        // Without this move the erase could drop the last strong pointer, and the registry would
        // find no live entry to unload.
        held = std::move(found->second);
        entries.erase(found);
    }
    DeviceResourceRegistry::Unload(name);
}

void DeviceResourceCache::ReleaseLevel(int level) {
    auto& entries = Cache().entries;
    std::vector<std::string> released;
    for (const auto& [name, entry] : entries) {
        if (entry->level < level) continue;
        entry->useCount = 0;
        DeviceResourceRegistry::Unload(name);
        // Erasing inside the range loop would invalidate its iterator, so the names are copied and
        // erased afterwards. This also keeps the cache's pointer alive during the Unload above.
        released.push_back(name);
    }
    for (const std::string& name : released) entries.erase(name);
}

int DeviceResourceCache::GetDefaultLevel() { return Cache().defaultLevel; }

void DeviceResourceCache::SetDefaultLevel(int level) { Cache().defaultLevel = level; }

void DeviceResourceCache::Reset() {
    Cache().entries.clear();
    Cache().defaultLevel = 0;
    DeviceResourceRegistry::Reset();
    ResourceVariantLoader::Reset();
}

}  // namespace game
