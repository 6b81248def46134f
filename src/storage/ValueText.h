/*
 * Converts plain values to and from text through one specialisation each for numbers, bool and
 * strings. The primary template is only declared, so any other type fails HasValueText at compile
 * time. TypedValueFile relies on that test to reject types it cannot encode.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Exceptions.h"

namespace game {

// The invariant text form of a plain value (no locale: '.' decimals, no
// grouping), and its parse, which takes the whole text or raises
// engine::FormatException.
template <class T>
struct ValueText;

// bool counts as integral but std::from_chars does not take it, so it is kept out and has its own
// specialisation.
template <class T>
    requires(std::integral<T> || std::floating_point<T>) && (!std::same_as<T, bool>)
struct ValueText<T> {
    [[nodiscard]] static std::string ToText(T value) {
        char text[64];
        // Without a precision argument, a floating value gets the shortest text that reads back as
        // the same value.
        const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }
    [[nodiscard]] static T FromText(std::string_view text) {
        T value{};
        const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
        // The pointer test rejects leftovers: "12a" stops at the 'a' and raises. So do empty text,
        // a leading space or '+', and a number too large for T.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) {
            throw engine::FormatException("not a number: '" + std::string(text) + "'");
        }
        return value;
    }
};

template <>
struct ValueText<bool> {
    [[nodiscard]] static std::string ToText(bool value) { return value ? "true" : "false"; }
    [[nodiscard]] static bool FromText(std::string_view text) {
        // Reading accepts more spellings than ToText writes, but "TRUE" still raises.
        if (text == "true" || text == "True" || text == "1") return true;
        if (text == "false" || text == "False" || text == "0") return false;
        throw engine::FormatException("not a boolean: '" + std::string(text) + "'");
    }
};

template <>
struct ValueText<std::string> {
    [[nodiscard]] static std::string ToText(const std::string& value) { return value; }
    [[nodiscard]] static std::string FromText(std::string_view text) { return std::string(text); }
};

template <class T>
concept HasValueText = requires(const T& value, std::string_view text) {
    { ValueText<T>::ToText(value) } -> std::convertible_to<std::string>;
    { ValueText<T>::FromText(text) } -> std::convertible_to<T>;
};

}  // namespace game
