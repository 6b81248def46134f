/*
 * Turns changes of one watched cache string into UI actions. Activation starts the listening and
 * settles the starting value; after that a notification for the key runs Apply, which reads the
 * string from the cache again, compares it with `lastValue`, looks up a mapping and sends its
 * actions. Disabling or destroying the component ends the listening.
 */
#include "vromi/VromiPersistentAdapterSendAction.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {
const bool mappingRegistered = [] {
    engine::TypeRegistry::Register<SendActionMapping>("SendActionMapping")
        .Field("value", &SendActionMapping::value)
        .Field("actions", &SendActionMapping::actions);
    return true;
}();
}  // namespace

// Initialisers in one source file run from top to bottom, so SendActionMapping is already
// registered when the field holding a list of it is.
const bool VromiPersistentAdapterSendAction::registered = [] {
    (void)mappingRegistered;
    engine::TypeRegistry::Register<VromiPersistentAdapterSendAction, ActivatingBehaviour>(
        "VromiPersistentAdapterSendAction")
        .Field("mappings", &VromiPersistentAdapterSendAction::mappings)
        .Field("data", &VromiPersistentAdapterSendAction::data)
        .Field("lastValue", &VromiPersistentAdapterSendAction::lastValue)
        .Field("ignoreInitialValue", &VromiPersistentAdapterSendAction::ignoreInitialValue)
        .Field("onlyWhenChanged", &VromiPersistentAdapterSendAction::onlyWhenChanged);
    return true;
}();

std::string VromiPersistentAdapterSendAction::get_CurrentValue() const {
    return VromiPersistentValue<std::string>::GetValue(data.key, std::string());
}

void VromiPersistentAdapterSendAction::OnActivated() {
    data.Listen([this](const VromiPersistentDataRef::Value&) { Apply(); });
    if (ignoreInitialValue)
        lastValue = get_CurrentValue();
    else
        Apply();
}

void VromiPersistentAdapterSendAction::OnDisable() { data.StopListening(); }

void VromiPersistentAdapterSendAction::OnDestroy() { data.StopListening(); }

void VromiPersistentAdapterSendAction::Apply() {
    std::string value = get_CurrentValue();
    if (onlyWhenChanged && value == lastValue) return;
    // Recorded before sending: an action that writes the same text to the key re-enters Apply and,
    // with `onlyWhenChanged`, stops at the check above. Unmapped and empty values are recorded
    // too, so "A", "", "A" sends the actions of "A" twice.
    lastValue = value;
    SendActions(FindMapping(value));
}

const SendActionMapping* VromiPersistentAdapterSendAction::FindMapping(const std::string& value) const {
    if (value.empty()) return nullptr;
    // With duplicate values the first mapping wins.
    for (const SendActionMapping& mapping : mappings)
        if (mapping.value == value) return &mapping;
    return nullptr;
}

void VromiPersistentAdapterSendAction::SendActions(const SendActionMapping* mapping) {
    if (mapping == nullptr) return;
    // A handler may change the mappings; send from a copy.
    const std::vector<std::string> actions = mapping->actions;
    for (const std::string& action : actions) (void)VromiActionDispatch::SendAction(action, get_gameObject(), {});
}

}  // namespace game
