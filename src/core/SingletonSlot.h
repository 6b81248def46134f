#pragma once

#include <string>

#include "core/SingletonTexts.h"
#include "core/TypeNames.h"
#include "engine/Exceptions.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// The registered instance of a component singleton of T, shared by the
// singleton bases: one slot per T, read as null once its holder is destroyed.
template <class T>
class SingletonSlot {
public:
    // Takes the slot for `self` when it is free (true); false when `self` holds it
    // already. Another live holder makes InvalidOperationException.
    bool Register(engine::MonoBehaviour* self) {
        if (instance == nullptr) {
            instance = self;
            typed = dynamic_cast<T*>(self);
            return true;
        }
        if (instance == self) return false;
        throw engine::InvalidOperationException(std::string(SingletonTexts::kDuplicatePrefix) +
                                                TypeNames::FullNameOf<T>() + SingletonTexts::kDuplicateSuffix);
    }
    // Frees the slot when `self` holds it; true when it did.
    bool Release(const engine::MonoBehaviour* self) {
        if (instance != self) return false;
        instance = nullptr;
        typed = nullptr;
        return true;
    }
    [[nodiscard]] bool Holds(const engine::MonoBehaviour* self) const { return self != nullptr && instance.get() == self; }
    void Set(T* object) {
        typed = object;
        instance = object;
    }
    // The holder as T, or nullptr when none; a holder that is not a T makes
    // InvalidCastException.
    [[nodiscard]] T* Get() const {
        engine::MonoBehaviour* registered = instance.get();
        if (registered == nullptr) return nullptr;
        if (typed == nullptr)
            throw engine::InvalidCastException(registered->ToString() + " is registered as the singleton " +
                                               TypeNames::FullNameOf<T>() + " but is not one");
        return typed;
    }

private:
    engine::Ref<engine::MonoBehaviour> instance;
    T* typed = nullptr;  // the holder seen as T; nullptr when it is not one
};

}  // namespace game
