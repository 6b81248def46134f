#pragma once

#include "core/MachineState.h"

namespace game {

// What the calm states share about the shots they hear.
class ReactionRules {
public:
    ReactionRules() = delete;

    // A shot is not heard while the player's aim holds the quiet ability, or
    // when its event carries a shot value above 0 (the first one counts).
    [[nodiscard]] static bool IsShotUnheard(const StateArgs& args);
    static constexpr int kQuietAbility = 0x40;
};

}  // namespace game
