#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/AnimationEvent.h"
#include "engine/Attribute.h"
#include "engine/Coroutine.h"
#include "engine/Exceptions.h"

namespace engine {

class TypeInfo;
class EnumInfo;
class MonoBehaviour;

namespace detail {
// Records which frame messages a behaviour class overrides (MonoBehaviour.h).
template <class T>
void NoteBehaviourMessages(T& behaviour);
}  // namespace detail

// What a registered field holds; the scene, prefab and record serializers
// switch on it.
enum class FieldKind {
    Bool,
    Int8,
    Int16,
    Int32,
    Int64,
    UInt8,
    UInt16,
    UInt32,
    UInt64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Color32,
    Rect,
    AnimationCurve,
    ObjectRef,  // a Ref<T> to an engine object
    Struct,     // a registered class held by value
    List,       // a std::vector of any of these
};

const char* ToString(FieldKind kind);

// Type-erased operations on a std::vector field.
struct ListOps {
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;
};

class Object;

// Type-erased operations on a Ref<T> field; `get` reads null for a destroyed object.
struct ObjectRefOps {
    Object* (*get)(const void* ref) = nullptr;
    void (*set)(void* ref, Object* target) = nullptr;  // throws InvalidCastException for a wrong type
};

// The declared type of a field, down to list elements.
struct FieldType {
    FieldKind kind = FieldKind::Int32;
    // The C++ type: the enum, the struct, or the Ref's target class.
    std::type_index cppType = typeid(void);
    std::size_t size = 0;  // sizeof the field's C++ type
    std::shared_ptr<const FieldType> element;  // List only
    ListOps list;                              // List only
    ObjectRefOps ref;                          // ObjectRef only
    // Assigns a default-constructed value to storage of this type; null for a
    // type that cannot be default-constructed and assigned.
    void (*reset)(void* storage) = nullptr;

    // The registered class (Struct, ObjectRef target) or nullptr when unregistered.
    [[nodiscard]] const TypeInfo* Type() const;
    // The registered enumeration (Enum) or nullptr.
    [[nodiscard]] const EnumInfo* Enum() const;
};

namespace detail {
template <class T>
FieldType MakeFieldType(FieldKind kind);
}

// How a C++ type maps onto a FieldType. Specialised below for the built-in and
// math kinds and in Ref.h for Ref<T>; any other class is a nested struct, which
// must be registered before a serializer reaches it.
template <class T, class Enable = void>
struct FieldTraits {
    static_assert(std::is_class_v<T>, "unsupported field type");
    static FieldType Make() { return detail::MakeFieldType<T>(FieldKind::Struct); }
};

class FieldInfo {
public:
    FieldInfo(std::string name, FieldType type, const TypeInfo* owner,
              std::function<void*(void*)> address);

    [[nodiscard]] const std::string& get_Name() const { return name; }
    [[nodiscard]] const FieldType& get_Type() const { return type; }
    [[nodiscard]] FieldKind get_Kind() const { return type.kind; }
    // The class that declares the field (a base of the instance's class for inherited fields).
    [[nodiscard]] const TypeInfo* get_Owner() const { return owner; }

    // The field's storage inside `instance`, which points at an object of `instanceType`
    // (the owner or any class derived from it).
    [[nodiscard]] void* Address(void* instance, const TypeInfo& instanceType) const;
    [[nodiscard]] const void* Address(const void* instance, const TypeInfo& instanceType) const;

    // Marks attached at registration, in registration order; those that are an A
    // (or derive from one).
    template <class A>
    [[nodiscard]] std::vector<const A*> GetCustomAttributes() const {
        std::vector<const A*> found;
        for (const auto& attribute : attributes)
            if (const A* match = dynamic_cast<const A*>(attribute.get())) found.push_back(match);
        return found;
    }
    void AddAttribute(std::shared_ptr<const Attribute> attribute) { attributes.push_back(std::move(attribute)); }

