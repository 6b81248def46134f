#include "tween/TweenTable.h"

#include "engine/Color.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Space.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "tween/TweenNames.h"

namespace game {

namespace {

template <class T>
bool SameAs(const std::any& a, const std::any& b, bool& equal) {
    if (a.type() != typeid(T)) return false;
    equal = b.type() == typeid(T) && std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
    return true;
}

}  // namespace

const std::any* TweenTable::Find(std::string_view key) const {
    for (const Entry& entry : entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string TweenTable::GetText(std::string_view key) const {
    const std::any* value = Find(key);
    if (value == nullptr || value->type() != typeid(std::string)) return {};
    return std::any_cast<const std::string&>(*value);
}

void TweenTable::Add(std::string key, std::any value) {
    if (Contains(key)) throw engine::ArgumentException("An item with the same key has already been added: " + key);
    entries.emplace_back(std::move(key), Canonical(std::move(value)));
}

void TweenTable::Set(std::string_view key, std::any value) {
    for (Entry& entry : entries)
        if (entry.first == key) {
            entry.second = Canonical(std::move(value));
            return;
        }
    entries.emplace_back(std::string(key), Canonical(std::move(value)));
}

void TweenTable::Remove(std::string_view key) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->first == key) {
            entries.erase(it);
            return;
        }
}

bool TweenTable::ValuesEqual(const std::any& a, const std::any& b) {
    if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
    bool isObjectA = false;
    bool isObjectB = false;
    engine::GameObject* objectA = AsGameObject(a, &isObjectA);
    engine::GameObject* objectB = AsGameObject(b, &isObjectB);
    if (isObjectA || isObjectB) return isObjectA && isObjectB && objectA == objectB;
    bool equal = false;
    if (SameAs<float>(a, b, equal) || SameAs<int>(a, b, equal) || SameAs<double>(a, b, equal) ||
        SameAs<bool>(a, b, equal) || SameAs<std::string>(a, b, equal) || SameAs<engine::Vector2>(a, b, equal) ||
        SameAs<engine::Vector3>(a, b, equal) || SameAs<engine::Color>(a, b, equal) ||
        SameAs<engine::Rect>(a, b, equal) || SameAs<TweenEaseKind>(a, b, equal) ||
        SameAs<TweenLoopKind>(a, b, equal) || SameAs<TweenColorProperty>(a, b, equal) ||
        SameAs<engine::Space>(a, b, equal) || SameAs<engine::Transform*>(a, b, equal) ||
        SameAs<engine::Ref<engine::Transform>>(a, b, equal) ||
        SameAs<std::vector<engine::Ref<engine::Transform>>>(a, b, equal) ||
        SameAs<std::vector<engine::Vector3>>(a, b, equal) || SameAs<std::vector<engine::Transform*>>(a, b, equal))
        return equal;
    // Any other value is an object of its own: equal only to itself, which a copy is not.
    return false;
}

bool TweenTable::IsNull(const std::any& value) {
    if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return true;
    if (value.type() == typeid(engine::GameObject*)) return std::any_cast<engine::GameObject*>(value) == nullptr;
    if (value.type() == typeid(engine::Transform*)) return std::any_cast<engine::Transform*>(value) == nullptr;
    return false;
}

engine::GameObject* TweenTable::AsGameObject(const std::any& value, bool* isObject) {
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

std::any TweenTable::Canonical(std::any value) {
    if (value.type() == typeid(const char*)) {
        const char* text = std::any_cast<const char*>(value);
        return text == nullptr ? std::any() : std::any(std::string(text));
    }
    if (value.type() == typeid(char*)) {
        const char* text = std::any_cast<char*>(value);
        return text == nullptr ? std::any() : std::any(std::string(text));
    }
    // A raw game object pointer is held as a Ref, so a table outliving its object reads null.
    if (value.type() == typeid(engine::GameObject*)) {
        engine::GameObject* object = std::any_cast<engine::GameObject*>(value);
        if (object != nullptr) return engine::Ref<engine::GameObject>(object);
    }
    if (value.type() == typeid(engine::Transform*)) {
        engine::Transform* transform = std::any_cast<engine::Transform*>(value);
        if (transform != nullptr) return engine::Ref<engine::Transform>(transform);
    }
    if (value.type() == typeid(std::vector<engine::Transform*>)) {
        const auto& transforms = std::any_cast<const std::vector<engine::Transform*>&>(value);
        return std::vector<engine::Ref<engine::Transform>>(transforms.begin(), transforms.end());
    }
    return value;
}

}  // namespace game
