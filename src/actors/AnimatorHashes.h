#pragma once

#include <array>

namespace game {

// Hash sets: each field is the animator hash of its own name (the parameter and
// state-tag names of the shipped actor controllers). Every set also lists its
// fields by slot, in declaration order.
struct AnimatorHashes {
    static const int Idle;    // slot 0: tag of the idle states
    static const int Walk;    // slot 1: the walking bool and the tag of the move state
    static const int Run;
    static const int Turn;
    static const int Speed;

    static const std::array<int, 5>& Slots();
    // Animator hash of a field name.
    [[nodiscard]] static int InitHash(const char* fieldName);
};

struct ActorAnimHashes : AnimatorHashes {
    static const int Alert;
    static const int Flee;
    static const int Dead;
    static const int Hit;
    static const int Attack;
    static const int WindUp;
    static const int Graze;
    static const int Wounded;  // slot 7: a hit in zone 1 (the gut); never switched off
    static const int Trot;
    static const int Gallop;
    static const int Fall;
    static const int Rest;
    static const int HitFront;  // slot 12: any zone not named below
    static const int HitLeft;   // slot 13: zone 4 from the left
    static const int HitRight;  // slot 14: zone 4 from the right
    static const int HitBody;   // slot 15: zones 2, 3, 5, 9, 10 and 12

    static const std::array<int, 16>& Slots();
    // The hit-reaction trigger of a zone code and the side the hit came from.
    [[nodiscard]] static int GetHitReactionHash(int zoneCode, float side);
};

struct PopUpHashes : AnimatorHashes {
    static const int Rise;
    static const int Lower;
    static const int Hold;
    static const int Up;       // slot 3: tag of the up state
    static const int Down;     // slot 4: tag of the down state
    static const int Knock;    // slot 5: hit trigger
    static const int StopUp;   // slot 6
    static const int StopDown; // slot 7

    static const std::array<int, 8>& Slots();
};

struct SpareAnimHashes : AnimatorHashes {
    static const int Spare0;
    static const int Spare1;

    static const std::array<int, 2>& Slots();
};

}  // namespace game
