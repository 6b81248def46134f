/*
 * Keeps key and value pairs in one vector, in insertion order, and searches it from front to back.
 * Values are passed through Canonical on the way in, so lookups need to test for std::string alone
 * and a stored object pointer has become a Ref. AsGameObject and AsTransform turn a held value
 * back into a live pointer or nullptr. ValuesEqual builds on the first of them to compare two
 * tables, and KeyText on both to turn a key of another type into text.
 */
#include "tween/TweenTable.h"

#include <charconv>
#include <optional>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Space.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "tween/TweenNames.h"

namespace game {

namespace {

// Returns whether a holds a T, which ends the chain in ValuesEqual; equal is written only in that
// case. Types must match exactly: a float 1 against an int 1 returns true with equal set to false.
template <class T>
bool SameAs(const std::any& a, const std::any& b, bool& equal) {
    if (a.type() != typeid(T)) return false;
    equal = b.type() == typeid(T) && std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
    return true;
}

// The shortest decimal text that reads back as the same number.
template <class T>
std::string ShortestText(T number) {
    // The longest shortest-form double has 24 characters, so 32 bytes hold any float or double and
    // the conversion cannot run out of room. 0.5f gives "0.5" and 2.0 gives "2".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// The member name of an enumeration key of type E, or nullptr.
template <class E>
const std::string* EnumName(const std::any& key) {
    // The type test comes first because the cast below throws on any other type. An enumeration
    // that is not registered also gives nullptr, and KeyText then goes on to the next type.
    if (key.type() != typeid(E)) return nullptr;
    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(E));
    return info != nullptr ? info->NameOf(static_cast<std::int64_t>(std::any_cast<E>(key))) : nullptr;
}

}  // namespace

// The match is exact, case included. The pointer leads into the entries vector, so it must not be
// kept across an Add, a Set of a new key or a Remove.
const std::any* TweenTable::Find(std::string_view key) const {
    for (const Entry& entry : entries)
        if (const std::string* text = AsText(entry.first); text != nullptr && *text == key) return &entry.second;
    return nullptr;
}

const std::any* TweenTable::FindKey(const std::any& key) const {
    // The sought key gets the form stored keys have; without this a string literal would never
    // match its std::string, nor a raw object pointer its Ref.
    const std::any canonical = Canonical(key);
    if (const std::string* text = AsText(canonical)) return Find(*text);
    for (const Entry& entry : entries)
        if (ValuesEqual(entry.first, canonical)) return &entry.second;
    // A null key also ends here: Add refuses null keys, and a null equals only another null.
    return nullptr;
}

std::string TweenTable::GetText(std::string_view key) const {
    const std::any* value = Find(key);
    // A value of another type reads like an absent key, without an error, unlike the typed reads
    // in tween_values.
    if (value == nullptr || value->type() != typeid(std::string)) return {};
    return std::any_cast<const std::string&>(*value);
}

void TweenTable::Add(std::any key, std::any value) {
    // Converted before the null test, so that a null character pointer, which becomes an empty
    // value, is refused as well.
    key = Canonical(std::move(key));
    if (IsNull(key)) throw engine::ArgumentNullException("Tween table key is null");
    if (ContainsKey(key)) {
        const std::string* text = AsText(key);
        throw engine::ArgumentException("An item with the same key has already been added: " +
                                        (text != nullptr ? *text : std::string("(not text)")));
    }
    entries.emplace_back(std::move(key), Canonical(std::move(value)));
}

void TweenTable::Set(std::string_view key, std::any value) {
    for (Entry& entry : entries)
        if (const std::string* text = AsText(entry.first); text != nullptr && *text == key) {
            // Replaced in place, so the entry keeps its position in the insertion order.
            entry.second = Canonical(std::move(value));
            return;
        }
    entries.emplace_back(std::string(key), Canonical(std::move(value)));
}

void TweenTable::Remove(std::string_view key) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (const std::string* text = AsText(it->first); text != nullptr && *text == key) {
            // The erase invalidates the iterator, so the walk has to stop here. The order of the
            // remaining entries is kept; an absent key changes nothing.
            entries.erase(it);
            return;
        }
}

