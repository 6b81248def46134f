/*
 * Both hooks take the same path: they send their action string with this object, then pass their
 * effect path to Spawn, which plays it for the same owner and places the new instance where this
 * effect is.
 */
#include "presentation/ChainConductor.h"

#include <any>

#include "content/ContentFieldAttributes.h"
#include "engine/TypeRegistry.h"
#include "presentation/EffectPlayback.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool ChainConductor::registered = [] {
    engine::TypeRegistry::Register<ChainConductor, EffectConductor>("ChainConductor")
        .Field("actionOnTrigger", &ChainConductor::actionOnTrigger)
        .Field("effectOnTrigger", &ChainConductor::effectOnTrigger)
        .Field("actionOnKill", &ChainConductor::actionOnKill)
        .Field("effectOnKill", &ChainConductor::effectOnKill)
        .With<InspectorFieldAttribute>(
            InspectorFieldAttribute().set_Tooltip("Effect to play after this effect is killed").set_LoadGroups(0));
    return true;
}();

void ChainConductor::OnEffectHookA() {
    VromiActionDispatch::SendAction(actionOnTrigger, get_gameObject(), std::any());
    Spawn(effectOnTrigger);
}

void ChainConductor::OnEffectKill(bool silent) {
    VromiActionDispatch::SendAction(actionOnKill, get_gameObject(), std::any());
    if (!silent) Spawn(effectOnKill);
    // The base comes last, so Spawn has read the container before the base's own kill handling
    // starts.
    EffectConductor::OnEffectKill(silent);
}

void ChainConductor::Spawn(const ContentPath& path) {
    EffectContainer* effect = container.get();
    // Without a container there is no owner or position to pass on, so nothing is spawned, though
    // the action has already gone out.
    if (effect == nullptr) return;
    const engine::Vector2 position = effect->GetScreenPosition();
    // The position is captured by value, so the callback needs nothing from this effect when it
    // runs.
    EffectPlayback::Play(&path, effect->get_Owner(), [position](engine::GameObject* instance) {
        if (instance == nullptr) return;
        if (auto* next = instance->GetComponent<EffectContainer>()) next->SetScreenPosition(position.x, position.y);
    });
}

}  // namespace game
