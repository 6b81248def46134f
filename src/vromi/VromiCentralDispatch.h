#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/PersistentMonoSingleton.h"
#include "vromi/VromiAgency.h"

namespace game {

// The persistent registry of agencies by name, and the synchronous delivery of
// order codes to their agents. Code kNoOrder is never delivered. Agencies stay
// when their last agent leaves; enumeration follows their creation order.
class VromiCentralDispatch : public PersistentMonoSingleton<VromiCentralDispatch> {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Central Dispatch";
    static constexpr int kNoOrder = 5;

    // agencies
    // Null when no agency has that name.
    [[nodiscard]] VromiAgency* FindAgency(const std::string& name);
    // Creates the agent's agency when it is missing.
    void RegisterAgent(VromiAgent* agent);
    void UnregisterAgent(VromiAgent* agent);

    // sending
    // To every agent of the agency named `agentName`; nothing for an empty name or
    // a missing agency.
    void SendToAgent(const std::string& agencyName, const std::string& agentName, int code, engine::GameObject* sender,
                     const std::any& data);
    // The same in every agency, in creation order.
    void SendToAllAgencies(const std::string& agentName, int code, engine::GameObject* sender, const std::any& data);
    // `codeSelected` to the selected agents, then `codeOthers` to the agency's other agents.
    void SendSplit(const std::string& agencyName, const std::vector<VromiAgent*>& selected, int codeSelected,
                   int codeOthers, engine::GameObject* sender, const std::any& data);
    // `codeMatched` to the agents named by an address's text, then `codeOthers` to the rest.
    void SendByAddresses(const std::string& agencyName, const std::vector<VromiAgentAddress>& addresses,
                         int codeMatched, int codeOthers, engine::GameObject* sender, const std::any& data);
    // `code` to the agents named by an address's text.
    void SendToAddresses(const std::string& agencyName, const std::vector<VromiAgentAddress>& addresses, int code,
                         engine::GameObject* sender, const std::any& data);
    // HandleOrder of every agent, in order; nothing for kNoOrder. Null agents are skipped.
    static void Deliver(const std::vector<VromiAgent*>& agents, const VromiAgentMessage& message);

private:
    static const bool registered;

    OrderedMap<std::string, std::unique_ptr<VromiAgency>> agencies;
};

}  // namespace game
