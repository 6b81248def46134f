#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace game {

class JsonValue;

// A JSON array: the values in text order.
using JsonArray = std::vector<JsonValue>;

// A JSON object: string keys to values, one value per key (setting a key again
// replaces its value in place). Members enumerate in insertion order.
class JsonObject {
public:
    using Member = std::pair<std::string, JsonValue>;

    JsonObject() = default;
    JsonObject(std::initializer_list<Member> members);

    // members
    void Set(std::string key, JsonValue value);
    // nullptr when absent
    [[nodiscard]] const JsonValue* Find(std::string_view key) const;
    [[nodiscard]] JsonValue* Find(std::string_view key);
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // KeyNotFoundException when absent
    [[nodiscard]] const JsonValue& At(std::string_view key) const;
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const;

    // enumeration, in insertion order
    [[nodiscard]] std::vector<Member>::const_iterator begin() const;
    [[nodiscard]] std::vector<Member>::const_iterator end() const;

    // The same keys with equal values, whatever the order.
    friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
    std::vector<Member> members;
    std::unordered_map<std::string, std::size_t> index;
};

// One value of a JSON tree: null, a boolean, a number (double), a string (UTF-8),
// an array or an object. Values own their children and copy deeply.
class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    // construction: the default is null
    JsonValue() = default;
    JsonValue(std::nullptr_t) {}                                   // NOLINT(google-explicit-constructor)
    JsonValue(bool value) : data(value) {}                         // NOLINT(google-explicit-constructor)
    JsonValue(double value) : data(value) {}                       // NOLINT(google-explicit-constructor)
    JsonValue(int value) : data(static_cast<double>(value)) {}     // NOLINT(google-explicit-constructor)
    JsonValue(std::string value) : data(std::move(value)) {}       // NOLINT(google-explicit-constructor)
    JsonValue(const char* value) : data(std::string(value)) {}     // NOLINT(google-explicit-constructor)
    JsonValue(JsonArray value) : data(std::move(value)) {}         // NOLINT(google-explicit-constructor)
    JsonValue(JsonObject value) : data(std::move(value)) {}        // NOLINT(google-explicit-constructor)

    // kind
    [[nodiscard]] Kind get_Kind() const { return static_cast<Kind>(data.index()); }
    [[nodiscard]] bool IsNull() const { return get_Kind() == Kind::Null; }
    [[nodiscard]] bool IsBoolean() const { return get_Kind() == Kind::Boolean; }
    [[nodiscard]] bool IsNumber() const { return get_Kind() == Kind::Number; }
    [[nodiscard]] bool IsString() const { return get_Kind() == Kind::String; }
    [[nodiscard]] bool IsArray() const { return get_Kind() == Kind::Array; }
    [[nodiscard]] bool IsObject() const { return get_Kind() == Kind::Object; }

    // access: InvalidCastException when the value is of another kind
    [[nodiscard]] bool AsBoolean() const;
    [[nodiscard]] double AsNumber() const;
    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] const JsonArray& AsArray() const;
    [[nodiscard]] JsonArray& AsArray();
    [[nodiscard]] const JsonObject& AsObject() const;
    [[nodiscard]] JsonObject& AsObject();

    // Same kind and equal contents; numbers compare as doubles (NaN unequal).
    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.data == b.data; }

private:
    // Alternatives in the order of Kind.
    std::variant<std::nullptr_t, bool, double, std::string, JsonArray, JsonObject> data;
};

// Defined once JsonValue is complete: the members' vector needs its element type here.
inline std::size_t JsonObject::size() const { return members.size(); }
inline bool JsonObject::empty() const { return members.empty(); }
inline std::vector<JsonObject::Member>::const_iterator JsonObject::begin() const { return members.begin(); }
inline std::vector<JsonObject::Member>::const_iterator JsonObject::end() const { return members.end(); }

}  // namespace game
