#include "core/CallbackComponent.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool CallbackComponent::registered = [] {
    engine::TypeRegistry::Register<CallbackComponent, engine::MonoBehaviour>("CallbackComponent");
    return true;
}();

DebugOptionBool& CallbackComponent::get_Option() {
    static DebugOptionBool option("Debug: component callbacks", false);
    return option;
}

void CallbackComponent::OnGUI() {
    if (!always && !get_Option()) return;
    for (const auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace game