    // Typed access; throws InvalidCastException when T is not the field's C++ type.
    template <class T>
    [[nodiscard]] T& Get(void* instance, const TypeInfo& instanceType) const;
    template <class T>
    void Set(void* instance, const TypeInfo& instanceType, T value) const {
        Get<T>(instance, instanceType) = std::move(value);
    }

private:
    std::string name;
    FieldType type;
    const TypeInfo* owner;
    std::function<void*(void*)> address;
    std::vector<std::shared_ptr<const Attribute>> attributes;
    friend class TypeInfo;
};

// A method callable by name (messages, Invoke): no argument or one.
class MethodInfo {
public:
    using Invoker = std::function<void(void* instance, const std::any* argument)>;
    MethodInfo(std::string name, int parameterCount, Invoker invoker, const TypeInfo* owner);

    [[nodiscard]] const std::string& get_Name() const { return name; }
    [[nodiscard]] int get_ParameterCount() const { return parameterCount; }
    [[nodiscard]] const TypeInfo* get_Owner() const { return owner; }

    // Calls the method on `instance` (an object of `instanceType`). A missing argument
    // for a one-parameter method passes a default value; an argument to a method
    // without parameters is ignored; an argument of the wrong type throws ArgumentException.
    void Invoke(void* instance, const TypeInfo& instanceType, const std::any* argument) const;
    // A static method: no instance.
    void InvokeStatic(const std::any* argument) const { invoker(nullptr, argument); }

private:
    std::string name;
    int parameterCount;
    Invoker invoker;
    const TypeInfo* owner;
};

class EnumInfo {
public:
    struct Member {
        std::string name;
        std::int64_t value;
    };
    EnumInfo(std::string fullName, std::type_index cppType, std::size_t size, std::vector<Member> members);

    [[nodiscard]] const std::string& get_FullName() const { return fullName; }
    [[nodiscard]] std::type_index get_CppType() const { return cppType; }
    [[nodiscard]] std::size_t get_Size() const { return size; }
    [[nodiscard]] const std::vector<Member>& get_Members() const { return members; }
    // A flags enumeration: its values combine bitwise.
    [[nodiscard]] bool get_IsFlags() const { return flags; }
    EnumInfo& Flags() {
        flags = true;
        return *this;
    }

    // The member's name, or nullptr when no member has the value.
    [[nodiscard]] const std::string* NameOf(std::int64_t value) const;
    // Exact match first, then ignoring case; false when nothing matches.
    [[nodiscard]] bool TryParse(std::string_view name, std::int64_t& value) const;

    // Reads and writes an enum stored at `address` (size bytes, signed).
    [[nodiscard]] std::int64_t Read(const void* address) const;
    void Write(void* address, std::int64_t value) const;

private:
    std::string fullName;
    std::type_index cppType;
    std::size_t size;
    std::vector<Member> members;
    bool flags = false;
};

// One registered class: full name, base class, factory, fields and methods.
class TypeInfo {
public:
    TypeInfo(std::string fullName, std::type_index cppType);

    // identity
    [[nodiscard]] const std::string& get_FullName() const { return fullName; }
    // The part after the last '.' ("Transform" for "engine.Transform").
    [[nodiscard]] std::string_view get_Name() const;
    [[nodiscard]] std::type_index get_CppType() const { return cppType; }

    // hierarchy
    [[nodiscard]] const TypeInfo* get_Base() const;
    [[nodiscard]] bool IsSubclassOf(const TypeInfo& other) const;  // true for the class itself too
    // Converts a pointer to this class into a pointer to `target`, an ancestor;
    // throws InvalidCastException when it is not one.
    [[nodiscard]] void* Upcast(void* instance, const TypeInfo& target) const;

    // creation
    [[nodiscard]] bool get_IsAbstract() const { return !create; }
    // A new instance owned by the caller (delete through Destroy or the root class's
    // virtual destructor); throws InvalidOperationException for an abstract class.
    [[nodiscard]] void* CreateRaw() const;
    void Destroy(void* instance) const;
    // A new instance seen as T, an ancestor of this class.
    template <class T>
    [[nodiscard]] std::unique_ptr<T> CreateAs() const;

