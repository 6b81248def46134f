#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SendMessageOptions.h"

namespace game {

// Component and message helpers of the framework that are safe to call on any
// object at any time (null objects, before the engine plays).
class VromiObjectUtil {
public:
    // Sends `message` with the argument to the target's components, not requiring
    // a receiver. A message written as a call ("Show(3)") keeps only the method
    // name. Nothing for a null target, an empty message or while not playing.
    template <class T>
    static void SendMessageIfPlaying(engine::GameObject* target, const std::string& message, T argument);

    // The target's T; when it has none, first destroys at once a TConflict on it
    // (a collider of another shape, say), then adds a T. Null for a null target.
    template <class T, class TConflict>
    static T* GetOrAddComponent(engine::GameObject* target);

    // The first component of the target itself (not its children), in component
    // order, that is a T; T may be an interface. Null when there is none.
    template <class T>
    [[nodiscard]] static T* GetComponentOfKind(engine::GameObject* target);

    // The method name of a message written as a call: the text before the first "(".
    [[nodiscard]] static std::string MethodName(const std::string& message) {
        return message.substr(0, message.find('('));
    }

    VromiObjectUtil() = delete;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
void VromiObjectUtil::SendMessageIfPlaying(engine::GameObject* target, const std::string& message, T argument) {
    if (target == nullptr || !target->IsAlive() || message.empty() || !engine::Application::get_isPlaying()) return;
    target->SendMessage(MethodName(message), std::any(std::move(argument)),
                        engine::SendMessageOptions::DontRequireReceiver);
}

template <class T, class TConflict>
T* VromiObjectUtil::GetOrAddComponent(engine::GameObject* target) {
    static_assert(std::is_base_of_v<engine::Component, T>, "GetOrAddComponent needs a component class");
    if (target == nullptr) return nullptr;
    if (T* existing = target->GetComponent<T>()) return existing;
    if (TConflict* conflict = GetComponentOfKind<TConflict>(target))
        engine::Object::DestroyImmediate(dynamic_cast<engine::Object*>(conflict));
    return target->AddComponent<T>();
}

template <class T>
T* VromiObjectUtil::GetComponentOfKind(engine::GameObject* target) {
    if (target == nullptr) return nullptr;
    for (int i = 0; i < target->get_componentCount(); ++i)
        if (T* match = dynamic_cast<T*>(target->GetComponentAtIndex(i))) return match;
    return nullptr;
}

}  // namespace game
