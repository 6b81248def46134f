/*
 * Sends a configurable action through the Vromi dispatcher when fired; the action name is
 * registered as a field, and Fire passes on the dispatcher's answer.
 */
#include "screens/UiTrigger.h"

#include <any>

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool UiTrigger::registered = [] {
    engine::TypeRegistry::Register<UiTrigger, engine::MonoBehaviour>("UiTrigger")
        .Field("actionName", &UiTrigger::actionName);
    return true;
}();

bool UiTrigger::Fire() {
    if (actionName.empty()) return false;
    return VromiActionDispatch::SendAction(actionName, get_gameObject(), std::any());
}

}  // namespace game
