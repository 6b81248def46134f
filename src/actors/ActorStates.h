#pragma once

#include "actors/ActorState.h"
#include "actors/ChargeStates.h"
#include "actors/FleeState.h"
#include "actors/FlierStates.h"
#include "actors/HerdStates.h"
#include "core/StateMachine.h"

namespace game {

// Slot 0 of every actor: the actor does nothing.
class IdleState : public ActorState {};

// Slot 1 of the plain default kinds, and the state a frozen actor is held in: nothing happens.
class HoldState : public ActorState {};

// Slot 2 of the special default actor: stands for the behaviour's idle time,
// then plays one idle action, and again, for as long as it is in the slot.
class StandState : public ActorState {
public:
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    [[nodiscard]] int get_Mode() const { return mode; }
    [[nodiscard]] float get_Timer() const { return timer; }

private:
    void StartStanding();
    void StartIdleAction();

    int mode = 0;  // 0 standing, 1 idle action
    float timer = 0.0f;
};

// Slot 12 of kind 5: sets the vehicle off on the path its objective slot names, once per entry.
class ExplosivePathState : public ActorState {
public:
    void Enter(int previousStateId, const StateArgs& args) override;
};

// A state that does nothing on entry, update or exit; no kind installs it.
class EmptyState : public ActorState {
public:
    void Enter(int, const StateArgs&) override {}
    void Update() override {}
    void Exit(int) override {}
};

// Slot 3 of the default kinds: the actor has noticed danger and stays alert
// for its behaviour's alert time, then flees (slot 4); a hit makes it flee at
// once. While something carries it (root-motion override) it stays.
class AlertState : public ActorState {
public:
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void Exit(int nextStateId) override;
    void OnEvent(int eventId, const StateArgs& args) override;
    [[nodiscard]] float get_Timer() const { return timer; }

private:
    float timer = 0.0f;
};

// Slot 5: the actor's death. Entering hands the body to physics with one
// velocity impulse along the killing shot, at the point where the shot's line
// meets the actor's colliders first; the other bodies keep the actor's running
// momentum. Every other live actor hears of the death (event 5).
class DeathState : public ActorState {
public:
    // The impulse's speed range, the boost of a light body and the lift of a
    // carried actor's bodies are the game-wide settings' death-impulse values.
    // The two death sounds: events of two themes in the actors' sound folder.
    static constexpr const char* kDeathCallEvent = "Death";
    static constexpr const char* kDeathCallTheme = "Animals";
    static constexpr const char* kBodyFallEvent = "BodyFall";
    static constexpr const char* kBodyFallTheme = "ForestAnimals";

    void Enter(int previousStateId, const StateArgs& args) override;
};

// Fills the slots of an actor of this definition kind besides slot 0 (which
// the caller adds); `special` selects the special default set of the default
// kinds (0, 2, 7 to 10 and any unknown kind).
void InstallKindStates(StateMachine<AnimalActor>& machine, int kind, bool special);

}  // namespace game
