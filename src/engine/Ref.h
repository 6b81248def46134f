#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace engine {

// The handle game code keeps to an engine object. It reads as null once the
// object is destroyed (the engine's equality: a destroyed object equals null),
// so it never dangles the way a raw pointer would.
template <class T>
class Ref {
public:
    // construction
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object)          // NOLINT(google-explicit-constructor)
        : target(object), anchor(object != nullptr ? AnchorOf(object) : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : target(other.target), anchor(other.anchor) {}

    // access
    // The object, or nullptr when none was set or it has been destroyed.
    [[nodiscard]] T* get() const { return anchor != nullptr && anchor->object != nullptr ? target : nullptr; }
    // Throws NullReferenceException for a null Ref and MissingReferenceException for
    // a destroyed object, as the engine does.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the Ref was set to an object that has since been destroyed.
    [[nodiscard]] bool IsMissing() const { return anchor != nullptr && anchor->object == nullptr; }

    // comparison: by the object, a destroyed one comparing equal to null
    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const Ref& ref, const T* pointer) { return ref.get() == pointer; }

private:
    template <class U>
    friend class Ref;

    static std::shared_ptr<ObjectAnchor> AnchorOf(T* object) {
        static_assert(std::is_base_of_v<Object, std::remove_cv_t<T>>, "Ref<T> needs an engine object type");
        return static_cast<const Object*>(object)->GetAnchor();
    }
    T* Checked() const {
        if (anchor == nullptr) throw NullReferenceException("Object reference not set to an instance of an object");
        if (anchor->object == nullptr)
            throw MissingReferenceException("The object of type '" + TypeName() +
                                            "' has been destroyed but you are still trying to access it");
        return target;
    }

    static std::string TypeName() {
        const TypeInfo* type = TypeRegistry::Find<std::remove_cv_t<T>>();
        return type != nullptr ? type->get_FullName() : typeid(T).name();
    }

    T* target = nullptr;
    std::shared_ptr<ObjectAnchor> anchor;
};

// A registered Ref<T> field is an object reference whose target class is T.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string TypeName() {
        const TypeInfo* type = TypeRegistry::Find<T>();
        return type != nullptr ? type->get_FullName() : typeid(T).name();
    }
    static FieldType Make() {
        FieldType type = detail::MakeFieldType<Ref<T>>(FieldKind::ObjectRef);
        type.cppType = typeid(T);
        type.ref.get = [](const void* ref) -> Object* { return static_cast<const Ref<T>*>(ref)->get(); };
        type.ref.set = [](void* ref, Object* object) {
            auto& slot = *static_cast<Ref<T>*>(ref);
            if (object == nullptr) {
                slot = nullptr;
                return;
            }
            T* typed = dynamic_cast<T*>(object);
            if (typed == nullptr)
                throw InvalidCastException(object->ToString() + " cannot be assigned to a reference of type " +
                                           TypeName());
            slot = typed;
        };
        return type;
    }
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.get()); }
};