    // members
    // Own fields in declaration order, then those of each base up to the root.
    [[nodiscard]] std::vector<const FieldInfo*> GetFields() const;
    [[nodiscard]] const std::vector<FieldInfo>& GetOwnFields() const { return fields; }
    // Own first, then the nearest base that has it; nullptr when none.
    [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view name) const;
    // Registered static methods of the class itself; nullptr when none has the name.
    [[nodiscard]] const MethodInfo* FindStaticMethod(std::string_view name) const;

    // registration (chained from TypeRegistry::Register)
    template <class C, class M>
    TypeInfo& Field(std::string name, M C::*member);
    // A field whose storage the instance reaches through a pointer it owns:
    // `access` returns that storage, which every instance must have (pass a
    // non-capturing lambda converted with +).
    template <class C, class M>
    TypeInfo& Field(std::string name, M& (*access)(C&));
    // Attaches an attribute, made from `arguments`, to the field registered last.
    template <class A, class... Args>
    TypeInfo& With(Args&&... arguments);
    template <class C, class R>
    TypeInfo& Method(std::string name, R (C::*method)());
    template <class C, class R, class A>
    TypeInfo& Method(std::string name, R (C::*method)(A));
    // A coroutine method without parameters, started by name (MonoBehaviour::StartCoroutine).
    template <class C>
    TypeInfo& Routine(std::string name, IEnumerator (C::*method)());
    // The routine of that name made for `instance` (an object of this class), own
    // routines first, then those of each base; an invalid routine when none has it.
    [[nodiscard]] IEnumerator MakeRoutine(void* instance, std::string_view name) const;
    // A static method callable by name with no argument or one.
    template <class R>
    TypeInfo& StaticMethod(std::string name, R (*method)());
    template <class R, class A>
    TypeInfo& StaticMethod(std::string name, R (*method)(A));
    // A component class that an object holding this one must also hold: adding
    // this class to an object that has none adds one first (GameObject::AddComponent).
    template <class R>
    TypeInfo& RequireComponent();
    // The required classes, own first, then those of each base up to the root;
    // each resolved in the registry (InvalidOperationException for one never registered).
    [[nodiscard]] std::vector<const TypeInfo*> GetRequiredComponents() const;

private:
    friend class TypeRegistry;
    std::string fullName;
    std::type_index cppType;
    std::type_index baseType = typeid(void);
    void* (*upcastToBase)(void*) = nullptr;
    std::function<void*()> create;
    void (*destroy)(void*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<MethodInfo> staticMethods;
    struct RoutineInfo {
        std::string name;
        std::function<IEnumerator(void* instance)> make;
    };
    std::vector<RoutineInfo> routines;
    std::vector<std::type_index> requiredComponents;
    mutable const TypeInfo* baseCache = nullptr;
};

// Conversion of a value type to and from text, for types the serializers know
// only by registration (dates, for instance). A struct field of such a type is
// its text: FieldJson reads and writes it as a JSON string and Instantiate
// copies it through the text, so the text must hold the whole value.
struct TextConverter {
    std::function<std::string(const void* value)> toText;
    // False when the text is not a value of the type; the value is then left as it was.
    std::function<bool(std::string_view text, void* value)> fromText;
};

// The one registry of classes and enumerations. Registration happens from
// static initialisers, so the registry is created on first use.
class TypeRegistry {
public:
    // Registers C (with base B, or void for a root class) under `fullName`. One
    // registration per class; a second throws InvalidOperationException.
    template <class C, class B = void>
    static TypeInfo& Register(std::string fullName);

    template <class E>
    static EnumInfo& RegisterEnum(std::string fullName, std::vector<std::pair<std::string, E>> members);

    // Registers the text form of a value type T; a second registration replaces the first.
    template <class T>
    static void RegisterTextConverter(std::function<std::string(const T&)> toText,
                                      std::function<bool(std::string_view, T&)> fromText);
    [[nodiscard]] static const TextConverter* FindTextConverter(std::type_index cppType);

