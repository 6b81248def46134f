/*
 * Chooses which behaviour states an actor's machine holds, from its definition kind. The slot
 * numbers are the ids the states are reached by, and the same number can hold a different class in
 * another kind: slot 3 is the attack wind-up for kind 1 and the alert state for the default kinds.
 */
#include "actors/ActorStates.h"

#include "actors/AnimalActor.h"
#include "actors/RoamState.h"
#include "actors/WaitingState.h"

namespace game {

// The special flag is read only in the default branch. Kind 7, for example, gets slots 1 to 5, 7
// and 8 without it, but only 2 and 5 with it.
void InstallKindStates(StateMachine<AnimalActor>& machine, int kind, bool special) {
    switch (kind) {
        case 1:
            machine.AddState<RoamState>(2);
            machine.AddState<AttackWindUpState>(3);
            machine.AddState<AttackState>(6);
            machine.AddState<DeathState>(5);
            return;
        case 3:
            machine.AddState<WaitingState>(1);
            machine.AddState<DeathState>(5);
            machine.AddState<FleeState>(4);
            machine.AddState<HerdLeaderState>(7);
            machine.AddState<HerdFollowerState>(8);
            return;
        case 4:
            machine.AddState<FlierWaitState>(9);
            machine.AddState<FlierAttackState>(10);
            machine.AddState<FlierKilledState>(11);
            return;
        case 5:
            machine.AddState<ExplosivePathState>(12);
            return;
        // Adds nothing, so this kind has only the slot 0 state from the caller.
        case 6:
            return;
        default:
            if (special) {
                machine.AddState<StandState>(2);
                machine.AddState<DeathState>(5);
                return;
            }
            machine.AddState<HoldState>(1);
            machine.AddState<RoamState>(2);
            machine.AddState<AlertState>(3);
            machine.AddState<FleeState>(4);
            machine.AddState<DeathState>(5);
            machine.AddState<HerdLeaderState>(7);
            machine.AddState<HerdFollowerState>(8);
            return;
    }
}

}  // namespace game
