#pragma once

#include "content/ContentPath.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiAgentKinds.h"

namespace game {

// An effect enabler whose start orders spawn a new effect from a prefab under
// its parent (its own object unless overridden) and start that one; at most
// maxEffects spawned effects are kept, the oldest stopped and killed first.
class VromiAgentEffectSpawner : public VromiAgentEffectEnabler {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Effect Spawner";
    ContentPath effectPrefab;
    int maxEffects = 1;
    engine::Ref<engine::GameObject> parentOverride;

    void StartAll() override { Spawn(false); }
    void StartAllAlternate() override { Spawn(true); }
    // Stops and then kills the effect, each honouring its delay, and forgets it.
    void KillEffect(EffectContainer* effect) override;

private:
    static const bool registered;
    void Spawn(bool alternate);
    engine::IEnumerator StartWhenBegun(engine::Ref<EffectContainer> effect, bool alternate);
    // Forgets destroyed entries, then kills the oldest while there are too many.
    void Trim();
};

}  // namespace game