    // lookups; nullptr when unknown
    [[nodiscard]] static const TypeInfo* Find(std::string_view fullName);
    [[nodiscard]] static const TypeInfo* Find(std::type_index cppType);
    template <class T>
    [[nodiscard]] static const TypeInfo* Find() { return Find(std::type_index(typeid(T))); }
    [[nodiscard]] static const EnumInfo* FindEnum(std::type_index cppType);
    [[nodiscard]] static const EnumInfo* FindEnum(std::string_view fullName);
    // Throwing variant for code paths where a missing registration is a bug.
    template <class T>
    [[nodiscard]] static const TypeInfo& Get();

    // Every registered class, in registration order.
    [[nodiscard]] static std::vector<const TypeInfo*> AllTypes();

private:
    static TypeInfo& Add(std::unique_ptr<TypeInfo> type);
    static EnumInfo& AddEnum(std::unique_ptr<EnumInfo> info);
    static void AddTextConverter(std::type_index cppType, TextConverter converter);
};

// ---------------------------------------------------------------------------
// Field traits for the built-in kinds.

namespace detail {
template <class T>
FieldType MakeFieldType(FieldKind kind) {
    FieldType type;
    type.kind = kind;
    type.cppType = typeid(T);
    type.size = sizeof(T);
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
        type.reset = [](void* storage) { *static_cast<T*>(storage) = T(); };
    return type;
}

// Converts a message argument to the parameter type, allowing the numeric
// widenings a caller expects (an int literal for a float parameter).
template <class A>
A ConvertArgument(const std::any& argument);
}  // namespace detail

#define ENGINE_FIELD_TRAIT(CppType, Kind)                                          \
    template <>                                                                    \
    struct FieldTraits<CppType> {                                                  \
        static FieldType Make() { return detail::MakeFieldType<CppType>(Kind); }   \
    };

ENGINE_FIELD_TRAIT(bool, FieldKind::Bool)
ENGINE_FIELD_TRAIT(std::int8_t, FieldKind::Int8)
ENGINE_FIELD_TRAIT(std::int16_t, FieldKind::Int16)
ENGINE_FIELD_TRAIT(std::int32_t, FieldKind::Int32)
ENGINE_FIELD_TRAIT(std::int64_t, FieldKind::Int64)
ENGINE_FIELD_TRAIT(std::uint8_t, FieldKind::UInt8)
ENGINE_FIELD_TRAIT(std::uint16_t, FieldKind::UInt16)
ENGINE_FIELD_TRAIT(std::uint32_t, FieldKind::UInt32)
ENGINE_FIELD_TRAIT(std::uint64_t, FieldKind::UInt64)
ENGINE_FIELD_TRAIT(float, FieldKind::Float)
ENGINE_FIELD_TRAIT(double, FieldKind::Double)
ENGINE_FIELD_TRAIT(std::string, FieldKind::String)

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldType Make() { return detail::MakeFieldType<E>(FieldKind::Enum); }
};

template <class E, class A>
struct FieldTraits<std::vector<E, A>> {
    static_assert(!std::is_same_v<E, bool>, "use std::vector<std::uint8_t> for a list of flags");
    static FieldType Make() {
        using List = std::vector<E, A>;
        FieldType type = detail::MakeFieldType<List>(FieldKind::List);
        type.element = std::make_shared<const FieldType>(FieldTraits<E>::Make());
        type.list.size = [](const void* list) { return static_cast<const List*>(list)->size(); };
        type.list.resize = [](void* list, std::size_t count) { static_cast<List*>(list)->resize(count); };
        type.list.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<List*>(list))[index]; };
        return type;
    }
};

// The math types are declared here only; Make is a template so that it is
// compiled where the field's class, and so the math type, is complete.
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Color32;
struct Rect;
class AnimationCurve;

#define ENGINE_MATH_FIELD_TRAIT(CppType)                                                     \
    template <>                                                                              \
    struct FieldTraits<CppType> {                                                            \
        template <class U = CppType>                                                         \
        static FieldType Make() { return detail::MakeFieldType<U>(FieldKind::CppType); }     \
    };

ENGINE_MATH_FIELD_TRAIT(Vector2)
ENGINE_MATH_FIELD_TRAIT(Vector3)
ENGINE_MATH_FIELD_TRAIT(Vector4)
ENGINE_MATH_FIELD_TRAIT(Quaternion)
ENGINE_MATH_FIELD_TRAIT(Color)
ENGINE_MATH_FIELD_TRAIT(Color32)
ENGINE_MATH_FIELD_TRAIT(Rect)
ENGINE_MATH_FIELD_TRAIT(AnimationCurve)

