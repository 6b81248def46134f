#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

// An order as a timeline step stores it: the agency (empty: every agency), the
// agent name and the order code.
struct VromiAgentOrderData {
    std::string agencyName;
    std::string agentName;
    int code = 0;

    // To the agents of that name in the agency, or in every agency when the
    // agency name is empty; no data.
    void Send(engine::GameObject* sender) const;

private:
    static const bool registered;
};

}  // namespace game
