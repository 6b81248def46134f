#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace game {

// An enumeration's values and names, index for index, in registration order.
struct EnumInfo {
    std::vector<std::int64_t> values;
    std::vector<std::string> names;
};

// Per-enumeration arrays of values and names, built once from the type registry
// and kept for the process. Entries are keyed by the enumeration's registered
// full name, so two C++ enumerations registered under one name share an entry
// (the first one asked about fills it). Main thread only.
//
// Every getter throws engine::Exception for a type that is not a registered
// enumeration; the try operations never throw.
class EnumInfoCache {
public:
    EnumInfoCache() = delete;

    // lookups
    [[nodiscard]] static const EnumInfo& Get(std::type_index type);
    // The operation that fills the cache; the returned entry lives for the process.
    [[nodiscard]] static const EnumInfo& GetInfo(std::type_index type);
    [[nodiscard]] static const std::vector<std::string>& GetNames(std::type_index type);
    [[nodiscard]] static int GetCount(std::type_index type);
    template <class T>
    [[nodiscard]] static const EnumInfo& GetInfo() {
        return GetInfo(std::type_index(typeid(T)));
    }
    // The value whose name is exactly `name` (case-sensitive); T{} and false when
    // none is, or T is not a registered enumeration.
    template <class T>
    [[nodiscard]] static bool TryGetValue(std::string_view name, T& value);

    // checks
    static void EnsureEnum(std::type_index type);
    // The registration of a flags enumeration (engine::EnumInfo::get_IsFlags), which
    // carries the flags mark in this type system.
    static const engine::EnumInfo& EnsureFlags(std::type_index type);

private:
    // The type as messages name it: the registered full name, else the C++ name.
    [[nodiscard]] static std::string TypeText(std::type_index type);
};

template <class T>
bool EnumInfoCache::TryGetValue(std::string_view name, T& value) {
    static_assert(std::is_enum_v<T> || std::is_integral_v<T>, "TryGetValue reads enumeration values");
    value = T{};
    const EnumInfo* entry = nullptr;
    try {
        entry = &GetInfo<T>();
    } catch (const engine::Exception&) {
        return false;
    }
    for (std::size_t i = 0; i < entry->names.size(); ++i)
        if (entry->names[i] == name) {
            value = static_cast<T>(entry->values[i]);
            return true;
        }
    return false;
}

}  // namespace game
