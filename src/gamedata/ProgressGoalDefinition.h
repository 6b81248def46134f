#pragma once

#include <cstdint>

#include "gamedata/NamedDefinition.h"

namespace game {

// A numbered progress target.
class ProgressGoalDefinition : public NamedDefinition {
public:
    [[nodiscard]] std::int32_t get_Number() const { return number; }
    void set_Number(std::int32_t value) { number = value; }

private:
    static const bool registered;
    std::int32_t number = 0;
};

}  // namespace game
