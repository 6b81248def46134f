#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SendMessageOptions.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;

// Anything attached to a game object. The game object owns its components.
class Component : public Object {
public:
    ~Component() override;

    // identity: a component shares its game object's name
    [[nodiscard]] const std::string& get_name() const override;
    void set_name(std::string name) override;

    // owner
    [[nodiscard]] GameObject* get_gameObject() const { return gameObject; }
    [[nodiscard]] Transform* get_transform() const;
    [[nodiscard]] const std::string& get_tag() const;
    void set_tag(std::string tag);
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    // components, forwarded to the game object
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // messages by method name, forwarded to the game object
    void SendMessage(const std::string& method, std::any value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(const std::string& method, SendMessageOptions options) const;
    void SendMessageUpwards(const std::string& method, std::any value = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(const std::string& method, SendMessageOptions options) const;
    void BroadcastMessage(const std::string& method, std::any value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& method, SendMessageOptions options) const;

protected:
    Component();

    // Engine lifecycle hooks. MonoBehaviour maps them onto its messages; engine
    // components use them to join and leave their systems. Awake: the first time
    // the game object is active in the hierarchy. Enable/Disable: a Behaviour
    // becoming (or ceasing to be) enabled and active. Destroy: only after Awake.
    virtual void HandleAwake() {}
    virtual void HandleEnable() {}
    virtual void HandleDisable() {}
    virtual void HandleDestroy() {}

private:
    friend class Engine;
    friend class GameObject;
    static const bool registered;

    GameObject* gameObject = nullptr;
    std::size_t componentSlot = 0;  // in the engine's creation-order list
    bool awoken = false;
    bool destroying = false;
};

}  // namespace engine

#include "engine/GameObject.h"
