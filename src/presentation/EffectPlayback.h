#pragma once

#include <functional>

#include "content/ContentPath.h"
#include "engine/GameObject.h"

namespace game {

class EffectContainer;

// Spawns effect prefabs by content path and ends running effects.
class EffectPlayback {
public:
    using SpawnedCallback = std::function<void(engine::GameObject* instance)>;

    // Loads the prefab at the path (kept for later plays), creates an instance
    // under `parent` (none when that parent is gone by then) and hands it to
    // onSpawned. Nothing for a null path or one with an empty name.
    static void Play(const ContentPath* path, engine::GameObject* parent, SpawnedCallback onSpawned);
    static void StopAndKill(engine::GameObject* object);
    static void StopAndKill(EffectContainer* container);
    // Forgets the loaded prefabs.
    static void ReleaseAll();
};

}  // namespace game
