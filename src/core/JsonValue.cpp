/*
 * Implements the insertion-ordered object and the checked access to values. JsonObject holds its
 * members in a vector for order and a map from key to vector position for lookup; Set alone adds
 * to both, which keeps them in step. The As accessors test the kind before touching the variant
 * and report a mismatch through WrongKind.
 */
#include "core/JsonValue.h"

#include "engine/Exceptions.h"

namespace game {

namespace {

const char* KindName(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Boolean: return "a boolean";
        case JsonValue::Kind::Number: return "a number";
        case JsonValue::Kind::String: return "a string";
        case JsonValue::Kind::Array: return "an array";
        case JsonValue::Kind::Object: return "an object";
    }
    return "unknown";
}

// The message reads, for example, "JSON value is a string, not a number".
[[noreturn]] void WrongKind(JsonValue::Kind actual, JsonValue::Kind wanted) {
    throw engine::InvalidCastException(std::string("JSON value is ") + KindName(actual) + ", not " +
                                       KindName(wanted));
}

}  // namespace

JsonObject::JsonObject(std::initializer_list<Member> list) {
    // Going through Set makes a repeated key in the list replace the earlier value.
    for (const Member& member : list) Set(member.first, member.second);
}

void JsonObject::Set(std::string key, JsonValue value) {
    const auto found = index.find(key);
    if (found != index.end()) {
        members[found->second].second = std::move(value);
        return;
    }
    // The position is taken before the member is appended, so it equals the new member's index.
    // The key is copied here and moved only afterwards.
    index.emplace(key, members.size());
    members.emplace_back(std::move(key), std::move(value));
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    const auto found = index.find(std::string(key));
    // The pointer leads into the vector, so a Set that adds a member may invalidate it.
    return found != index.end() ? &members[found->second].second : nullptr;
}

JsonValue* JsonObject::Find(std::string_view key) {
    const auto found = index.find(std::string(key));
    return found != index.end() ? &members[found->second].second : nullptr;
}

const JsonValue& JsonObject::At(std::string_view key) const {
    const JsonValue* value = Find(key);
    if (value == nullptr) throw engine::KeyNotFoundException("JSON object has no member '" + std::string(key) + "'");
    return *value;
}

bool operator==(const JsonObject& a, const JsonObject& b) {
    // Keys are unique within an object, so with equal sizes, finding every key of a in b is
    // enough.
    if (a.members.size() != b.members.size()) return false;
    for (const auto& [key, value] : a.members) {
        const JsonValue* other = b.Find(key);
        if (other == nullptr || !(*other == value)) return false;
    }
    return true;
}

bool JsonValue::AsBoolean() const {
    // Kinds are not converted: the number 1 is refused as a boolean.
    if (!IsBoolean()) WrongKind(get_Kind(), Kind::Boolean);
    return std::get<bool>(data);
}

double JsonValue::AsNumber() const {
    if (!IsNumber()) WrongKind(get_Kind(), Kind::Number);
    return std::get<double>(data);
}

const std::string& JsonValue::AsString() const {
    if (!IsString()) WrongKind(get_Kind(), Kind::String);
    return std::get<std::string>(data);
}

const JsonArray& JsonValue::AsArray() const {
    if (!IsArray()) WrongKind(get_Kind(), Kind::Array);
    return std::get<JsonArray>(data);
}

JsonArray& JsonValue::AsArray() {
    if (!IsArray()) WrongKind(get_Kind(), Kind::Array);
    return std::get<JsonArray>(data);
}

const JsonObject& JsonValue::AsObject() const {
    if (!IsObject()) WrongKind(get_Kind(), Kind::Object);
    return std::get<JsonObject>(data);
}

JsonObject& JsonValue::AsObject() {
    if (!IsObject()) WrongKind(get_Kind(), Kind::Object);
    return std::get<JsonObject>(data);
}

}  // namespace game
