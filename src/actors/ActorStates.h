#pragma once

#include "actors/ActorState.h"
#include "core/StateMachine.h"

namespace game {

// Slot 0 of every actor: the actor does nothing.
class IdleState : public ActorState {};

// Slot 1 of the plain default kinds, and the state a frozen actor is held in: nothing happens.
class HoldState : public ActorState {};

// The behaviour states of the other slots. Each is an actor state that does
// nothing yet; its behaviour is added with the state itself.
class WaitingState : public ActorState {};
class RoamState : public ActorState {};
class StandState : public ActorState {};
class AttackWindUpState : public ActorState {};
class AlertState : public ActorState {};
class FleeState : public ActorState {};
class DeathState : public ActorState {};
class AttackState : public ActorState {};
class HerdLeaderState : public ActorState {};
class HerdFollowerState : public ActorState {};
class FlierWaitState : public ActorState {};
class FlierAttackState : public ActorState {};
class FlierKilledState : public ActorState {};
class ExplosivePathState : public ActorState {};

// Fills the slots of an actor of this definition kind besides slot 0 (which
// the caller adds); `special` selects the special default set of the default
// kinds (0, 2, 7 to 10 and any unknown kind).
void InstallKindStates(StateMachine<AnimalActor>& machine, int kind, bool special);

}  // namespace game