#undef ENGINE_MATH_FIELD_TRAIT
#undef ENGINE_FIELD_TRAIT

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
T& FieldInfo::Get(void* instance, const TypeInfo& instanceType) const {
    if (type.cppType != std::type_index(typeid(T)))
        throw InvalidCastException("field '" + name + "' is not of the requested type");
    return *static_cast<T*>(Address(instance, instanceType));
}

template <class T>
std::unique_ptr<T> TypeInfo::CreateAs() const {
    const TypeInfo& target = TypeRegistry::Get<T>();
    void* raw = CreateRaw();
    try {
        return std::unique_ptr<T>(static_cast<T*>(Upcast(raw, target)));
    } catch (...) {
        Destroy(raw);
        throw;
    }
}

template <class C, class M>
TypeInfo& TypeInfo::Field(std::string name, M C::*member) {
    static_assert(!std::is_function_v<M>, "Field takes a data member");
    if (std::type_index(typeid(C)) != cppType)
        throw InvalidOperationException("field '" + name + "' does not belong to " + fullName);
    fields.emplace_back(std::move(name), FieldTraits<M>::Make(), this,
                        [member](void* instance) -> void* { return &(static_cast<C*>(instance)->*member); });
    return *this;
}

template <class C, class M>
TypeInfo& TypeInfo::Field(std::string name, M& (*access)(C&)) {
    if (std::type_index(typeid(C)) != cppType)
        throw InvalidOperationException("field '" + name + "' does not belong to " + fullName);
    fields.emplace_back(std::move(name), FieldTraits<M>::Make(), this,
                        [access](void* instance) -> void* { return &access(*static_cast<C*>(instance)); });
    return *this;
}

template <class A, class... Args>
TypeInfo& TypeInfo::With(Args&&... arguments) {
    static_assert(std::is_base_of_v<Attribute, A>, "With takes an Attribute");
    if (fields.empty()) throw InvalidOperationException("an attribute needs a field first in " + fullName);
    fields.back().AddAttribute(std::make_shared<const A>(std::forward<Args>(arguments)...));
    return *this;
}

template <class C, class R>
TypeInfo& TypeInfo::Method(std::string name, R (C::*method)()) {
    methods.emplace_back(std::move(name), 0,
                         [method](void* instance, const std::any*) { (static_cast<C*>(instance)->*method)(); }, this);
    return *this;
}

template <class C, class R, class A>
TypeInfo& TypeInfo::Method(std::string name, R (C::*method)(A)) {
    using Param = std::remove_cvref_t<A>;
    methods.emplace_back(
        std::move(name), 1,
        [method](void* instance, const std::any* argument) {
            if constexpr (std::is_same_v<Param, std::any>)  // a receiver of any argument takes it as it came
                (static_cast<C*>(instance)->*method)(argument != nullptr ? *argument : std::any{});
            else if (argument == nullptr || !argument->has_value())
                (static_cast<C*>(instance)->*method)(Param{});
            else
                (static_cast<C*>(instance)->*method)(detail::ConvertArgument<Param>(*argument));
        },
        this);
    return *this;
}

template <class C>
TypeInfo& TypeInfo::Routine(std::string name, IEnumerator (C::*method)()) {
    routines.push_back({std::move(name), [method](void* instance) { return (static_cast<C*>(instance)->*method)(); }});
    return *this;
}

template <class R>
TypeInfo& TypeInfo::RequireComponent() {
    requiredComponents.emplace_back(typeid(R));
    return *this;
}

template <class R>
TypeInfo& TypeInfo::StaticMethod(std::string name, R (*method)()) {
    staticMethods.emplace_back(std::move(name), 0, [method](void*, const std::any*) { method(); }, this);
    return *this;
}

