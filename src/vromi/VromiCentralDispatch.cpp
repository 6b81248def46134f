/*
 * Keeps agencies by name and turns each send call into a list of agents plus one order message.
 * The send methods differ only in how they choose the agents; all of them end in Deliver, which
 * calls HandleOrder directly, so the orders have been handled when a send returns. Sends look an
 * agency up without creating it, so agents have to be registered first.
 */
#include "vromi/VromiCentralDispatch.h"

#include "engine/TypeRegistry.h"

namespace game {

// The lambda is called at once, so the type is registered during static initialisation; the bool
// only gives that call a place to run.
const bool VromiCentralDispatch::registered = [] {
    engine::TypeRegistry::Register<VromiCentralDispatch, engine::MonoBehaviour>("VromiCentralDispatch");
    return true;
}();

VromiAgency* VromiCentralDispatch::FindAgency(const std::string& name) {
    // Find points at the stored unique_ptr, so the result is borrowed: the map keeps ownership.
    std::unique_ptr<VromiAgency>* found = agencies.Find(name);
    return found != nullptr ? found->get() : nullptr;
}

void VromiCentralDispatch::RegisterAgent(VromiAgent* agent) {
    if (agent == nullptr) return;
    // A new name yields an empty slot that the next line fills. A second agent with the same
    // agencyName finds the slot filled and joins that agency.
    std::unique_ptr<VromiAgency>& agency = agencies.GetOrAdd(agent->agencyName);
    if (agency == nullptr) agency = std::make_unique<VromiAgency>();
    agency->AddAgent(agent, get_gameObject());
}

void VromiCentralDispatch::UnregisterAgent(VromiAgent* agent) {
    if (agent == nullptr) return;
    // The lookup uses the name the agent carries now, so agencyName has to be the same as when the
    // agent was registered.
    if (VromiAgency* agency = FindAgency(agent->agencyName)) agency->RemoveAgent(agent);
}

void VromiCentralDispatch::SendToAgent(const std::string& agencyName, const std::string& agentName, int code,
                                       engine::GameObject* sender, const std::any& data) {
    if (agentName.empty()) return;
    VromiAgency* agency = FindAgency(agencyName);
    if (agency == nullptr) return;
    Deliver(agency->FindAgentsByName(agentName), VromiAgentMessage{code, sender, data});
}

void VromiCentralDispatch::SendToAllAgencies(const std::string& agentName, int code, engine::GameObject* sender,
                                             const std::any& data) {
    if (agentName.empty()) return;
    // Collected first: an agent acting on the order may register more agencies.
    std::vector<VromiAgency*> all;
    for (const auto& entry : agencies) all.push_back(entry.second.get());
    // The pointers survive a growing map because each agency is its own heap object. Agents are
    // looked up just before their agency's turn, so orders handled in an earlier agency can change
    // who is found in a later one.
    for (VromiAgency* agency : all) Deliver(agency->FindAgentsByName(agentName), VromiAgentMessage{code, sender, data});
}

void VromiCentralDispatch::SendSplit(const std::string& agencyName, const std::vector<VromiAgent*>& selected,
                                     int codeSelected, int codeOthers, engine::GameObject* sender,
                                     const std::any& data) {
    VromiAgency* agency = FindAgency(agencyName);
    if (agency == nullptr) return;
    // Worked out before the first delivery, so agents that join or leave while handling
    // codeSelected don't change this list. With agents A, B, C and B selected, B gets
    // codeSelected, then A and C get codeOthers.
    const std::vector<VromiAgent*> others = agency->AgentsNotIn(selected);
    // The selected agents aren't checked against the agency. Passing kNoOrder as either code
    // leaves that group out.
    Deliver(selected, VromiAgentMessage{codeSelected, sender, data});
    Deliver(others, VromiAgentMessage{codeOthers, sender, data});
}

void VromiCentralDispatch::SendByAddresses(const std::string& agencyName,
                                           const std::vector<VromiAgentAddress>& addresses, int codeMatched,
                                           int codeOthers, engine::GameObject* sender, const std::any& data) {
    VromiAgency* agency = FindAgency(agencyName);
    if (agency == nullptr) return;
    // One call yields both groups before any order is handled, so handlers can't move an agent
    // from one to the other.
    const auto [matched, others] = agency->SplitByAddresses(addresses);
    Deliver(matched, VromiAgentMessage{codeMatched, sender, data});
    Deliver(others, VromiAgentMessage{codeOthers, sender, data});
}

void VromiCentralDispatch::SendToAddresses(const std::string& agencyName,
                                           const std::vector<VromiAgentAddress>& addresses, int code,
                                           engine::GameObject* sender, const std::any& data) {
    VromiAgency* agency = FindAgency(agencyName);
    if (agency == nullptr) return;
    Deliver(agency->AgentsAddressed(addresses), VromiAgentMessage{code, sender, data});
}

void VromiCentralDispatch::Deliver(const std::vector<VromiAgent*>& agents, const VromiAgentMessage& message) {
    if (message.code == kNoOrder) return;
    // IsAlive is asked right before each call, so an agent that dies through an earlier agent's
    // order is skipped. The result of HandleOrder is dropped and can't stop the loop. The list
    // must not change while handlers run.
    for (VromiAgent* agent : agents)
        if (agent != nullptr && agent->IsAlive()) (void)agent->HandleOrder(message);
}

}  // namespace game
