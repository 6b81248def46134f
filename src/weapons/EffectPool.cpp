/*
 * Recycles effect instances per prefab and runs delayed spawns and returns. Spawn takes the oldest
 * free instance of the prefab's entry, or clones a new one, and records its id; Release uses that
 * id to find the entry and puts the instance back or destroys it. Both maps share the same entry
 * objects, and an instance in use has to appear in its entry and in the id map together. Update
 * counts the timed requests down and passes due ones to Spawn or Release.
 */
#include "weapons/EffectPool.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::GameObject;
using engine::Ref;

const bool EffectPool::registered = [] {
    engine::TypeRegistry::Register<EffectPool, engine::MonoBehaviour>("EffectPool");
    return true;
}();

// In local simulation space the particles stay relative to their system, so they move along when a
// pooled instance is placed elsewhere.
GameObject* EffectPool::CreateInstance(GameObject* prefab) {
    if (prefab == nullptr) return nullptr;
    auto* clone = dynamic_cast<GameObject*>(engine::Object::Instantiate(prefab));
    if (clone == nullptr) return nullptr;
    for (engine::ParticleSystem* system : clone->GetComponentsInChildren<engine::ParticleSystem>())
        system->set_simulationSpace(engine::ParticleSystemSimulationSpace::Local);
    return clone;
}

void EffectPool::Preload(GameObject* prefab, int count, int maxFree) {
    // With a limit of 8, a count of 9 is refused before anything changes. A limit of 0 or less
    // skips this check and makes Release keep nothing.
    if (maxFree >= 1 && count > maxFree) return;
    if (prefab == nullptr) return;
    std::shared_ptr<EffectPoolEntry>& slot = prefabEntries[prefab->GetInstanceID()];
    if (slot != nullptr) {
        // Release removes items from inUse, so the loop has to walk a copy.
        const std::vector<Ref<GameObject>> handedOut = slot->inUse;
        for (const Ref<GameObject>& instance : handedOut) Release(instance.get());
    } else {
        slot = std::make_shared<EffectPoolEntry>();
    }
    EffectPoolEntry& entry = *slot;
    entry.prefab = prefab;
    entry.maxFree = maxFree;
    entry.free.clear();
    entry.inUse.clear();
    for (int i = 0; i < count; ++i)
        if (GameObject* instance = CreateInstance(prefab); instance != nullptr) entry.free.emplace_back(instance);
}

GameObject* EffectPool::Spawn(GameObject* prefab, const engine::Vector3& position) {
    if (prefab == nullptr) return nullptr;
    auto found = prefabEntries.find(prefab->GetInstanceID());
    if (found == prefabEntries.end()) {
        // The first spawn of an unknown prefab sets up one instance and a limit of 8 free ones.
        // The limit does not cap how many can be in use.
        Preload(prefab, 1, 8);
        found = prefabEntries.find(prefab->GetInstanceID());
        if (found == prefabEntries.end()) return nullptr;
    }
    const std::shared_ptr<EffectPoolEntry> entry = found->second;
    GameObject* instance = nullptr;
    // Entries whose instance was destroyed elsewhere are discarded until a live one turns up or
    // the list is empty.
    while (instance == nullptr && !entry->free.empty()) {
        instance = entry->free.front().get();  // null once the engine destroyed it
        entry->free.erase(entry->free.begin());
    }
    if (instance == nullptr) instance = CreateInstance(entry->prefab.get());
    if (instance == nullptr) return nullptr;
    entry->inUse.emplace_back(instance);
    // Without this id Release would not recognise the instance and would ignore it.
    instanceEntries[instance->GetInstanceID()] = entry;
    instance->SetActive(true);
    instance->get_transform()->set_position(position);
    return instance;
}

// A failed load is cached as well, so the path is not tried again until Clear empties the cache.
GameObject* EffectPool::SpawnFromResource(const std::string& path) {
    auto found = pathPrefabs.find(path);
    if (found == pathPrefabs.end())
        found = pathPrefabs.emplace(path, Ref<GameObject>(engine::Resources::Load<GameObject>(path))).first;
    return Spawn(found->second.get(), engine::Vector3::zero);
}