bool TweenTable::ValuesEqual(const std::any& a, const std::any& b) {
    // Nulls of different types are equal to each other: an empty value matches a null GameObject
    // pointer.
    if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
    bool isObjectA = false;
    bool isObjectB = false;
    // Objects are compared by the pointer they resolve to, so a raw pointer and a Ref to the same
    // object are equal although their types differ.
    engine::GameObject* objectA = AsGameObject(a, &isObjectA);
    engine::GameObject* objectB = AsGameObject(b, &isObjectB);
    if (isObjectA || isObjectB) return isObjectA && isObjectB && objectA == objectB;
    bool equal = false;
    // The first type that a holds ends the chain, with the result in equal. A type missing from
    // this list falls through to false, so a new kind of table value has to be added here before
    // two tables holding it can compare equal.
    if (SameAs<float>(a, b, equal) || SameAs<int>(a, b, equal) || SameAs<double>(a, b, equal) ||
        SameAs<bool>(a, b, equal) || SameAs<std::string>(a, b, equal) || SameAs<engine::Vector2>(a, b, equal) ||
        SameAs<engine::Vector3>(a, b, equal) || SameAs<engine::Color>(a, b, equal) ||
        SameAs<engine::Rect>(a, b, equal) || SameAs<TweenEaseKind>(a, b, equal) ||
        SameAs<TweenLoopKind>(a, b, equal) || SameAs<TweenColorProperty>(a, b, equal) ||
        SameAs<engine::Space>(a, b, equal) || SameAs<engine::Transform*>(a, b, equal) ||
        SameAs<engine::Ref<engine::Transform>>(a, b, equal) ||
        SameAs<std::vector<engine::Ref<engine::Transform>>>(a, b, equal) ||
        SameAs<std::vector<engine::Vector3>>(a, b, equal) || SameAs<std::vector<engine::Transform*>>(a, b, equal) ||
        SameAs<engine::Ref<engine::AudioSource>>(a, b, equal) || SameAs<engine::Ref<engine::AudioClip>>(a, b, equal))
        return equal;
    // Any other value is an object of its own: equal only to itself, which a copy is not.
    return false;
}

// Each pointer type is tested by its exact type. A Ref is not null here even when its object is
// gone; AsGameObject and AsTransform are what reveal that.
bool TweenTable::IsNull(const std::any& value) {
    if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return true;
    if (value.type() == typeid(engine::GameObject*)) return std::any_cast<engine::GameObject*>(value) == nullptr;
    if (value.type() == typeid(engine::Transform*)) return std::any_cast<engine::Transform*>(value) == nullptr;
    if (value.type() == typeid(engine::AudioSource*)) return std::any_cast<engine::AudioSource*>(value) == nullptr;
    if (value.type() == typeid(engine::AudioClip*)) return std::any_cast<engine::AudioClip*>(value) == nullptr;
    return false;
}

engine::GameObject* TweenTable::AsGameObject(const std::any& value, bool* isObject) {
    // Assumed true and withdrawn at the end when neither type matched. A destroyed object
    // therefore gives nullptr with the flag still true, which SendCallback uses to tell a receiver
    // that is gone from a value of the wrong type.
    if (isObject != nullptr) *isObject = true;
    if (value.type() == typeid(engine::GameObject*)) {
        engine::GameObject* object = std::any_cast<engine::GameObject*>(value);
        return object != nullptr && object->IsAlive() ? object : nullptr;
    }
    if (value.type() == typeid(engine::Ref<engine::GameObject>))
        return std::any_cast<const engine::Ref<engine::GameObject>&>(value).get();
    if (isObject != nullptr) *isObject = false;
    return nullptr;
}

// Takes a pointer so that the result of Find can be passed straight in; nullptr counts as not a
// transform.
engine::Transform* TweenTable::AsTransform(const std::any* value, bool* isTransform) {
    if (isTransform != nullptr) *isTransform = true;
    if (value != nullptr && value->type() == typeid(engine::Transform*)) {
        engine::Transform* transform = std::any_cast<engine::Transform*>(*value);
        return transform != nullptr && transform->IsAlive() ? transform : nullptr;
    }
    if (value != nullptr && value->type() == typeid(engine::Ref<engine::Transform>))
        return std::any_cast<const engine::Ref<engine::Transform>&>(*value).get();
    if (isTransform != nullptr) *isTransform = false;
    return nullptr;
}

