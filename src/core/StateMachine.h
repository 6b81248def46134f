#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugTrace.h"
#include "core/MachineState.h"
#include "core/StateType.h"
#include "debug/DebugOptionBool.h"
#include "engine/Exceptions.h"

namespace game {

// The state machine of an owner (an actor, a weapon controller, ...): a state
// class per state id, a fresh state object created on every entry, and state id
// -1 for "no state". A change requested while the current state's Update runs
// is carried out right after that Update (only the last such request; a
// request for -1 cancels the earlier ones), so a state never exits in the
// middle of its own Update. Every other request is carried out at once.
//
// The owner is not owned and must outlive the machine. A state object that
// leaves while one of its own calls is still running (ClearState from its
// Update, a change from its Enter) is kept alive until the machine call that
// started it all returns. Main thread only.
template <class T>
class StateMachine {
public:
    // Name of the per-T option that walks the call stack on every state change.
    static constexpr const char* kTraceOptionName = "Trace state changes";

    // construction: no state is current; ids run from 0 to stateCount - 1
    StateMachine(T& owner, int stateCount);
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // queries
    [[nodiscard]] T& get_Owner() const { return owner; }
    [[nodiscard]] int get_CurrentStateId() const { return currentStateId; }
    [[nodiscard]] MachineState<T>* get_CurrentState() const { return currentState.get(); }
    // A stamp taken whenever the current state object is replaced or left, never
    // the same twice among the machines of T (0 before the first): while it
    // stands still, get_CurrentState gives the same object.
    [[nodiscard]] std::uint64_t get_SwitchStamp() const { return switchStamp; }
    // False for an empty slot and for an id outside [0, stateCount).
    [[nodiscard]] bool HasState(int id) const;

    // registration: replaces what the id held; IndexOutOfRangeException for an id
    // outside [0, stateCount)
    template <class TState>
    void AddState(int id) {
        SetState(id, StateType::Of<TState>());
    }
    void SetState(int id, StateType type);

    // changes
    // -1 (any negative id) means no state; an id at or past stateCount throws
    // IndexOutOfRangeException; entering a slot whose class is not a
    // MachineState<T> throws InvalidCastException before the current state exits.
    void ChangeState(int id, StateArgs args = {});
    // ChangeState for every id, ascending, whose slot holds exactly `type` (the last stays).
    void ChangeStateTo(const StateType& type, const StateArgs& args = {});
    // Leaves the current state at once (Exit(-1)), also from inside its Update.
    void ClearState();
    // To the current state's OnEvent; nothing when no state is current.
    void SendEvent(int eventId, const StateArgs& args = {});
    // The owner calls it once per frame: the current state's Update, then the
    // change it requested, if any.
    void Update();

    // diagnostics: one option per T, all under kTraceOptionName, off at start
    [[nodiscard]] static DebugOptionBool& get_traceStateChanges();

private:
    // Retires the states that left during a public call once the outermost one returns.
    class CallScope {
    public:
        explicit CallScope(StateMachine& machine_) : machine(machine_) { ++machine.callDepth; }
        ~CallScope() {
            if (--machine.callDepth == 0 && !machine.retired.empty()) {
                auto leaving = std::move(machine.retired);
                machine.retired.clear();
            }
        }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        StateMachine& machine;
    };

    // IndexOutOfRangeException past the last id, and below 0 unless `noneAllowed`.
    void CheckId(int id, bool noneAllowed) const;
    // Exits the current state and makes a fresh state of `id` current (none for
    // a negative id or an empty slot); no Enter.
    void SwitchTo(int id);
    void EnterCurrent(int previousStateId, const StateArgs& args) {
        if (currentState != nullptr) currentState->Enter(previousStateId, args);
    }

