#include "core/CallbackComponent.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool CallbackComponent::registered = [] {
    engine::TypeRegistry::Register<CallbackComponent, engine::MonoBehaviour>("CallbackComponent")
        .Field("keepEnabled", &CallbackComponent::keepEnabled);
    // The switch is on the debug pages from the start, before any instance exists.
    (void)get_Option();
    return true;
}();

DebugOptionBool& CallbackComponent::get_Option() {
    static DebugOptionBool option(kOptionName, false,
                                  DebugOptionBoolCallback([](bool value, DebugOptionBool&) { OnSwitchChanged(value); }));
    return option;
}

CallbackComponent::CallbackId CallbackComponent::add_Callback(std::function<void()> callback) {
    if (!callback) return 0;
    const CallbackId id = nextId++;
    callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CallbackComponent::remove_Callback(CallbackId id) {
    std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
}

void CallbackComponent::Awake() {
    Register();
    set_enabled(get_Option().get_BoolValue());
}

void CallbackComponent::OnDestroy() { Unregister(); }

void CallbackComponent::OnGUI() {
    // A copy: a callback may add or remove callbacks.
    const auto running = callbacks;
    for (const auto& [id, callback] : running) callback();
}

void CallbackComponent::OnSwitchChanged(bool value) {
    // A copy: enabling runs messages that may create or destroy instances.
    const auto instances = get_Instances();
    for (const engine::Ref<CallbackComponent>& each : instances)
        if (CallbackComponent* component = each.get(); component != nullptr && !component->keepEnabled)
            component->set_enabled(value);
}

}  // namespace game
