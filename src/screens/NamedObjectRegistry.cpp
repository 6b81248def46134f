/*
 * Keeps one static map from names to scene objects, which components fill on enable and clear on
 * disable, and which Find reads from anywhere.
 */
#include "screens/NamedObjectRegistry.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool NamedObjectRegistry::registered = [] {
    engine::TypeRegistry::Register<NamedObjectRegistry, engine::MonoBehaviour>("NamedObjectRegistry")
        .Field("Target", &NamedObjectRegistry::Target)
        .Field("Key", &NamedObjectRegistry::Key);
    return true;
}();

std::unordered_map<std::string, engine::Ref<engine::GameObject>>& NamedObjectRegistry::Registry() {
    // Created on first use, so it exists whichever caller comes first.
    static std::unordered_map<std::string, engine::Ref<engine::GameObject>> registry;
    return registry;
}

void NamedObjectRegistry::OnEnable() {
    if (Target.get() == nullptr || Key.empty()) return;
    Registry()[Key] = Target;
}

void NamedObjectRegistry::OnDisable() {
    // Uses the current Key, which must therefore not change while the component is enabled.
    if (!Key.empty()) Registry().erase(Key);
}

// Erasing a key that is already gone does nothing.
void NamedObjectRegistry::OnDestroy() { OnDisable(); }

engine::GameObject* NamedObjectRegistry::Find(const std::string& key) {
    const auto& registry = Registry();
    const auto found = registry.find(key);
    // Looking up with find adds no empty entry, which would make HasAny true.
    return found != registry.end() ? found->second.get() : nullptr;
}

bool NamedObjectRegistry::HasAny() { return !Registry().empty(); }

void NamedObjectRegistry::Clear() { Registry().clear(); }

}  // namespace game