const std::string* TweenTable::AsText(const std::any& key) {
    // The pointer form of the cast gives the address of the string inside the value, so it lasts
    // only as long as that value stays unchanged.
    return key.type() == typeid(std::string) ? std::any_cast<std::string>(&key) : nullptr;
}

std::string TweenTable::KeyText(const std::any& key) {
    const std::any canonical = Canonical(key);
    // Returned as a copy, because the string belongs to the local canonical value.
    if (const std::string* text = AsText(canonical)) return *text;
    if (const std::string* name = EnumName<TweenEaseKind>(canonical)) return *name;
    if (const std::string* name = EnumName<TweenLoopKind>(canonical)) return *name;
    if (const std::string* name = EnumName<TweenColorProperty>(canonical)) return *name;
    if (const std::string* name = EnumName<engine::Space>(canonical)) return *name;
    // NormalizeArgs lower-cases this text afterwards, so a key of true ends up as "true".
    if (canonical.type() == typeid(bool)) return std::any_cast<bool>(canonical) ? "True" : "False";
    if (canonical.type() == typeid(char)) return std::string(1, std::any_cast<char>(canonical));
    if (canonical.type() == typeid(int)) return std::to_string(std::any_cast<int>(canonical));
    if (canonical.type() == typeid(long)) return std::to_string(std::any_cast<long>(canonical));
    if (canonical.type() == typeid(long long)) return std::to_string(std::any_cast<long long>(canonical));
    if (canonical.type() == typeid(unsigned)) return std::to_string(std::any_cast<unsigned>(canonical));
    if (canonical.type() == typeid(float)) return ShortestText(std::any_cast<float>(canonical));
    if (canonical.type() == typeid(double)) return ShortestText(std::any_cast<double>(canonical));
    if (engine::GameObject* object = AsGameObject(canonical)) return object->ToString();
    if (engine::Transform* transform = AsTransform(&canonical)) return transform->ToString();
    // Null keys and keys naming a destroyed object or transform arrive here too, since the two
    // reads above give nullptr for them.
    throw engine::ArgumentException("Tween table key has no text form");
}

namespace {

// A non-null T* in the value, as a Ref to it; none for any other value.
template <typename T>
std::optional<std::any> HeldAsRef(const std::any& value) {
    if (value.type() != typeid(T*)) return std::nullopt;
    T* object = std::any_cast<T*>(value);
    // A null pointer stays as it is, so that IsNull still recognises it by its raw type.
    if (object == nullptr) return std::nullopt;
    return std::any(engine::Ref<T>(object));
}

}  // namespace

std::any TweenTable::Canonical(std::any value) {
    if (value.type() == typeid(const char*)) {
        const char* text = std::any_cast<const char*>(value);
        return text == nullptr ? std::any() : std::any(std::string(text));
    }
    // A std::any tells char* from const char*, so a writable buffer needs its own test. The text
    // is copied, and the table does not depend on the buffer afterwards.
    if (value.type() == typeid(char*)) {
        const char* text = std::any_cast<char*>(value);
        return text == nullptr ? std::any() : std::any(std::string(text));
    }
    // A raw object pointer is held as a Ref, so a table outliving its object reads null.
    if (auto held = HeldAsRef<engine::GameObject>(value)) return *held;
    if (auto held = HeldAsRef<engine::Transform>(value)) return *held;
    if (auto held = HeldAsRef<engine::AudioSource>(value)) return *held;
    if (auto held = HeldAsRef<engine::AudioClip>(value)) return *held;
    if (value.type() == typeid(std::vector<engine::Transform*>)) {
        const auto& transforms = std::any_cast<const std::vector<engine::Transform*>&>(value);
        // Each element becomes a Ref. The array type changes with it, so readers must ask for the
        // vector of Refs.
        return std::vector<engine::Ref<engine::Transform>>(transforms.begin(), transforms.end());
    }
    return value;
}

}  // namespace game
