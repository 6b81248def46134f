#include "screens/DebugHideableObject.h"

#include <string>
#include <vector>

#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool DebugHideableObject::registered = [] {
    engine::TypeRegistry::Register<DebugHideableObject, engine::MonoBehaviour>("DebugHideableObject")
        .Field("deactivateToo", &DebugHideableObject::deactivateToo);
    // The switch is on the debug pages from the start, before any instance exists.
    (void)get_HideOption();
    return true;
}();

DebugOptionBool& DebugHideableObject::get_HideOption() {
    static DebugOptionBool option(std::string(HideObjectsGroup) + "/" + HideObjectsOption, false,
                                  [](bool value, DebugOptionBool&) { OnHideSwitchChanged(value); });
    return option;
}

void DebugHideableObject::Awake() {
    // Listed from awake to destroy, not while enabled: a deactivated object
    // must still be found to be shown again.
    Register();
}

void DebugHideableObject::OnHideSwitchChanged(bool hidden) {
    // A copy: activating an object runs its messages, which may list or unlist objects.
    const std::vector<engine::Ref<DebugHideableObject>> listed = get_Instances();
    for (const engine::Ref<DebugHideableObject>& entry : listed) {
        DebugHideableObject* object = entry.get();
        if (object == nullptr) continue;
        if (auto* renderer = object->get_gameObject()->GetComponent<engine::Renderer>()) renderer->set_enabled(!hidden);
        if (object->deactivateToo) object->get_gameObject()->SetActive(!hidden);
    }
}

}  // namespace game