template <class R, class A>
TypeInfo& TypeInfo::StaticMethod(std::string name, R (*method)(A)) {
    using Param = std::remove_cvref_t<A>;
    staticMethods.emplace_back(
        std::move(name), 1,
        [method](void*, const std::any* argument) {
            if (argument == nullptr || !argument->has_value())
                method(Param{});
            else
                method(detail::ConvertArgument<Param>(*argument));
        },
        this);
    return *this;
}

template <class C, class B>
TypeInfo& TypeRegistry::Register(std::string fullName) {
    auto type = std::make_unique<TypeInfo>(std::move(fullName), std::type_index(typeid(C)));
    if constexpr (!std::is_void_v<B>) {
        static_assert(std::is_base_of_v<B, C>, "the base must be a base class of the registered class");
        type->baseType = typeid(B);
        type->upcastToBase = [](void* instance) -> void* { return static_cast<B*>(static_cast<C*>(instance)); };
    }
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        type->create = []() -> void* {
            C* created = new C();
            if constexpr (std::is_base_of_v<MonoBehaviour, C>) detail::NoteBehaviourMessages(*created);
            return created;
        };
    type->destroy = [](void* instance) { delete static_cast<C*>(instance); };
    return Add(std::move(type));
}

template <class E>
EnumInfo& TypeRegistry::RegisterEnum(std::string fullName, std::vector<std::pair<std::string, E>> members) {
    static_assert(std::is_enum_v<E>);
    std::vector<EnumInfo::Member> list;
    list.reserve(members.size());
    for (auto& [name, value] : members)
        list.push_back({std::move(name), static_cast<std::int64_t>(value)});
    return AddEnum(std::make_unique<EnumInfo>(std::move(fullName), std::type_index(typeid(E)), sizeof(E), std::move(list)));
}

template <class T>
void TypeRegistry::RegisterTextConverter(std::function<std::string(const T&)> toText,
                                         std::function<bool(std::string_view, T&)> fromText) {
    TextConverter converter;
    converter.toText = [toText](const void* value) { return toText(*static_cast<const T*>(value)); };
    converter.fromText = [fromText](std::string_view text, void* value) {
        return fromText(text, *static_cast<T*>(value));
    };
    AddTextConverter(typeid(T), std::move(converter));
}

template <class T>
const TypeInfo& TypeRegistry::Get() {
    // Registrations are never removed, so a class found once stays found; the
    // per-class cache spares a hash of the type's name on every call.
    static std::atomic<const TypeInfo*> cached{nullptr};
    if (const TypeInfo* known = cached.load(std::memory_order_acquire)) return *known;
    const TypeInfo* type = Find<T>();
    if (type == nullptr)
        throw InvalidOperationException(std::string("type not registered: ") + typeid(T).name());
    cached.store(type, std::memory_order_release);
    return *type;
}

namespace detail {
template <class A>
A ConvertArgument(const std::any& argument) {
    if (const A* exact = std::any_cast<A>(&argument))
        return *exact;
    // An animation event gives the parameter of the receiver's kind.
    if (const auto* event = std::any_cast<AnimationEvent>(&argument)) {
        if constexpr (std::is_floating_point_v<A>) return static_cast<A>(event->floatParameter);
        if constexpr (std::is_integral_v<A>) return static_cast<A>(event->intParameter);
        if constexpr (std::is_same_v<A, std::string>) return event->stringParameter;
    }
    if constexpr (std::is_arithmetic_v<A>) {
        if (auto v = std::any_cast<int>(&argument)) return static_cast<A>(*v);
        if (auto v = std::any_cast<float>(&argument)) return static_cast<A>(*v);
        if (auto v = std::any_cast<double>(&argument)) return static_cast<A>(*v);
        if (auto v = std::any_cast<bool>(&argument)) return static_cast<A>(*v);
        if (auto v = std::any_cast<std::int64_t>(&argument)) return static_cast<A>(*v);
    }
    if constexpr (std::is_same_v<A, std::string>) {
        if (auto v = std::any_cast<const char*>(&argument)) return std::string(*v);
    }
    throw ArgumentException(std::string("argument of type ") + argument.type().name() + " does not match the parameter");
}
}  // namespace detail

}  // namespace engine
