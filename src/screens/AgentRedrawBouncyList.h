#pragma once

#include <any>

#include "vromi/VromiAgent.h"

namespace game {

// Rebuilds the scrolling lists on its object and below it when its agency
// sends an order of its kind.
class AgentRedrawBouncyList : public VromiAgent {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Redraw BouncyList";
    int messageKind = 4;
    // Handed to each list's rebuild.
    std::any dataValue;

    bool HandleOrder(const VromiAgentMessage& message) override;
    // Every active list on the object or below it, rebuilt with the data value.
    void Execute();

private:
    static const bool registered;
};

}  // namespace game
