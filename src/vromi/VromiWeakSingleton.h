#pragma once

#include "engine/MonoBehaviour.h"
#include "vromi/TypedWeakReference.h"

namespace game {

// The base of a component that one instance at a time registers as the one to
// reach, without keeping it alive: the instance reads as null once it is
// destroyed. Nothing is created on demand. State is per T.
template <class T>
class VromiWeakSingleton : public engine::MonoBehaviour {
public:
    // A later registration replaces an earlier one.
    static void Register(T* instance) { registeredInstance = TypedWeakReference<T>(instance); }
    // The registered instance, or null when none was registered or it is gone.
    [[nodiscard]] static T* get_Instance() { return registeredInstance.get_Target(); }
    [[nodiscard]] static bool get_Exists() { return get_Instance() != nullptr; }

protected:
    VromiWeakSingleton() = default;

private:
    static inline TypedWeakReference<T> registeredInstance;
};

}  // namespace game
