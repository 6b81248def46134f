#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/Exceptions.h"
#include "tween/TweenTable.h"

namespace game::tween_values {

// Typed reads of a normalised table: a value of another type is the caller's
// type error (InvalidCastException naming the key).
template <class T>
[[nodiscard]] const T& As(const TweenTable& table, std::string_view key) {
    const std::any* value = table.Find(key);
    if (value == nullptr || value->type() != typeid(T))
        throw engine::InvalidCastException("Tween key '" + std::string(key) + "' holds a value of the wrong type");
    return std::any_cast<const T&>(*value);
}

template <class T>
[[nodiscard]] T Or(const TweenTable& table, std::string_view key, T fallback) {
    return table.Contains(key) ? As<T>(table, key) : fallback;
}

// The operations that work on their target at once need one.
inline void RequireTarget(const void* target, const char* operation) {
    if (target == nullptr) throw engine::ArgumentNullException(std::string(operation) + ": the tween target is null");
}

template <class T>
[[nodiscard]] bool Is(const std::any* value) {
    return value != nullptr && value->type() == typeid(T);
}

}  // namespace game::tween_values
