#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "vromi/VromiAgent.h"

namespace game {

// The agents that joined under one agency name, in joining order.
class VromiAgency {
public:
    // Destroyed agents read as null entries until they leave.
    std::vector<engine::Ref<VromiAgent>> agents;

    void AddAgent(VromiAgent* agent);
    // Removes its first occurrence.
    void RemoveAgent(VromiAgent* agent);
    // A new list of the live agents whose name equals `name` (ordinal).
    [[nodiscard]] std::vector<VromiAgent*> FindAgentsByName(const std::string& name) const;
};

}  // namespace game
