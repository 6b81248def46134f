/*
 * Collects the VromiStateBase components under the registry's object and finds them by name.
 * FindState collects on demand, whereas FindByObjectName sees only what an earlier EnsureStates
 * left in the list. Both return the first match in gathering order and skip references that are
 * null.
 */
#include "vromi/VromiStateRegistry.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiStateRegistry::registered = [] {
    engine::TypeRegistry::Register<VromiStateRegistry, engine::MonoBehaviour>("VromiStateRegistry");
    return true;
}();

void VromiStateRegistry::EnsureStates() {
    // A search that finds no states leaves the list empty, so the next call searches again.
    if (!states.empty()) return;
    for (VromiStateBase* state : get_gameObject()->GetComponentsInChildren<VromiStateBase>(false))
        states.emplace_back(state);
}

VromiStateBase* VromiStateRegistry::FindByObjectName(const std::string& name) const {
    for (const engine::Ref<VromiStateBase>& state : states)
        if (state != nullptr && state->get_gameObject()->get_name() == name) return state.get();
    return nullptr;
}

VromiStateBase* VromiStateRegistry::FindState(const std::string& name) {
    EnsureStates();
    for (const engine::Ref<VromiStateBase>& state : states)
        if (state != nullptr && state->MatchesName(name)) return state.get();
    return nullptr;
}

}  // namespace game
