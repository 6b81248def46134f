/*
 * Forwards a stored order to the central dispatch, choosing between one agency and every agency at
 * the moment of sending, and registers the order's fields by name during static initialisation.
 */
#include "vromi/VromiAgentOrderData.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiCentralDispatch.h"

namespace game {

const bool VromiAgentOrderData::registered = [] {
    engine::TypeRegistry::Register<VromiAgentOrderData>("VromiAgentOrderData")
        .Field("agencyName", &VromiAgentOrderData::agencyName)
        .Field("agentName", &VromiAgentOrderData::agentName)
        .Field("code", &VromiAgentOrderData::code);
    return true;
}();

void VromiAgentOrderData::Send(engine::GameObject* sender) const {
    VromiCentralDispatch* dispatch = VromiCentralDispatch::get_Instance();
    // Without a dispatch the order is dropped, neither kept for later nor reported.
    if (dispatch == nullptr) return;
    if (!agencyName.empty())
        dispatch->SendToAgent(agencyName, agentName, code, sender, {});
    else
        dispatch->SendToAllAgencies(agentName, code, sender, {});
}

}  // namespace game
