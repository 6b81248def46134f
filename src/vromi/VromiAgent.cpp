/*
 * Ties an agent to the central dispatch: enabling calls Register and disabling calls Unregister,
 * both virtual so that a subclass can add work of its own.
 */
#include "vromi/VromiAgent.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiCentralDispatch.h"

namespace game {

const bool VromiAgent::registered = [] {
    engine::TypeRegistry::Register<VromiAgent, engine::MonoBehaviour>("VromiAgent")
        .Field("agencyName", &VromiAgent::agencyName)
        .Field("agentName", &VromiAgent::agentName);
    return true;
}();

void VromiAgent::Register() {
    if (VromiCentralDispatch* dispatch = VromiCentralDispatch::get_Instance()) dispatch->RegisterAgent(this);
}

void VromiAgent::Unregister() {
    // Tested first, so get_Instance is not called once the dispatch is gone.
    if (!VromiCentralDispatch::get_Exists()) return;
    if (VromiCentralDispatch* dispatch = VromiCentralDispatch::get_Instance()) dispatch->UnregisterAgent(this);
}

bool VromiAgent::HandleOrder(const VromiAgentMessage&) {
    return false;
}

}  // namespace game
