#pragma once

#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/Object.h"

namespace game {

// Loaded engine objects (assets) by key type and object name, held weakly: an
// entry whose object was destroyed reads as gone and is dropped when a lookup
// meets it. At most one entry per name and key type; the newest wins, keeping
// its place. While disabled, registration, lookup and removal do nothing.
// Main thread only.
class ObjectRegistry {
public:
    using TypeKey = std::type_index;

    // by key type
    // Nothing for a null object or one with an empty name.
    static void Register(engine::Object* object, TypeKey typeKey);
    // Null for an empty name or an unknown key.
    [[nodiscard]] static engine::Object* Find(std::string_view name, TypeKey typeKey);
    // Whether an object of the same name is registered under the key.
    [[nodiscard]] static bool Contains(const engine::Object* object, TypeKey typeKey);
    // True when an entry of the object's name was removed.
    static bool Unregister(const engine::Object* object, TypeKey typeKey);

    // typed forms: T is the key type
    template <class T>
    static void Register(T* object) {
        Register(object, TypeKey(typeid(T)));
    }
    template <class T>
    [[nodiscard]] static T* Find(std::string_view name) {
        return dynamic_cast<T*>(Find(name, TypeKey(typeid(T))));
    }
    // The entry of the object's name under T, when it is a T; null for a null
    // or destroyed object.
    template <class T>
    [[nodiscard]] static T* Find(const engine::Object* object) {
        if (object == nullptr || !object->IsAlive()) return nullptr;
        return Find<T>(object->get_name());
    }
    template <class T>
    [[nodiscard]] static bool Contains(const T* object) {
        return Contains(object, TypeKey(typeid(T)));
    }
    template <class T>
    static bool Unregister(const T* object) {
        return Unregister(object, TypeKey(typeid(T)));
    }

    // switch
    [[nodiscard]] static bool get_Enabled();
    static void set_Enabled(bool value);

    // Forgets every entry and enables the registry again (a restart, for tests).
    static void Reset();

    ObjectRegistry() = delete;
};

}  // namespace game
