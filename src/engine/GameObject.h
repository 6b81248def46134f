#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SendMessageOptions.h"

namespace engine {

class MonoBehaviour;
class Transform;
class TypeInfo;

namespace detail {
// Records which frame messages a behaviour class overrides (MonoBehaviour.h).
template <class T>
void NoteBehaviourMessages(T& behaviour);
}  // namespace detail

// An object in the world: a name, activation, layer, tag and an ordered list of
// components, the first of which is always its Transform. The current Engine
// owns every game object; the pointer Create returns stays valid until the
// object is destroyed (keep a Ref to notice that).
class GameObject final : public Object {
public:
    // creation: a new active root object, in the current engine
    [[nodiscard]] static GameObject* Create(std::string name = "New Game Object");
    // With components added in order (each awakes as it is added).
    [[nodiscard]] static GameObject* Create(std::string name, std::initializer_list<const TypeInfo*> components);
    ~GameObject() override;

    // activation
    [[nodiscard]] bool get_activeSelf() const { return activeSelf; }
    [[nodiscard]] bool get_activeInHierarchy() const { return activeInHierarchy; }
    // Activation and deactivation messages run for the objects whose
    // activeInHierarchy changes, in depth-first pre-order.
    void SetActive(bool value);

    // layer and tag
    [[nodiscard]] int get_layer() const { return layer; }
    void set_layer(int value);  // 0-31; anything else is logged and ignored
    [[nodiscard]] const std::string& get_tag() const { return tag; }
    void set_tag(std::string value);
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag == value; }

    // hierarchy
    [[nodiscard]] Transform* get_transform() const { return transform; }
    // Pre-order over this object and its descendants (only the active ones unless
    // `includeInactive`) until `visit` returns false.
    void VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

    // adding components: on an object active in the hierarchy the component
    // awakes (and is enabled) before AddComponent returns. A Transform is never
    // added twice: asking for one returns the object's own. The classes that the
    // added one requires (TypeInfo::RequireComponent) and the object lacks are
    // added first, so that they are there when it awakes.
    template <class T>
    T* AddComponent();
    // A registered component class; InvalidOperationException for another class.
    Component* AddComponent(const TypeInfo& type);
    // Takes a component made elsewhere (a loader's factory); same rules.
    Component* AddComponent(std::unique_ptr<Component> component);
    // For the loaders that rebuild an object's listed components (scenes,
    // prefabs, clones): exactly `type`, without what it requires, which may
    // still follow in the list; AddRequiredComponents completes the object after.
    Component* AddListedComponent(const TypeInfo& type);
    // Adds, at the end, one of each class that a component of the object
    // requires and the object lacks.
    void AddRequiredComponents();

    // getting components, in the object's order
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    [[nodiscard]] int get_componentCount() const { return static_cast<int>(components.size()); }
    [[nodiscard]] Component* GetComponentAtIndex(int index) const;  // IndexOutOfRangeException
    // This object first, then its descendants in pre-order.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // lookup among active objects
    // By name; a path with '/' walks down from a root ("UI/Frame/Button").
    [[nodiscard]] static GameObject* Find(std::string_view name);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
    [[nodiscard]] static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // messages: calls the method of that name (registered with the class) on every
    // component of this object; Upwards then on each ancestor; Broadcast on every
    // active descendant. With RequireReceiver, no receiver at all is an error.
    void SendMessage(const std::string& method, std::any value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(const std::string& method, SendMessageOptions options) { SendMessage(method, {}, options); }
    void SendMessageUpwards(const std::string& method, std::any value = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(const std::string& method, SendMessageOptions options) {
        SendMessageUpwards(method, {}, options);
    }
    void BroadcastMessage(const std::string& method, std::any value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(const std::string& method, SendMessageOptions options) {
        BroadcastMessage(method, {}, options);
    }

private:
    friend class Engine;
    friend class Object;
    friend class Transform;
    static const bool registered;

    GameObject();
    [[nodiscard]] GameObject* ParentObject() const;
    // Calls `method` on each component; true when at least one had it.
    bool DeliverMessage(const std::string& method, const std::any& value);

    template <class T>
    [[nodiscard]] static T* CastComponent(Component* component) {
        if constexpr (std::is_final_v<T>) {
            // Exact type test for final classes: cheaper than a dynamic_cast.
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            // A failing dynamic_cast walks the class hierarchy comparing type names, which
            // is slow for deep game classes; the answer is fixed per dynamic class, so it
            // is remembered (the base's offset within the complete object is constant).
            struct Entry {
                const std::type_info* type = nullptr;
                std::ptrdiff_t offset = 0;
                bool matches = false;
            };
            // Direct-mapped by the type_info's address; a collision only costs a recast.
            static Entry cache[64];
            const std::type_info* type = &typeid(*component);
            Entry& entry = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) % 64];
            if (entry.type == type)
                return entry.matches ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset)
                                     : nullptr;
            T* match = dynamic_cast<T*>(component);
            entry.type = type;
            entry.matches = match != nullptr;
            entry.offset = match != nullptr ? reinterpret_cast<char*>(match) - reinterpret_cast<char*>(component) : 0;
            return match;
        }
    }

    std::vector<std::unique_ptr<Component>> components;
    Transform* transform = nullptr;
    std::string tag = "Untagged";
    std::size_t objectSlot = 0;  // in the engine's creation-order list
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    bool dontDestroyOnLoad = false;
    unsigned destroyTicket = 0;  // the destruction pass that owns this object
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component class");
    if constexpr (std::is_same_v<T, Transform>) {
        return transform;
    } else {
        auto created = std::make_unique<T>();
        if constexpr (std::is_base_of_v<MonoBehaviour, T>) detail::NoteBehaviourMessages(*created);
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(std::move(created))));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components)
        if (T* match = CastComponent<T>(component.get())) return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components)
        if (T* match = CastComponent<T>(component.get())) found.push_back(match);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&found](GameObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitHierarchy(includeInactive, [&found](GameObject& object) {
        for (const auto& component : object.components)
            if (T* match = CastComponent<T>(component.get())) found.push_back(match);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject())
        if (includeInactive || object->activeInHierarchy)
            if (T* match = object->GetComponent<T>()) return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject())
        if (includeInactive || object->activeInHierarchy)
            for (const auto& component : object->components)
                if (T* match = CastComponent<T>(component.get())) found.push_back(match);
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject->GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
