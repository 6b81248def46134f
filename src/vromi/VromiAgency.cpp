/*
 * Keeps the agents of one agency and sends them orders made of two codes. The queries start from
 * GetAgents, which leaves out destroyed entries, and return fresh lists of raw pointers; only the
 * random pick reads the stored entries directly. Name and address queries meet in SplitByNames,
 * which keeps joining order in both halves. Dispatch stores an order before delivering it, and
 * AddAgent replays it to latecomers until another Dispatch replaces it or Redeliver takes it away.
 */
#include "vromi/VromiAgency.h"

#include <algorithm>

#include "engine/Random.h"

namespace game {
namespace {

std::vector<std::string> AddressTexts(const std::vector<VromiAgentAddress>& addresses) {
    std::vector<std::string> texts;
    texts.reserve(addresses.size());
    for (const VromiAgentAddress& address : addresses) texts.push_back(address.text);
    return texts;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void VromiAgentOrder::DeliverTo(VromiAgent* agent, engine::GameObject* sender) const {
    if (agent == nullptr) return;
    // With targetNames {"a"}, codeMatched 2 and codeOther 5, an agent named "a" is handed 2 and
    // one named "b" is handed 5; with no target names, every agent gets codeOther.
    const int code = Contains(targetNames, agent->agentName) ? codeMatched : codeOther;
    (void)agent->HandleOrder(VromiAgentMessage{code, sender, {}});
}

void VromiAgentOrder::DeliverToAll(const std::vector<VromiAgent*>& agents, engine::GameObject* sender) const {
    for (VromiAgent* agent : agents) DeliverTo(agent, sender);
}

void VromiAgency::AddAgent(VromiAgent* agent, engine::GameObject* sender) {
    agents.emplace_back(agent);
    if (lastOrder != nullptr) lastOrder->DeliverTo(agent, sender);
}

void VromiAgency::RemoveAgent(VromiAgent* agent) {
    // Entries are compared through get(), so a destroyed one matches only a null argument.
    const auto found = std::find_if(agents.begin(), agents.end(),
                                    [agent](const engine::Ref<VromiAgent>& entry) { return entry.get() == agent; });
    if (found != agents.end()) agents.erase(found);
}

std::vector<VromiAgent*> VromiAgency::GetAgents() const {
    std::vector<VromiAgent*> live;
    for (const engine::Ref<VromiAgent>& entry : agents)
        if (VromiAgent* agent = entry.get()) live.push_back(agent);
    return live;
}

std::vector<VromiAgent*> VromiAgency::FindAgentsByName(const std::string& name) const {
    std::vector<VromiAgent*> found;
    for (VromiAgent* agent : GetAgents())
        if (agent->agentName == name) found.push_back(agent);
    return found;
}

std::vector<VromiAgent*> VromiAgency::SelectAgents(int mode) const {
    if (mode == 0) return GetAgents();
    if (mode != 1 || agents.empty()) return {};
    // The draw runs over the stored entries, destroyed ones included, so drawing one of those
    // gives an empty list. The test for an empty agency has to come first because the pick is used
    // directly as an index.
    const int pick = engine::Random::Range(0, static_cast<int>(agents.size()));
    VromiAgent* agent = agents[static_cast<std::size_t>(pick)].get();
    return agent == nullptr ? std::vector<VromiAgent*>{} : std::vector<VromiAgent*>{agent};
}

std::vector<VromiAgent*> VromiAgency::AgentsNotIn(const std::vector<VromiAgent*>& others) const {
    std::vector<VromiAgent*> rest;
    for (VromiAgent* agent : GetAgents())
        if (std::find(others.begin(), others.end(), agent) == others.end()) rest.push_back(agent);
    return rest;
}

std::vector<VromiAgent*> VromiAgency::AgentsNamedIn(const std::vector<std::string>& names) const {
    return SplitByNames(names).first;
}

std::pair<std::vector<VromiAgent*>, std::vector<VromiAgent*>> VromiAgency::SplitByNames(
    const std::vector<std::string>& names) const {
    std::pair<std::vector<VromiAgent*>, std::vector<VromiAgent*>> parts;
    for (VromiAgent* agent : GetAgents()) (Contains(names, agent->agentName) ? parts.first : parts.second).push_back(agent);
    return parts;
}

std::vector<VromiAgent*> VromiAgency::AgentsAddressed(const std::vector<VromiAgentAddress>& addresses) const {
    return SplitByNames(AddressTexts(addresses)).first;
}

std::pair<std::vector<VromiAgent*>, std::vector<VromiAgent*>> VromiAgency::SplitByAddresses(
    const std::vector<VromiAgentAddress>& addresses) const {
    return SplitByNames(AddressTexts(addresses));
}

void VromiAgency::Dispatch(const VromiAgentOrder& order, engine::GameObject* sender) {
    lastOrder = std::make_unique<VromiAgentOrder>(order);
    // GetAgents builds a separate list, so agents that join or leave while handling the order do
    // not disturb the loop.
    lastOrder->DeliverToAll(GetAgents(), sender);
}

void VromiAgency::Redeliver(engine::GameObject* sender) {
    if (lastOrder == nullptr) return;
    // Taken out before delivery, so an agent that joins meanwhile gets no replay from AddAgent,
    // and a nested Redeliver does nothing.
    const std::unique_ptr<VromiAgentOrder> order = std::move(lastOrder);
    order->DeliverToAll(GetAgents(), sender);
}

}  // namespace game
