#pragma once

#include "core/SingletonSlot.h"
#include "engine/MonoBehaviour.h"

namespace game {

// The base of a scene singleton: the scene (or whoever adds the component)
// creates it, its Awake registers it, its OnDestroy releases the slot. Nothing
// is created on demand. State is per T: every subclass has its own slot.
//
//   class InputManager : public MonoSingleton<InputManager> { ... };
//
// Subclasses that override Awake or OnDestroy call the base.
template <class T>
class MonoSingleton : public engine::MonoBehaviour {
public:
    // access
    // The registered instance, or nullptr when none is registered or it has been
    // destroyed. An instance that is not a T (a class deriving from another
    // class's base) throws InvalidCastException.
    [[nodiscard]] static T* get_Instance();
    // True from the registering Awake until that instance's OnDestroy.
    [[nodiscard]] static bool get_Exists() { return exists; }

    // messages
    // Registers this object; a second live instance throws
    // InvalidOperationException, which the engine logs, and stays unregistered.
    void Awake() override;
    void OnDestroy() override;

protected:
    MonoSingleton() = default;

private:
    static inline SingletonSlot<T> slot;
    static inline bool exists = false;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
T* MonoSingleton<T>::get_Instance() {
    return slot.Get();
}

template <class T>
void MonoSingleton<T>::Awake() {
    if (slot.Register(this)) exists = true;
}

template <class T>
void MonoSingleton<T>::OnDestroy() {
    if (slot.Release(this)) exists = false;
}

}  // namespace game
