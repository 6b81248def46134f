#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// The value of an enumeration field as the content index stores it.
struct ContentEnumValue {
    std::int64_t value = 0;
    friend bool operator==(const ContentEnumValue&, const ContentEnumValue&) = default;
};

// One value of the content index: a field value in its own type (int32 also
// for an asset's index in the bundle name table, int64 for the key of a
// referenced path), a list of keys (folders of a class, names of a folder), or
// none.
class ContentValue {
public:
    using KeyList = std::vector<std::int64_t>;
    using Storage =
        std::variant<std::monostate, std::int32_t, std::int64_t, float, bool, std::string, ContentEnumValue, KeyList>;

    ContentValue() = default;
    ContentValue(std::int32_t v) : storage(v) {}
    ContentValue(std::int64_t v) : storage(v) {}
    ContentValue(float v) : storage(v) {}
    ContentValue(bool v) : storage(v) {}
    ContentValue(std::string v) : storage(std::move(v)) {}
    ContentValue(const char* v) : storage(std::string(v)) {}
    ContentValue(ContentEnumValue v) : storage(v) {}
    ContentValue(KeyList v) : storage(std::move(v)) {}

    [[nodiscard]] bool IsNone() const { return std::holds_alternative<std::monostate>(storage); }
    template <class T>
    [[nodiscard]] bool Is() const {
        return std::holds_alternative<T>(storage);
    }
    // The value as T; InvalidCastException when it holds another kind.
    template <class T>
    [[nodiscard]] const T& As() const;
    [[nodiscard]] const Storage& get_Storage() const { return storage; }
    // "int32", "key list", ... for messages.
    [[nodiscard]] std::string_view KindName() const;

    friend bool operator==(const ContentValue&, const ContentValue&) = default;

private:
    [[noreturn]] void ThrowCast(std::string_view wanted) const;
    Storage storage;
};

template <class T>
const T& ContentValue::As() const {
    if (const T* value = std::get_if<T>(&storage)) return *value;
    if constexpr (std::is_same_v<T, std::int32_t>)
        ThrowCast("int32");
    else if constexpr (std::is_same_v<T, std::int64_t>)
        ThrowCast("int64");
    else if constexpr (std::is_same_v<T, float>)
        ThrowCast("float");
    else if constexpr (std::is_same_v<T, bool>)
        ThrowCast("bool");
    else if constexpr (std::is_same_v<T, std::string>)
        ThrowCast("string");
    else if constexpr (std::is_same_v<T, ContentEnumValue>)
        ThrowCast("enumeration value");
    else
        ThrowCast("key list");
}

}  // namespace game
