#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// Reusable instances of effect prefabs. An instance is handed out by Spawn,
// handed back by Release (now) or by a timed request (Schedule), hidden and kept
// for the next Spawn of its prefab, at most maxFree per prefab; beyond that it is
// destroyed. Free instances are reused first in, first out. Clear destroys every
// pooled instance and forgets everything (the application root calls it at a
// mission's end). Main thread only.
class EffectPool : public MonoSingleton<EffectPool> {
public:
    struct EffectPoolEntry {
        engine::Ref<engine::GameObject> prefab;
        int maxFree = 8;
        std::vector<engine::Ref<engine::GameObject>> free;   // taken from the front, returned at the back
        std::vector<engine::Ref<engine::GameObject>> inUse;
    };
    struct EffectPoolRequest {
        engine::Ref<engine::GameObject> target;  // the instance to return (kind 1) or the prefab to spawn (kind 0)
        float delay = 0.0f;
        int kind = 0;
        engine::Vector3 position;
    };

    EffectPool() = default;

    // Sets up (or resets) the prefab's entry with `count` new hidden-or-not
    // instances in its free list. Nothing when maxFree >= 1 and count > maxFree.
    void Preload(engine::GameObject* prefab, int count, int maxFree);
    // An instance of the prefab, active, at `position`; null for a null prefab.
    engine::GameObject* Spawn(engine::GameObject* prefab, const engine::Vector3& position);
    engine::GameObject* Spawn(engine::GameObject* prefab) { return Spawn(prefab, engine::Vector3::zero); }
    // Loads the prefab at a Resources path once (a failed load is remembered as none).
    engine::GameObject* SpawnFromResource(const std::string& path);
    // Hides an instance handed out by Spawn and keeps or destroys it; anything else is
    // ignored. Null (what a destroyed instance reads as) forgets the destroyed ones in use.
    void Release(engine::GameObject* instance);
    // A timed request; a second return of one instance only re-times the pending one.
    void Schedule(const EffectPoolRequest& request);
    void Clear();

    // A clone of the prefab whose active particle systems simulate in local space.
    static engine::GameObject* CreateInstance(engine::GameObject* prefab);

    // queries (tests and diagnostics)
    [[nodiscard]] const EffectPoolEntry* FindEntry(const engine::GameObject* prefab) const;
    [[nodiscard]] const std::vector<EffectPoolRequest>& get_Requests() const { return requests; }

    // messages
    void Update() override;

private:
    static const bool registered;

    // Keyed by instance id: an id is never reused, unlike an address.
    std::unordered_map<int, std::shared_ptr<EffectPoolEntry>> prefabEntries;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> pathPrefabs;
    std::unordered_map<int, std::shared_ptr<EffectPoolEntry>> instanceEntries;
    std::vector<EffectPoolRequest> requests;
};

}  // namespace game