    T& owner;
    int currentStateId = -1;
    std::unique_ptr<MachineState<T>> currentState;
    std::uint64_t switchStamp = 0;
    static inline std::uint64_t lastSwitchStamp = 0;
    std::vector<StateType> stateTypes;
    bool isUpdating = false;
    int pendingStateId = -1;
    StateArgs pendingArgs;
    std::vector<std::unique_ptr<MachineState<T>>> retired;
    int callDepth = 0;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
StateMachine<T>::StateMachine(T& owner_, int stateCount) : owner(owner_) {
    if (stateCount < 0)
        throw engine::ArgumentOutOfRangeException("A state machine needs a state count of 0 or more, not " +
                                                  std::to_string(stateCount));
    stateTypes.resize(static_cast<std::size_t>(stateCount));
    (void)get_traceStateChanges();
}

template <class T>
DebugOptionBool& StateMachine<T>::get_traceStateChanges() {
    static DebugOptionBool option(kTraceOptionName, false);
    return option;
}

template <class T>
bool StateMachine<T>::HasState(int id) const {
    return id >= 0 && id < static_cast<int>(stateTypes.size()) && !stateTypes[static_cast<std::size_t>(id)].IsEmpty();
}

template <class T>
void StateMachine<T>::CheckId(int id, bool noneAllowed) const {
    if (id >= static_cast<int>(stateTypes.size()) || (id < 0 && !noneAllowed))
        throw engine::IndexOutOfRangeException("State id " + std::to_string(id) + " is outside the " +
                                               std::to_string(stateTypes.size()) + " states of the machine of " +
                                               TypeNames::FullNameOf<T>());
}

template <class T>
void StateMachine<T>::SetState(int id, StateType type) {
    CheckId(id, false);
    stateTypes[static_cast<std::size_t>(id)] = std::move(type);
}

template <class T>
void StateMachine<T>::ChangeState(int id, StateArgs args) {
    if (get_traceStateChanges()) DebugTrace::WalkStack(true);
    CheckId(id, true);
    if (isUpdating) {
        pendingStateId = id;
        pendingArgs = std::move(args);
        return;
    }
    CallScope scope(*this);
    const int previousStateId = currentStateId;
    SwitchTo(id);
    EnterCurrent(previousStateId, args);
}

template <class T>
void StateMachine<T>::ChangeStateTo(const StateType& type, const StateArgs& args) {
    for (std::size_t id = 0; id < stateTypes.size(); ++id)
        if (!type.IsEmpty() && stateTypes[id] == type) ChangeState(static_cast<int>(id), args);
}

template <class T>
void StateMachine<T>::ClearState() {
    CallScope scope(*this);
    SwitchTo(-1);
}

template <class T>
void StateMachine<T>::SendEvent(int eventId, const StateArgs& args) {
    if (currentState == nullptr) return;
    CallScope scope(*this);
    currentState->OnEvent(eventId, args);
}

template <class T>
void StateMachine<T>::Update() {
    CallScope scope(*this);
    if (currentState != nullptr) {
        struct UpdatingFlag {
            bool& flag;
            explicit UpdatingFlag(bool& flag_) : flag(flag_) { flag = true; }
            ~UpdatingFlag() { flag = false; }
        } updating(isUpdating);
        currentState->Update();
    }
    if (pendingStateId == -1) return;
    // Taken before switching, so that a change that fails is not retried every frame.
    const int id = std::exchange(pendingStateId, -1);
    StateArgs args = std::move(pendingArgs);
    pendingArgs.clear();
    const int previousStateId = currentStateId;
    SwitchTo(id);
    EnterCurrent(previousStateId, args);
}

template <class T>
void StateMachine<T>::SwitchTo(int id) {
    const StateType* type = HasState(id) ? &stateTypes[static_cast<std::size_t>(id)] : nullptr;
    if (type != nullptr && !type->IsStateOf<T>())
        throw engine::InvalidCastException(type->get_Name() + " at state id " + std::to_string(id) +
                                           " is not a state of " + TypeNames::FullNameOf<T>());
    if (currentState != nullptr) currentState->Exit(id);
    if (currentState != nullptr) retired.push_back(std::move(currentState));
    switchStamp = ++lastSwitchStamp;
    currentStateId = -1;
    if (type == nullptr) return;
    std::unique_ptr<MachineStateBase> created = type->Create();
    auto* state = dynamic_cast<MachineState<T>*>(created.get());
    if (state == nullptr)
        throw engine::InvalidCastException(type->get_Name() + " is not a state of " + TypeNames::FullNameOf<T>());
    created.release();
    currentState.reset(state);
    currentState->set_Machine(this);
    currentStateId = id;
}

}  // namespace game
