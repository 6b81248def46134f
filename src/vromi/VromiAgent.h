#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// What an agent is handed: the order code, the sending object and an optional payload.
struct VromiAgentMessage {
    int code = 0;
    engine::GameObject* sender = nullptr;
    std::any data;
};

// A component that carries out numbered orders of its agency. It joins the
// agency (through VromiCentralDispatch) while enabled and leaves it when
// disabled or destroyed.
class VromiAgent : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Base";
    std::string agencyName;
    // Several agents of one agency may share a name.
    std::string agentName;

    // agency membership
    virtual void Register();
    // Nothing once the dispatch is gone (quitting).
    virtual void Unregister();
    // True when the agent acted on the code.
    virtual bool HandleOrder(const VromiAgentMessage& message);

    // messages
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }

private:
    static const bool registered;
};

}  // namespace game
