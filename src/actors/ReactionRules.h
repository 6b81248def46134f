#pragma once

#include "core/MachineState.h"

namespace game {

class AnimalActor;

// What the calm states share about the shots they hear.
class ReactionRules {
public:
    ReactionRules() = delete;

    // A shot is not heard while the player's aim holds the quiet ability, or
    // when its event carries a shot value above 0 (the first one counts).
    [[nodiscard]] static bool IsShotUnheard(const StateArgs& args);
    // Whether the first shot value of the event's named values is above 0;
    // false when it carries none.
    [[nodiscard]] static bool CarriesShotValue(const StateArgs& args);
    static constexpr int kQuietAbility = 0x40;
    // While the rig's kill camera follows another actor, a reaction a shot
    // starts is cut to this delay: the next update reacts.
    static constexpr float kAtOnce = 0.0001f;
    [[nodiscard]] static bool IsKillCameraOnAnother(const AnimalActor& actor);
};

}  // namespace game
