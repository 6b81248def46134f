#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/TypeRegistry.h"

namespace game {

// Readable class names for messages: the registered full name when the class is
// in the type registry, otherwise the demangled C++ name ("game::InputManager").
class TypeNames {
public:
    // lookups
    template <class T>
    [[nodiscard]] static std::string FullNameOf() {
        const engine::TypeInfo* type = engine::TypeRegistry::Find<T>();
        return type != nullptr ? type->get_FullName() : Demangle(typeid(T));
    }
    // The full name without its namespace or package ("InputManager").
    template <class T>
    [[nodiscard]] static std::string NameOf() {
        return std::string(ShortName(FullNameOf<T>()));
    }

    // helpers
    // The C++ name of the type as written in source; the raw mangled name when the
    // runtime cannot demangle it.
    [[nodiscard]] static std::string Demangle(const std::type_info& type);
    // The part after the last "::" or "." that is not inside template arguments.
    [[nodiscard]] static std::string_view ShortName(std::string_view fullName);

    TypeNames() = delete;
};

}  // namespace game
