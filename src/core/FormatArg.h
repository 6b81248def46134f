#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class Object;
}

namespace game {

// One argument of a composite format text ("{0}", "{1:F2}"): the value kinds
// the game's log messages pass. Strings are copied, so an argument stays valid
// after the caller's text is gone; a byte array is kept as its bytes.
class FormatArg {
public:
    using Bytes = std::vector<std::uint8_t>;

    // construction: one overload set covering the kinds callers pass
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : value(value) {}
    FormatArg(char value) : value(std::string(1, value)) {}
    template <std::signed_integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) FormatArg(I value)
        : value(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral U>
    requires(!std::same_as<U, bool>) FormatArg(U value) : value(static_cast<std::uint64_t>(value)) {}
    FormatArg(float value) : value(value) {}
    FormatArg(double value) : value(value) {}
    // A null pointer is the null argument, formatted as the empty text.
    FormatArg(const char* text) : value(text != nullptr ? Value(std::string(text)) : Value()) {}
    FormatArg(std::string text) : value(std::move(text)) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(Bytes bytes) : value(std::move(bytes)) {}
    // An engine object is formatted through its ToString at format time; the
    // caller keeps it alive for the logging call.
    FormatArg(const engine::Object* object) : value(object) {}
    // Any other type that offers ToString() is formatted through it, at once.
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    } &&(!std::is_pointer_v<T>)&&(!std::derived_from<T, engine::Object>)FormatArg(const T& value)
        : value(std::string(value.ToString())) {
    }

    // queries
    [[nodiscard]] bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    [[nodiscard]] bool IsBytes() const { return std::holds_alternative<Bytes>(value); }
    [[nodiscard]] const Bytes* GetBytes() const { return std::get_if<Bytes>(&value); }

    // The text of the value under a format specifier (the part after ':' in a
    // placeholder; empty for the default). Integers take D, X, x, N and F with
    // a digit count; floats take F, N and G; other kinds ignore the specifier.
    // A specifier the kind does not know throws engine::FormatException.
    [[nodiscard]] std::string ToText(std::string_view specifier = {}) const;

private:
    using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, Bytes,
                               const engine::Object*>;
    Value value;
};

// The arguments of one message.
using FormatArgs = std::vector<FormatArg>;

}  // namespace game
