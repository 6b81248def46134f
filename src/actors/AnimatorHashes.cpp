/*
 * Gives the animator hashes of each set as an indexed list and picks the hit reaction from them.
 * Each list must keep the declaration order of its fields, since GetHitReactionHash reads by slot
 * number.
 */
#include "actors/AnimatorHashes.h"

namespace game {

const std::array<int, 5>& AnimatorHashes::Slots() {
    static const std::array<int, 5> slots{Idle, Walk, Run, Turn, Speed};
    return slots;
}

const std::array<int, 16>& ActorAnimHashes::Slots() {
    static const std::array<int, 16> slots{Alert, Flee,  Dead, Hit,  Attack,   WindUp,  Graze,    Wounded,
                                           Trot,  Gallop, Fall, Rest, HitFront, HitLeft, HitRight, HitBody};
    return slots;
}

const std::array<int, 8>& PopUpHashes::Slots() {
    static const std::array<int, 8> slots{Rise, Lower, Hold, Up, Down, Knock, StopUp, StopDown};
    return slots;
}

const std::array<int, 2>& SpareAnimHashes::Slots() {
    static const std::array<int, 2> slots{Spare0, Spare1};
    return slots;
}

// Only zone 4 looks at the side: -0.5 gives slot 13, while 0 or more gives slot 14. Unknown codes
// fall back to slot 12.
int ActorAnimHashes::GetHitReactionHash(int zoneCode, float side) {
    const auto& slots = Slots();
    switch (zoneCode) {
        case 2:
        case 3:
        case 5:
        case 9:
        case 10:
        case 12:
            return slots[15];
        case 4:
            return side < 0.0f ? slots[13] : slots[14];
        default:
            return slots[12];
    }
}

}  // namespace game
