#pragma once

#include "core/SingletonSlot.h"
#include "core/SingletonTexts.h"
#include "core/TypeNames.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

namespace game {

// The base of a singleton that creates itself on first use: a new game object
// named SingletonTexts::kPersistentNamePrefix + the full name of T, with one T,
// kept across level loads. State is per T. T needs a public parameterless
// constructor. Subclasses that override Awake or OnDestroy call the base.
//
// Only the creation in get_Instance sets Exists: a T placed in a scene registers
// itself but does not count as existing, so the first get_Instance still creates
// the persistent object (whose Awake then logs the duplicate failure) and that
// object becomes the instance.
template <class T>
class PersistentMonoSingleton : public engine::MonoBehaviour {
public:
    // access
    // The instance, created when none exists. nullptr, with nothing created, once
    // the application is quitting or while the engine is not playing (callers test
    // for null, or test Exists first). An instance that is not a T throws
    // InvalidCastException.
    [[nodiscard]] static T* get_Instance();
    // Reads get_Instance; the boot sequence calls it to create singletons early.
    static T* EnsureInstance() { return get_Instance(); }
    // True once get_Instance created the object, false again after the registered
    // instance is destroyed.
    [[nodiscard]] static bool get_Exists() { return exists; }

    // messages
    // Registers this object as MonoSingleton does (a second live instance throws
    // InvalidOperationException) but does not set Exists.
    void Awake() override;
    void OnDestroy() override;
    // From now on get_Instance creates nothing, for the rest of this engine's
    // run (a new engine in the same process starts afresh).
    void OnApplicationQuit() override { quittingRun = engine::Engine::get_runNumber(); }

protected:
    PersistentMonoSingleton() = default;
    // True when this object holds the singleton's slot.
    [[nodiscard]] bool IsRegisteredInstance() const { return slot.Holds(this); }

private:
    static inline SingletonSlot<T> slot;
    // The engine run in which the application quit; 0 for none.
    static inline std::uint64_t quittingRun = 0;
    [[nodiscard]] static bool IsQuitting() { return quittingRun != 0 && quittingRun == engine::Engine::get_runNumber(); }
    static inline bool exists = false;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
T* PersistentMonoSingleton<T>::get_Instance() {
    if (!exists) {
        if (IsQuitting() || !engine::Application::get_isPlaying()) return nullptr;
        engine::GameObject* object =
            engine::GameObject::Create(SingletonTexts::kPersistentNamePrefix + TypeNames::FullNameOf<T>());
        // Awake runs inside AddComponent; a duplicate failure there is logged by the
        // engine and the new component becomes the instance regardless.
        object->AddComponent<T>();
        slot.Set(object->GetComponent<T>());
        engine::Object::DontDestroyOnLoad(object);
        exists = true;
    }
    return slot.Get();
}

template <class T>
void PersistentMonoSingleton<T>::Awake() {
    (void)slot.Register(this);
}

template <class T>
void PersistentMonoSingleton<T>::OnDestroy() {
    if (slot.Release(this)) exists = false;
}

}  // namespace game
