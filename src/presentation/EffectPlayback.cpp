/*
 * Loads effect prefabs through one shared map of references keyed by path text, and ends effects
 * through their container. Play creates a reference on the first use of a path and reuses it until
 * ReleaseAll empties the map.
 */
#include "presentation/EffectPlayback.h"

#include <map>
#include <memory>
#include <string>

#include "content/AssetReference.h"
#include "presentation/EffectContainer.h"

namespace game {

namespace {

// One reference per prefab path: it must outlive its loads, and keeps the
// loaded prefab for the next play.
std::map<std::string, std::unique_ptr<AssetReference>>& References() {
    static std::map<std::string, std::unique_ptr<AssetReference>> references;
    return references;
}

}  // namespace

void EffectPlayback::Play(const ContentPath* path, engine::GameObject* parent, SpawnedCallback onSpawned) {
    if (path == nullptr || path->get_Name().empty()) return;
    const std::string& text = path->ToString();
    // operator[] inserts an empty pointer for a new path, which the next line fills.
    auto& slot = References()[text];
    if (!slot) slot = std::make_unique<AssetReference>(text);
    slot->LoadAsync(
        [onSpawned = std::move(onSpawned)](engine::GameObject* instance, const std::any&) {
            if (onSpawned) onSpawned(instance);
        },
        parent);
}

void EffectPlayback::StopAndKill(engine::GameObject* object) {
    if (object == nullptr) return;
    // An object without a container gives null, which the other overload ignores.
    StopAndKill(object->GetComponent<EffectContainer>());
}

void EffectPlayback::StopAndKill(EffectContainer* container) {
    if (container == nullptr) return;
    container->Stop();
    container->Kill();
}

void EffectPlayback::ReleaseAll() { References().clear(); }

}  // namespace game
