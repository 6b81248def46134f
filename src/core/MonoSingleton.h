#pragma once

#include <string>

#include "core/SingletonTexts.h"
#include "core/TypeNames.h"
#include "engine/Exceptions.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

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
    static inline engine::Ref<engine::MonoBehaviour> instance;
    static inline T* typedInstance = nullptr;  // instance seen as T; nullptr when it is not one
    static inline bool exists = false;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
T* MonoSingleton<T>::get_Instance() {
    engine::MonoBehaviour* registered = instance.get();
    if (registered == nullptr) return nullptr;
    if (typedInstance == nullptr)
        throw engine::InvalidCastException(registered->ToString() + " is registered as the singleton " +
                                           TypeNames::FullNameOf<T>() + " but is not one");
    return typedInstance;
}

template <class T>
void MonoSingleton<T>::Awake() {
    if (instance == nullptr) {
        instance = this;
        typedInstance = dynamic_cast<T*>(this);
        exists = true;
        return;
    }
    if (instance == this) return;
    throw engine::InvalidOperationException(std::string(SingletonTexts::kDuplicatePrefix) + TypeNames::FullNameOf<T>() +
                                            SingletonTexts::kDuplicateSuffix);
}

template <class T>
void MonoSingleton<T>::OnDestroy() {
    if (instance != this) return;
    exists = false;
    instance = nullptr;
    typedInstance = nullptr;
}

}  // namespace game
