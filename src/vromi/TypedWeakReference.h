#pragma once

#include <memory>
#include <type_traits>

#include "engine/Exceptions.h"
#include "engine/Object.h"

namespace game {

// A weak reference to an engine object: it never keeps the object alive, and its
// target reads as null once the object has been destroyed (the engine's equality).
// Holds only the object's shared anchor, so it may be copied and read on any thread;
// the object it hands back is for the main thread.
template <class T>
class TypedWeakReference {
public:
    // construction
    TypedWeakReference() = default;
    explicit TypedWeakReference(engine::Object* target) { set_Target(target); }

    // target
    // The target while it is alive; nullptr when it was destroyed or never set. A
    // target that is not a T throws InvalidCastException.
    [[nodiscard]] T* get_Target() const;
    // Replaces the reference with one to `target` (nullptr clears it).
    void set_Target(engine::Object* target);

private:
    std::weak_ptr<engine::ObjectAnchor> weak;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
T* TypedWeakReference<T>::get_Target() const {
    static_assert(std::is_base_of_v<engine::Object, T>, "TypedWeakReference<T> needs an engine object type");
    const std::shared_ptr<engine::ObjectAnchor> anchor = weak.lock();
    if (anchor == nullptr || anchor->object == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(anchor->object);
    if (typed == nullptr)
        throw engine::InvalidCastException(anchor->object->ToString() + " is not of the weak reference's type");
    return typed;
}

template <class T>
void TypedWeakReference<T>::set_Target(engine::Object* target) {
    weak = target != nullptr ? std::weak_ptr<engine::ObjectAnchor>(target->GetAnchor())
                             : std::weak_ptr<engine::ObjectAnchor>();
}

}  // namespace game
