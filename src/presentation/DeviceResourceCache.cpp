#include "presentation/DeviceResourceCache.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"

namespace game {

namespace {

class ResourcesProvider final : public IResourceProvider {
public:
    engine::Object* Load(const std::string& path) override { return engine::Resources::Load(path); }
    engine::Object* Load(const std::string& path, const engine::TypeInfo* type) override {
        engine::Object* object = engine::Resources::Load(path);
        if (object == nullptr || type == nullptr) return object;
        const engine::TypeInfo* actual = engine::TypeRegistry::Find(typeid(*object));
        return actual != nullptr && actual->IsSubclassOf(*type) ? object : nullptr;
    }
    // Resources keeps its loads cached for the process.
    void Unload(engine::Object*) override {}
};

struct CacheState {
    int defaultLevel = 0;
    std::unordered_map<std::string, std::unique_ptr<DeviceResourceEntry>> entries;
    std::shared_ptr<IResourceProvider> provider;
};

CacheState& State() {
    static CacheState state;
    return state;
}

IResourceProvider& Provider() {
    if (!State().provider) {
        State().provider = std::make_shared<ResourcesProvider>();
        State().provider->Initialize();
    }
    return *State().provider;
}

void Unload(DeviceResourceEntry& entry) {
    if (engine::Object* asset = entry.get_Asset()) Provider().Unload(asset);
}

}  // namespace

DeviceResourceEntry::DeviceResourceEntry(std::string name_) : name(std::move(name_)) {
    if (!name.empty()) asset = Provider().Load(DeviceResourceCache::ResolvePath(name));
}

DeviceResourceEntry* DeviceResourceCache::Acquire(const std::string& name) {
    return Acquire(name, State().defaultLevel);
}

DeviceResourceEntry* DeviceResourceCache::Acquire(const std::string& name, int level) {
    if (name.empty()) return nullptr;
    auto& entries = State().entries;
    auto found = entries.find(name);
    if (found != entries.end()) {
        found->second->level = std::min(found->second->level, level);
    } else {
        found = entries.emplace(name, std::make_unique<DeviceResourceEntry>(name)).first;
        found->second->level = level;
    }
    ++found->second->useCount;
    return found->second.get();
}

DeviceResourceEntry* DeviceResourceCache::Get(const std::string& name) {
    const auto found = State().entries.find(name);
    return found == State().entries.end() ? nullptr : found->second.get();
}

engine::Object* DeviceResourceCache::FindEntry(const std::string& name) {
    const DeviceResourceEntry* entry = Get(name);
    return entry != nullptr ? entry->get_Asset() : nullptr;
}

bool DeviceResourceCache::Contains(const std::string& name) {
    return !name.empty() && State().entries.count(name) != 0;
}

void DeviceResourceCache::Release(const std::string& name) {
    if (name.empty()) return;
    auto& entries = State().entries;
    const auto found = entries.find(name);
    if (found == entries.end()) return;
    if (--found->second->useCount > 0) return;
    const std::unique_ptr<DeviceResourceEntry> entry = std::move(found->second);
    entries.erase(found);
    Unload(*entry);
}

void DeviceResourceCache::ReleaseLevel(int level) {
    auto& entries = State().entries;
    std::vector<std::string> doomed;
    for (const auto& [name, entry] : entries)
        if (entry->level >= level) doomed.push_back(name);
    for (const std::string& name : doomed) {
        const std::unique_ptr<DeviceResourceEntry> entry = std::move(entries[name]);
        entries.erase(name);
        Unload(*entry);
    }
}

int DeviceResourceCache::GetDefaultLevel() { return State().defaultLevel; }

void DeviceResourceCache::SetDefaultLevel(int level) { State().defaultLevel = level; }

std::string DeviceResourceCache::ResolvePath(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot <= slash + 1) || dot == 0 ||
        dot + 1 == name.size())
        return std::string(name);
    return std::string(name.substr(0, dot));
}

void DeviceResourceCache::SetLoader(std::shared_ptr<IResourceProvider> provider) {
    if (provider == State().provider) return;
    if (State().provider) State().provider->Shutdown();
    State().provider = std::move(provider);
    if (State().provider) State().provider->Initialize();
}

const std::shared_ptr<IResourceProvider>& DeviceResourceCache::GetLoader() {
    (void)Provider();
    return State().provider;
}

void DeviceResourceCache::Reset() {
    State().entries.clear();
    State().defaultLevel = 0;
    State().provider.reset();
}

}  // namespace game
