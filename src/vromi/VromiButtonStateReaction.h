#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// A component that changes something while its button is in the visual state
// `stateName` (VromiButtonContainerStateTracker calls it): OnStateEnter as the
// state is entered, OnStateExit, undoing it, as the state is left. A reaction
// with an empty name is never called.
class VromiButtonStateReaction : public engine::MonoBehaviour {
public:
    std::string stateName;

    // The kind's name, shown where reactions are chosen.
    [[nodiscard]] virtual std::string GetDisplayName() const = 0;
    virtual void OnStateEnter() = 0;
    virtual void OnStateExit() = 0;

private:
    static const bool registered;
};

}  // namespace game
