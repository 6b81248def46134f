#pragma once

#include <any>
#include <utility>
#include <vector>

#include "core/StateType.h"
#include "engine/Exceptions.h"

namespace game {

template <class T>
class StateMachine;

// The arguments of a state change or an event: whatever records the owner and
// its states agree on (StateNameArgs, StateNameValueArgs, ...), read back with
// std::any_cast.
using StateArgs = std::vector<std::any>;

// The base of the states of a StateMachine<T>. The machine creates a fresh
// object on every entry, so a state carries nothing from one visit to the next.
// All four transitions are empty here; states override what they need.
template <class T>
class MachineState : public MachineStateBase {
public:
    using OwnerType = T;

    // transitions, called by the machine
    // After the state became current; `previousStateId` is -1 when none was.
    virtual void Enter(int previousStateId, const StateArgs& args) {
        (void)previousStateId;
        (void)args;
    }
    // Once per machine Update while current; a change requested from here is
    // carried out when this returns (the last request wins).
    virtual void Update() {}
    // Before the state stops being current; `nextStateId` is -1 when the machine is cleared.
    virtual void Exit(int nextStateId) { (void)nextStateId; }
    virtual void OnEvent(int eventId, const StateArgs& args) {
        (void)eventId;
        (void)args;
    }

    // machine
    [[nodiscard]] StateMachine<T>* get_Machine() const { return machine; }
    void set_Machine(StateMachine<T>* value) { machine = value; }
    // The owner of the machine; NullReferenceException outside a machine.
    [[nodiscard]] T& get_Owner() const { return Machine().get_Owner(); }
    [[nodiscard]] int get_CurrentStateId() const { return Machine().get_CurrentStateId(); }
    void ChangeState(int id, StateArgs args = {}) { Machine().ChangeState(id, std::move(args)); }

private:
    [[nodiscard]] StateMachine<T>& Machine() const {
        if (machine == nullptr)
            throw engine::NullReferenceException("The state " + TypeNames::Demangle(typeid(*this)) +
                                                 " does not belong to a state machine");
        return *machine;
    }

    StateMachine<T>* machine = nullptr;
};

}  // namespace game

#include "core/StateMachine.h"
