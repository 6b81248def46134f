#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "vromi/VromiAgent.h"

namespace game {

// An agent's address: "<agent name>@<agency name>", or any text given whole.
class VromiAgentAddress {
public:
    explicit VromiAgentAddress(std::string value) : text(std::move(value)) {}
    VromiAgentAddress(const std::string& agentName, const std::string& agencyName)
        : text(agentName + "@" + agencyName) {}

    std::string text;
};

// An order kept by an agency: one code for the agents named in targetNames and
// another for the rest. Its delivery does not drop the no-order code.
class VromiAgentOrder {
public:
    explicit VromiAgentOrder(bool flag = false) : flag(flag) {}

    std::vector<std::string> targetNames;
    int codeMatched = 0;
    int codeOther = 0;
    // Stored with the order; not read here.
    bool flag = false;

    void DeliverTo(VromiAgent* agent, engine::GameObject* sender) const;
    void DeliverToAll(const std::vector<VromiAgent*>& agents, engine::GameObject* sender) const;
};

// The agents that joined under one agency name, in joining order, and the last
// order dispatched to them, which every agent that joins later receives at once.
class VromiAgency {
public:
    // Destroyed agents read as null entries until they leave.
    std::vector<engine::Ref<VromiAgent>> agents;
    std::unique_ptr<VromiAgentOrder> lastOrder;

    // Appends the agent and hands it the stored order, when there is one.
    void AddAgent(VromiAgent* agent, engine::GameObject* sender = nullptr);
    // Removes its first occurrence.
    void RemoveAgent(VromiAgent* agent);
    // A new list of the live agents whose name equals `name` (ordinal).
    [[nodiscard]] std::vector<VromiAgent*> FindAgentsByName(const std::string& name) const;
    // The live agents in order.
    [[nodiscard]] std::vector<VromiAgent*> GetAgents() const;
    // Mode 0: every agent; 1: one agent drawn with the engine's generator (none
    // for an empty agency); any other mode: none.
    [[nodiscard]] std::vector<VromiAgent*> SelectAgents(int mode) const;
    [[nodiscard]] std::vector<VromiAgent*> AgentsNotIn(const std::vector<VromiAgent*>& others) const;
    [[nodiscard]] std::vector<VromiAgent*> AgentsNamedIn(const std::vector<std::string>& names) const;
    [[nodiscard]] std::pair<std::vector<VromiAgent*>, std::vector<VromiAgent*>> SplitByNames(
        const std::vector<std::string>& names) const;
    [[nodiscard]] std::vector<VromiAgent*> AgentsAddressed(const std::vector<VromiAgentAddress>& addresses) const;
    [[nodiscard]] std::pair<std::vector<VromiAgent*>, std::vector<VromiAgent*>> SplitByAddresses(
        const std::vector<VromiAgentAddress>& addresses) const;
    // Stores the order, then delivers it to every agent.
    void Dispatch(const VromiAgentOrder& order, engine::GameObject* sender);
    // Delivers the stored order to every agent once more and forgets it.
    void Redeliver(engine::GameObject* sender);
};

}  // namespace game
