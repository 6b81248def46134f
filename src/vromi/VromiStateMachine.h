#pragma once

#include "vromi/VromiStateMachineBase.h"

namespace game {

// One state at a time: a requested state replaces the current one.
class VromiStateMachine : public VromiStateMachineBase {
public:
    static constexpr const char* kMenuPath = "Vromi State/State Machine";

    [[nodiscard]] VromiStateChange GetChangeKind() const override { return VromiStateChange::Replace; }
    // An action naming a state (or its alternate name) requests it with the data.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

}  // namespace game
