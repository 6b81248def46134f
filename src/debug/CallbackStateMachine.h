#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Exceptions.h"

namespace game {

// A state machine keyed by an enumeration, whose states are three callbacks
// rather than objects of an owner: enter (given the state it came from),
// update, and exit (given the state it goes to); any may be empty. Unlike
// StateMachine<T> a change takes effect at once, also from inside a callback.
// Main thread only.
template <class TState>
class CallbackStateMachine {
    static_assert(std::is_enum_v<TState>, "CallbackStateMachine is keyed by an enumeration");

public:
    using EnterCallback = std::function<void(TState previous)>;
    using UpdateCallback = std::function<void()>;
    using ExitCallback = std::function<void(TState next)>;

    struct Entry {
        TState State{};
        EnterCallback OnEnter;
        UpdateCallback OnUpdate;
        ExitCallback OnExit;
    };
    using StateTable = std::map<TState, Entry>;

    // lifecycle
    CallbackStateMachine() : States(std::make_unique<StateTable>()) {}
    CallbackStateMachine(const CallbackStateMachine&) = delete;
    CallbackStateMachine& operator=(const CallbackStateMachine&) = delete;
    // The destructor disposes without emptying the table first.
    ~CallbackStateMachine() { Dispose(false); }
    // Drops every state and the current one; only the first call has an effect.
    void Dispose() { Dispose(true); }

    // states
    // ArgumentException when the state is already there: the first entry stays.
    void AddState(TState state, EnterCallback enter, UpdateCallback update, ExitCallback exit = {}) {
        StateTable& table = Table();
        if (table.contains(state))
            throw engine::ArgumentException("the state " + Describe(state) + " is already in the state machine");
        table.emplace(state, Entry{state, std::move(enter), std::move(update), std::move(exit)});
    }
    // Nothing when the state is the current one. Otherwise the current entry
    // is already the new one when the old entry's exit (given the new state)
    // and then the new entry's enter (given the old state, or the zero value
    // when there was none) run. KeyNotFoundException for a state never added.
    void SetState(TState state) {
        StateTable& table = Table();
        const auto found = table.find(state);
        if (found == table.end())
            throw engine::KeyNotFoundException("the state " + Describe(state) + " is not in the state machine");
        Entry* next = &found->second;
        if (next == Current) return;
        // Copies: a callback may add states or dispose of the machine.
        const TState previousState = Current != nullptr ? Current->State : TState{};
        const ExitCallback exit = Current != nullptr ? Current->OnExit : ExitCallback();
        const TState nextState = next->State;
        const EnterCallback enter = next->OnEnter;
        Current = next;
        if (exit) exit(nextState);
        if (enter) enter(previousState);
    }
    // Runs the current entry's update, when there is one.
    void Update() {
        if (Current == nullptr || !Current->OnUpdate) return;
        const UpdateCallback update = Current->OnUpdate;
        update();
    }

    // queries
    // The current entry's state; the zero value when there is none.
    [[nodiscard]] TState get_CurrentState() const { return Current != nullptr ? Current->State : TState{}; }
    [[nodiscard]] bool get_HasCurrent() const { return Current != nullptr; }
    [[nodiscard]] bool get_Disposed() const { return Disposed; }
    // Whether the state was added; false once disposed.
    [[nodiscard]] bool HasState(TState state) const { return States != nullptr && States->contains(state); }

private:
    static std::string Describe(TState state) {
        return std::to_string(static_cast<std::underlying_type_t<TState>>(state));
    }
    StateTable& Table() {
        if (States == nullptr) throw engine::InvalidOperationException("the state machine has been disposed");
        return *States;
    }
    void Dispose(bool disposing) {
        if (Disposed) return;
        if (disposing && States != nullptr) States->clear();
        Current = nullptr;
        States.reset();
        Disposed = true;
    }

    bool Disposed = false;
    Entry* Current = nullptr;
    std::unique_ptr<StateTable> States;
};

}  // namespace game
