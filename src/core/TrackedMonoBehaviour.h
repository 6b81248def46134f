#pragma once

#include <algorithm>
#include <vector>

#include "core/TypeNames.h"
#include "engine/Exceptions.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// The base of components that keep a per-T list of their live instances, in
// order of registration. Subclasses call Register from their Awake or OnEnable
// and Unregister from their OnDestroy or OnDisable; the base registers nothing
// by itself. An instance destroyed without unregistering stays listed and
// reads as null.
//
// Hazard: iterate a copy of Instances when the loop body can register or
// unregister (destroying an instance, enabling one).
template <class T>
class TrackedMonoBehaviour : public engine::MonoBehaviour {
public:
    // access
    // The live instances; empty, never missing, when none is registered.
    [[nodiscard]] static const std::vector<engine::Ref<T>>& get_Instances() { return instances; }
    // Forgets every registered instance.
    static void ResetInstances() { instances = {}; }

protected:
    TrackedMonoBehaviour() = default;

    // Appends this component; registering twice lists it twice. A component that
    // is not a T throws InvalidCastException.
    void Register();
    // Removes the first entry of this component, if any.
    void Unregister();

private:
    static inline std::vector<engine::Ref<T>> instances;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
void TrackedMonoBehaviour<T>::Register() {
    T* self = dynamic_cast<T*>(this);
    if (self == nullptr)
        throw engine::InvalidCastException(ToString() + " cannot be tracked as " + TypeNames::FullNameOf<T>());
    instances.emplace_back(self);
}

template <class T>
void TrackedMonoBehaviour<T>::Unregister() {
    const engine::MonoBehaviour* self = this;
    auto it = std::find_if(instances.begin(), instances.end(), [self](const engine::Ref<T>& entry) {
        return static_cast<const engine::MonoBehaviour*>(entry.get()) == self;
    });
    if (it == instances.end()) return;
    instances.erase(it);
    if (instances.empty()) ResetInstances();
}

}  // namespace game
