#pragma once

#include <string>
#include <utility>

namespace game {

// A state-change argument carrying a name and a number (a hit actor's state
// change gets the firing weapon's value under a fixed name).
class StateNameValueArgs {
public:
    StateNameValueArgs(std::string name_, float value_) : name(std::move(name_)), value(value_) {}

    std::string name;
    float value = 0.0f;
};

}  // namespace game