void EffectPool::Release(GameObject* instance) {
    if (instance == nullptr) {
        // A destroyed instance reads as null: forget every one handed out.
        for (auto it = instanceEntries.begin(); it != instanceEntries.end();) {
            std::vector<Ref<GameObject>>& inUse = it->second->inUse;
            // Dead references have to go first, because the check below dereferences the ones
            // left. An id that no remaining reference carries is then dropped from the map.
            inUse.erase(std::remove(inUse.begin(), inUse.end(), nullptr), inUse.end());
            const int id = it->first;
            const bool held = std::any_of(inUse.begin(), inUse.end(),
                                          [id](const Ref<GameObject>& ref) { return ref->GetInstanceID() == id; });
            it = held ? std::next(it) : instanceEntries.erase(it);
        }
        return;
    }
    const auto found = instanceEntries.find(instance->GetInstanceID());
    if (found == instanceEntries.end()) return;
    // A copy of the shared pointer keeps the entry alive after its id is erased from the map
    // below.
    const std::shared_ptr<EffectPoolEntry> entry = found->second;
    const auto inUse = std::find_if(entry->inUse.begin(), entry->inUse.end(),
                                    [instance](const Ref<GameObject>& held) { return held == instance; });
    if (inUse == entry->inUse.end()) return;
    // Both records go before the instance is hidden, so a second Release of it finds no id and
    // returns.
    entry->inUse.erase(inUse);
    instanceEntries.erase(found);
    instance->SetActive(false);
    // With a limit of 8, an instance returned while 8 are already free is destroyed.
    if (static_cast<int>(entry->free.size()) < entry->maxFree) entry->free.emplace_back(instance);
    else engine::Object::Destroy(instance);
}

// A return looks for a held request with the same target. A pending return takes over the new
// delay, even if it is longer; spawns are appended without such a check.
void EffectPool::Schedule(const EffectPoolRequest& request) {
    if (request.kind == 1) {
        const auto pending = std::find_if(requests.begin(), requests.end(), [&request](const EffectPoolRequest& held) {
            return held.target == request.target;
        });
        if (pending != requests.end()) {
            if (pending->kind == 1) pending->delay = request.delay;
            return;
        }
    }
    requests.push_back(request);
}

void EffectPool::Update() {
    const float delta = engine::Time::get_deltaTime();
    std::size_t index = 0;
    while (index < requests.size()) {
        // A delay of 0.05 at 0.02 a frame runs 0.03, 0.01, -0.01 and falls due in the third frame.
        requests[index].delay -= delta;
        if (requests[index].delay > 0.0f) {
            ++index;
            continue;
        }
        // Carried out while still listed: a return it causes for the same target
        // only re-times this request, which then goes.
        const EffectPoolRequest due = requests[index];
        if (due.kind == 0) Spawn(due.target.get(), due.position);
        else Release(due.target.get());
        // The call may have emptied the list through Clear, hence the bounds check. After the
        // erase the index stays, since the next request has moved into this slot.
        if (index < requests.size()) requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Instances still in use are destroyed too, so pointers that callers got from Spawn must not be
// used afterwards.
void EffectPool::Clear() {
    for (const auto& [id, entry] : prefabEntries) {
        for (const Ref<GameObject>& instance : entry->free)
            if (instance != nullptr) engine::Object::Destroy(instance.get());
        for (const Ref<GameObject>& instance : entry->inUse)
            if (instance != nullptr) engine::Object::Destroy(instance.get());
    }
    prefabEntries.clear();
    pathPrefabs.clear();
    instanceEntries.clear();
    requests.clear();
}

// The pool owns the entry; Clear drops the pool's hold on it, so the pointer should not be kept.
const EffectPool::EffectPoolEntry* EffectPool::FindEntry(const GameObject* prefab) const {
    if (prefab == nullptr) return nullptr;
    const auto found = prefabEntries.find(prefab->GetInstanceID());
    return found != prefabEntries.end() ? found->second.get() : nullptr;
}

}  // namespace game
