#pragma once

#include <any>
#include <functional>
#include <string>

namespace game {

// Where a machine stands in a transition.
enum class VromiTransitionPhase : int {
    Entering = 1,      // the new state's content is loading
    EnterFirst = 2,    // the first enter phase is due
    EnterSecond = 3,   // the second enter phase is due
    Active = 4,        // no transition running
    Leaving = 5,       // the exit processes run
    Left = 6,          // the transition completes on the next update
    NotStarted = 7,    // nothing requested yet
};

// What CompleteTransition does to the stack.
enum class VromiStateChange : int { None = 0, Replace = 1, Push = 2, Back = 3, PopTo = 4 };

// Which input layer a machine keeps its object in.
enum class VromiStateInputMode : int { None = 0, Machine = 1, MachineOutsideInitial = 2, PerState = 3 };

// (previous state name, new state name); empty for no state.
using VromiStateChangedHandler = std::function<void(const std::string& previous, const std::string& current)>;

// Implemented by a state's content to receive the entry's data once loaded.
class IVromiStateDataReceiver {
public:
    virtual ~IVromiStateDataReceiver() = default;
    virtual void ReceiveStateData(const std::any& data) = 0;
};

}  // namespace game
