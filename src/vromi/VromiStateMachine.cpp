/*
 * Turns an action into a request for the state it names.
 */
#include "vromi/VromiStateMachine.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiStateMachine::registered = [] {
    engine::TypeRegistry::Register<VromiStateMachine, VromiStateMachineBase>("VromiStateMachine");
    return true;
}();

bool VromiStateMachine::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    VromiStateBase* state = get_Registry()->FindState(action);
    if (state == nullptr) return false;
    // The entry is marked alternate when the action matched the alternate name. The action counts
    // as handled even if RequestTransition ignores the request.
    RequestTransition(std::make_shared<VromiStateEntry>(state, 0, data, action == state->alternateName), false);
    return true;
}

}  // namespace game
