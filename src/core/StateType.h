#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/TypeNames.h"
#include "engine/Exceptions.h"

namespace game {

// The root of every state class (see MachineState<T>); what a StateType creates.
class MachineStateBase {
public:
    virtual ~MachineStateBase() = default;

protected:
    MachineStateBase() = default;
};

// Describes a class by value so that a state machine can store it per state id
// and create a fresh object of it on every entry. Any class can be described; a
// class that is not a state of the machine it is given to is rejected when its
// id is entered. A default-constructed StateType is the empty slot.
class StateType {
public:
    // construction
    StateType() = default;
    // State classes (derived from a MachineState<T>) must be concrete and default-constructible.
    template <class S>
    [[nodiscard]] static StateType Of();

    // queries
    [[nodiscard]] bool IsEmpty() const { return type == nullptr; }
    [[nodiscard]] std::type_index get_CppType() const { return type != nullptr ? *type : typeid(void); }
    // The demangled class name, for messages.
    [[nodiscard]] std::string get_Name() const { return type != nullptr ? TypeNames::Demangle(*type) : "(none)"; }
    // True when the class derives from MachineState<Owner>.
    template <class Owner>
    [[nodiscard]] bool IsStateOf() const {
        return ownerType != nullptr && *ownerType == typeid(Owner);
    }

    // creation: a new object of the class; InvalidCastException for a class that
    // is not a state class.
    [[nodiscard]] std::unique_ptr<MachineStateBase> Create() const;

    friend bool operator==(const StateType& a, const StateType& b) {
        return a.type == b.type || (a.type != nullptr && b.type != nullptr && *a.type == *b.type);
    }

private:
    const std::type_info* type = nullptr;
    const std::type_info* ownerType = nullptr;  // T of the MachineState<T> the class derives from
    std::unique_ptr<MachineStateBase> (*factory)() = nullptr;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class S>
StateType StateType::Of() {
    StateType described;
    described.type = &typeid(S);
    if constexpr (std::is_base_of_v<MachineStateBase, S>) {
        static_assert(!std::is_abstract_v<S> && std::is_default_constructible_v<S>,
                      "a state class needs a public parameterless constructor");
        described.ownerType = &typeid(typename S::OwnerType);
        described.factory = []() -> std::unique_ptr<MachineStateBase> { return std::make_unique<S>(); };
    }
    return described;
}

inline std::unique_ptr<MachineStateBase> StateType::Create() const {
    if (factory == nullptr) throw engine::InvalidCastException(get_Name() + " is not a machine state class");
    return factory();
}

}  // namespace game
