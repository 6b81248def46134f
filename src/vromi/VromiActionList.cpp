/*
 * Sends a stored list of action names through the dispatcher, one complete dispatch after another.
 */
#include "vromi/VromiActionList.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool VromiActionList::registered = [] {
    engine::TypeRegistry::Register<VromiActionList>("VromiActionList").Field("actions", &VromiActionList::actions);
    return true;
}();

void VromiActionList::Send(engine::GameObject* sender) const {
    const std::vector<std::string> names = actions;  // a handler may edit the list
    // The result is dropped, so an action nobody handles does not stop the later ones.
    for (const std::string& name : names) (void)VromiActionDispatch::SendAction(name, sender, {});
}

}  // namespace game
