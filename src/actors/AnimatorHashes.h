#pragma once

#include <array>

#include "engine/Animator.h"

namespace game {

// Hash sets: each field is the animator hash of its own name (the parameter and
// state-tag names of the shipped actor controllers). The hashes are constants,
// so a field holds its value before anything reads it, also from the initialiser
// of another file's constant. Every set also lists its fields by slot, in
// declaration order.
#define MARKSMAN_HASH_FIELD(field) static constexpr int field = engine::Animator::StringToHash(#field)

struct AnimatorHashes {
    MARKSMAN_HASH_FIELD(Idle);    // slot 0: tag of the idle states
    MARKSMAN_HASH_FIELD(Walk);    // slot 1: the walking bool and the tag of the move state
    MARKSMAN_HASH_FIELD(Run);
    MARKSMAN_HASH_FIELD(Turn);
    MARKSMAN_HASH_FIELD(Speed);

    static const std::array<int, 5>& Slots();
};

struct ActorAnimHashes : AnimatorHashes {
    MARKSMAN_HASH_FIELD(Alert);
    MARKSMAN_HASH_FIELD(Flee);
    MARKSMAN_HASH_FIELD(Dead);
    MARKSMAN_HASH_FIELD(Hit);
    MARKSMAN_HASH_FIELD(Attack);
    MARKSMAN_HASH_FIELD(WindUp);
    MARKSMAN_HASH_FIELD(Graze);
    MARKSMAN_HASH_FIELD(Wounded);  // slot 7: a hit in zone 1 (the gut); never switched off
    MARKSMAN_HASH_FIELD(Trot);
    MARKSMAN_HASH_FIELD(Gallop);
    MARKSMAN_HASH_FIELD(Fall);
    MARKSMAN_HASH_FIELD(Rest);
    MARKSMAN_HASH_FIELD(HitFront);  // slot 12: any zone not named below
    MARKSMAN_HASH_FIELD(HitLeft);   // slot 13: zone 4 from the left
    MARKSMAN_HASH_FIELD(HitRight);  // slot 14: zone 4 from the right
    MARKSMAN_HASH_FIELD(HitBody);   // slot 15: zones 2, 3, 5, 9, 10 and 12

    static const std::array<int, 16>& Slots();
    // The hit-reaction trigger of a zone code and the side the hit came from.
    [[nodiscard]] static int GetHitReactionHash(int zoneCode, float side);
};

struct PopUpHashes : AnimatorHashes {
    MARKSMAN_HASH_FIELD(Rise);
    MARKSMAN_HASH_FIELD(Lower);
    MARKSMAN_HASH_FIELD(Hold);
    MARKSMAN_HASH_FIELD(Up);       // slot 3: tag of the up state
    MARKSMAN_HASH_FIELD(Down);     // slot 4: tag of the down state
    MARKSMAN_HASH_FIELD(Knock);    // slot 5: hit trigger
    MARKSMAN_HASH_FIELD(StopUp);   // slot 6
    MARKSMAN_HASH_FIELD(StopDown); // slot 7

    static const std::array<int, 8>& Slots();
};

struct SpareAnimHashes : AnimatorHashes {
    MARKSMAN_HASH_FIELD(Spare0);
    MARKSMAN_HASH_FIELD(Spare1);

    static const std::array<int, 2>& Slots();
};

#undef MARKSMAN_HASH_FIELD

}  // namespace game
