#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/TypeRegistry.h"

namespace game {

// Enumeration parsing with the usual platform rules, never throwing:
// - the whole text, trimmed, starting with a digit, '+' or '-' is a decimal
//   number taken as the value (it must fit the enumeration's storage);
// - otherwise it is one or more member names separated by ',' (white space
//   around each name allowed), whose values are combined with bitwise or;
// - anything else (empty text, an unknown or empty name, a malformed number)
//   fails with value 0.
class EnumUtils {
public:
    EnumUtils() = delete;

    // Names compare exactly, or ignoring ASCII case when `ignoreCase` is set.
    [[nodiscard]] static bool TryParse(const engine::EnumInfo& info, std::string_view text, bool ignoreCase,
                                       std::int64_t& value);

    // Case-sensitive; T{} and false also when T is not a registered enumeration.
    template <class T>
    [[nodiscard]] static bool TryParse(std::string_view text, T& value) {
        static_assert(std::is_enum_v<T>, "TryParse parses enumerations");
        value = T{};
        const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(std::type_index(typeid(T)));
        std::int64_t parsed = 0;
        if (info == nullptr || !TryParse(*info, text, false, parsed)) return false;
        if (!std::in_range<std::underlying_type_t<T>>(parsed)) return false;
        value = static_cast<T>(parsed);
        return true;
    }

    // The member's name, or the decimal number for a value no member has (or
    // when the enumeration is not registered).
    template <class T>
    [[nodiscard]] static std::string ToString(T value) {
        static_assert(std::is_enum_v<T>, "ToString names enumeration values");
        const auto number = static_cast<std::int64_t>(value);
        if (const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(std::type_index(typeid(T))))
            if (const std::string* name = info->NameOf(number)) return *name;
        return std::to_string(number);
    }
};

}  // namespace game
