/*
 * Spawns a prefab as a new effect on a start order and keeps the results in the inherited effects
 * list, oldest at the front. The callback given to EffectPlayback adds the new container, trims
 * the list and then starts the effect, at once or through StartWhenBegun. Stop and kill orders act
 * on the same list through the base class.
 */
#include "vromi/VromiAgentEffectSpawner.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "presentation/EffectContainer.h"
#include "presentation/EffectPlayback.h"

namespace game {

const bool VromiAgentEffectSpawner::registered = [] {
    engine::TypeRegistry::Register<VromiAgentEffectSpawner, VromiAgentEffectEnabler>("VromiAgentEffectSpawner")
        .Field("effectPrefab", &VromiAgentEffectSpawner::effectPrefab)
        .Field("maxEffects", &VromiAgentEffectSpawner::maxEffects)
        .Field("parentOverride", &VromiAgentEffectSpawner::parentOverride);
    return true;
}();

void VromiAgentEffectSpawner::Spawn(bool alternate) {
    engine::GameObject* parent = parentOverride.get() != nullptr ? parentOverride.get() : get_gameObject();
    if (parent == nullptr || !parent->get_activeInHierarchy()) return;
    // The callback holds a Ref, so it reads null and does nothing if the spawner is destroyed
    // before the instance arrives.
    const engine::Ref<VromiAgentEffectSpawner> self(this);
    EffectPlayback::Play(&effectPrefab, parent, [self, alternate](engine::GameObject* instance) {
        VromiAgentEffectSpawner* spawner = self.get();
        EffectContainer* effect = instance != nullptr ? instance->GetComponent<EffectContainer>() : nullptr;
        if (spawner == nullptr || effect == nullptr) return;
        spawner->effects.emplace_back(effect);
        // With maxEffects 1 and one effect still alive, the list holds two here, and the front
        // one, the older, is killed.
        spawner->Trim();
        // A new container sets its target up (stopped) at its start; it is started after that.
        if (effect->get_HasBegun())
            spawner->StartOne(effect, alternate);
        else
            spawner->StartCoroutine(spawner->StartWhenBegun(effect, alternate));
    });
}

engine::IEnumerator VromiAgentEffectSpawner::StartWhenBegun(engine::Ref<EffectContainer> effect, bool alternate) {
    while (effect.get() != nullptr && !effect->get_HasBegun()) co_yield nullptr;
    // Read again because the wait also ends when the effect has been destroyed.
    if (EffectContainer* started = effect.get()) StartOne(started, alternate);
}

void VromiAgentEffectSpawner::Trim() {
    std::erase_if(effects, [](const engine::Ref<EffectContainer>& entry) { return entry.get() == nullptr; });
    while (static_cast<int>(effects.size()) > std::max(maxEffects, 0)) KillEffect(effects.front().get());
}

void VromiAgentEffectSpawner::KillEffect(EffectContainer* effect) {
    if (effect != nullptr) {
        effect->Stop();
        effect->Kill();
    }
    // The entry goes even if the kill itself is still waiting out a delay; the loop in Trim relies
    // on this to end.
    std::erase_if(effects, [effect](const engine::Ref<EffectContainer>& entry) { return entry.get() == effect; });
}

}  // namespace game
