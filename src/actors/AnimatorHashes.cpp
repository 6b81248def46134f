#include "actors/AnimatorHashes.h"

#include "engine/Animator.h"

namespace game {

int AnimatorHashes::InitHash(const char* fieldName) { return engine::Animator::StringToHash(fieldName); }

#define MARKSMAN_HASH(set, field) const int set::field = AnimatorHashes::InitHash(#field)

MARKSMAN_HASH(AnimatorHashes, Idle);
MARKSMAN_HASH(AnimatorHashes, Walk);
MARKSMAN_HASH(AnimatorHashes, Run);
MARKSMAN_HASH(AnimatorHashes, Turn);
MARKSMAN_HASH(AnimatorHashes, Speed);

MARKSMAN_HASH(ActorAnimHashes, Alert);
MARKSMAN_HASH(ActorAnimHashes, Flee);
MARKSMAN_HASH(ActorAnimHashes, Dead);
MARKSMAN_HASH(ActorAnimHashes, Hit);
MARKSMAN_HASH(ActorAnimHashes, Attack);
MARKSMAN_HASH(ActorAnimHashes, WindUp);
MARKSMAN_HASH(ActorAnimHashes, Graze);
MARKSMAN_HASH(ActorAnimHashes, Wounded);
MARKSMAN_HASH(ActorAnimHashes, Trot);
MARKSMAN_HASH(ActorAnimHashes, Gallop);
MARKSMAN_HASH(ActorAnimHashes, Fall);
MARKSMAN_HASH(ActorAnimHashes, Rest);
MARKSMAN_HASH(ActorAnimHashes, HitFront);
MARKSMAN_HASH(ActorAnimHashes, HitLeft);
MARKSMAN_HASH(ActorAnimHashes, HitRight);
MARKSMAN_HASH(ActorAnimHashes, HitBody);

MARKSMAN_HASH(PopUpHashes, Rise);
MARKSMAN_HASH(PopUpHashes, Lower);
MARKSMAN_HASH(PopUpHashes, Hold);
MARKSMAN_HASH(PopUpHashes, Up);
MARKSMAN_HASH(PopUpHashes, Down);
MARKSMAN_HASH(PopUpHashes, Knock);
MARKSMAN_HASH(PopUpHashes, StopUp);
MARKSMAN_HASH(PopUpHashes, StopDown);

MARKSMAN_HASH(SpareAnimHashes, Spare0);
MARKSMAN_HASH(SpareAnimHashes, Spare1);

#undef MARKSMAN_HASH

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
