/*
 * Both methods store their flag before calling the hook, so a hook that calls the same method
 * again with the same value returns at once instead of recursing.
 */
#include "vromi/VromiComponent.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiComponent::registered = [] {
    engine::TypeRegistry::Register<VromiComponent, engine::MonoBehaviour>("VromiComponent")
        .Field("active", &VromiComponent::active);
    return true;
}();

void VromiComponent::set_Active(bool value) {
    if (value == active) return;
    active = value;
    OnActiveChanged();
}

void VromiComponent::EnsureInitialized() {
    if (initialized) return;
    initialized = true;
    OnInitialize();
}

}  // namespace game
