#include "vromi/VromiAgency.h"

#include <algorithm>

namespace game {

void VromiAgency::AddAgent(VromiAgent* agent) {
    agents.emplace_back(agent);
}

void VromiAgency::RemoveAgent(VromiAgent* agent) {
    const auto found = std::find_if(agents.begin(), agents.end(),
                                    [agent](const engine::Ref<VromiAgent>& entry) { return entry.get() == agent; });
    if (found != agents.end()) agents.erase(found);
}

std::vector<VromiAgent*> VromiAgency::FindAgentsByName(const std::string& name) const {
    std::vector<VromiAgent*> found;
    for (const engine::Ref<VromiAgent>& entry : agents)
        if (VromiAgent* agent = entry.get(); agent != nullptr && agent->agentName == name) found.push_back(agent);
    return found;
}

}  // namespace game
