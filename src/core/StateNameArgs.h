#pragma once

#include <string>

namespace game {

// A state-change argument naming an action that the receiving state performs
// when it knows the name (ordinal comparison).
class StateNameArgs {
public:
    StateNameArgs() = default;

    std::string name;  // set by the creator after construction
};

}  // namespace game
