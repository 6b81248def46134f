/*
 * Stores descriptions of classes and enumerations and answers lookups by full name or by C++ type.
 * A class refers to its base by type index, resolved on demand, so searches for fields, methods
 * and routines climb from the derived class to its bases. Upcast follows the same chain to adjust
 * an instance pointer before a member of a base is reached. Only the generation counter is atomic;
 * the maps have no lock, so registration must not overlap with lookups on other threads.
 */
#include "engine/TypeRegistry.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "engine/Demangle.h"

namespace engine {

namespace {

// The vectors own the descriptions and the maps point at them. Holding each through a unique_ptr
// keeps its address fixed while the vectors grow; the maps, the per-thread caches and the address
// comparisons in IsSubclassOf and Upcast depend on that.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType;
    std::vector<std::unique_ptr<EnumInfo>> enums;
    std::unordered_map<std::string, const EnumInfo*> enumsByName;
    std::unordered_map<std::type_index, const EnumInfo*> enumsByCppType;
    std::unordered_map<std::type_index, TextConverter> converters;
};

// Created on first use: registrations run from static initialisers in any order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Raised by every registration: the per-thread lookup caches start again.
std::atomic<std::uint64_t>& Generation() {
    static std::atomic<std::uint64_t> generation{0};
    return generation;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, independent of the locale; any other byte has to match
        // exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

const char* ToString(FieldKind kind) {
    // Without a default case the compiler can warn when a new kind is left out. A value outside
    // the enumeration falls through to "unknown".
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int8: return "int8";
        case FieldKind::Int16: return "int16";
        case FieldKind::Int32: return "int32";
        case FieldKind::Int64: return "int64";
        case FieldKind::UInt8: return "uint8";
        case FieldKind::UInt16: return "uint16";
        case FieldKind::UInt32: return "uint32";
        case FieldKind::UInt64: return "uint64";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vector2: return "Vector2";
        case FieldKind::Vector3: return "Vector3";
        case FieldKind::Vector4: return "Vector4";
        case FieldKind::Quaternion: return "Quaternion";
        case FieldKind::Color: return "Color";
        case FieldKind::Color32: return "Color32";
        case FieldKind::Rect: return "Rect";
        case FieldKind::AnimationCurve: return "AnimationCurve";
        case FieldKind::ObjectRef: return "ObjectRef";
        case FieldKind::Struct: return "struct";
        case FieldKind::List: return "list";
    }
    return "unknown";
}

// --- FieldType --------------------------------------------------------------

const TypeInfo* FieldType::Type() const { return TypeRegistry::Find(cppType); }

// Resolved at each call instead of being stored, so a field may be registered before the
// enumeration it uses. Until that is registered the answer is nullptr.
const EnumInfo* FieldType::Enum() const { return TypeRegistry::FindEnum(cppType); }

// --- FieldInfo --------------------------------------------------------------

FieldInfo::FieldInfo(std::string name_, FieldType type_, const TypeInfo* owner_, std::function<void*(void*)> address_)
    : name(std::move(name_)), type(std::move(type_)), owner(owner_), address(std::move(address_)) {}

void* FieldInfo::Address(void* instance, const TypeInfo& instanceType) const {
    // The accessor is given a pointer to the class that owns the field, which under multiple
    // inheritance can differ from the pointer to the whole object. Upcast throws
    // InvalidCastException when `instanceType` does not descend from the owner.
    return address(instanceType.Upcast(instance, *owner));
}

const void* FieldInfo::Address(const void* instance, const TypeInfo& instanceType) const {
    return Address(const_cast<void*>(instance), instanceType);
}

// --- MethodInfo -------------------------------------------------------------

MethodInfo::MethodInfo(std::string name_, int parameterCount_, Invoker invoker_, const TypeInfo* owner_)
    : name(std::move(name_)), parameterCount(parameterCount_), invoker(std::move(invoker_)), owner(owner_) {}

void MethodInfo::Invoke(void* instance, const TypeInfo& instanceType, const std::any* argument) const {
    invoker(instanceType.Upcast(instance, *owner), argument);
}

// --- EnumInfo ---------------------------------------------------------------

EnumInfo::EnumInfo(std::string fullName_, std::type_index cppType_, std::size_t size_, std::vector<Member> members_)
    : fullName(std::move(fullName_)), cppType(cppType_), size(size_), members(std::move(members_)) {
    // Read and Write treat every size other than 1, 2 and 4 as 8 bytes; this check is what makes
    // that default correct. The message uses the member because the parameter has already been
    // moved from.
    if (size != 1 && size != 2 && size != 4 && size != 8)
        throw InvalidOperationException("enumeration " + fullName + " has an unsupported size");
}

const std::string* EnumInfo::NameOf(std::int64_t value) const {
    // Where several names share a value, the one listed first is returned.
    for (const Member& member : members)
        if (member.value == value) return &member.name;
    return nullptr;
}

bool EnumInfo::TryParse(std::string_view name, std::int64_t& value) const {
    // An exact match anywhere in the list beats one that ignores case. With members Red and RED in
    // that order, "RED" gives the second and "red" the first. On failure `value` is left
    // untouched.
    for (const Member& member : members)
        if (member.name == name) {
            value = member.value;
            return true;
        }
    for (const Member& member : members)
        if (EqualsIgnoreCase(member.name, name)) {
            value = member.value;
            return true;
        }
    return false;
}

std::int64_t EnumInfo::Read(const void* address) const {
    switch (size) {
        // Values are widened with their sign, so a single byte 0xFF reads as -1, and member values
        // must be in the same signed form for NameOf to match. memcpy makes no demand on the
        // alignment of the address.
        case 1: { std::int8_t v; std::memcpy(&v, address, 1); return v; }
        case 2: { std::int16_t v; std::memcpy(&v, address, 2); return v; }
        case 4: { std::int32_t v; std::memcpy(&v, address, 4); return v; }
        default: { std::int64_t v; std::memcpy(&v, address, 8); return v; }
    }
}

void EnumInfo::Write(void* address, std::int64_t value) const {
    switch (size) {
        // Keeps the low bytes with no range check: in one byte, -1 and 255 both store 0xFF, and
        // 300 stores 44.
        case 1: { auto v = static_cast<std::int8_t>(value); std::memcpy(address, &v, 1); break; }
        case 2: { auto v = static_cast<std::int16_t>(value); std::memcpy(address, &v, 2); break; }
        case 4: { auto v = static_cast<std::int32_t>(value); std::memcpy(address, &v, 4); break; }
        default: std::memcpy(address, &value, 8); break;
    }
}

// --- TypeInfo ---------------------------------------------------------------

TypeInfo::TypeInfo(std::string fullName_, std::type_index cppType_)
    : fullName(std::move(fullName_)), cppType(cppType_) {}

std::string_view TypeInfo::get_Name() const {
    // "engine.Transform" gives "Transform", and a name without a dot is returned whole. The view
    // points into `fullName`, so it must not outlive this object.
    std::string_view name = fullName;
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

const TypeInfo* TypeInfo::get_Base() const {
    // The type void stands for having no base. A failed lookup leaves the cache empty and is tried
    // again on the next call, so a base may be registered after its derived class.
    if (baseCache == nullptr && baseType != std::type_index(typeid(void)))
        baseCache = TypeRegistry::Find(baseType);
    return baseCache;
}

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    // The walk starts at this type, so a type counts as a subclass of itself. Comparing addresses
    // is enough because Add refuses a second description of the same C++ type.
    for (const TypeInfo* type = this; type != nullptr; type = type->get_Base())
        if (type == &other) return true;
    return false;
}

void* TypeInfo::Upcast(void* instance, const TypeInfo& target) const {
    const TypeInfo* type = this;
    while (type != &target) {
        // Each conversion function knows just the step to the direct base, so the pointer is
        // shifted one level at a time. `instance` must therefore point to an object as this very
        // class, not as one of its bases. Reaching the top without meeting the target means the
        // two are unrelated.
        if (type->upcastToBase == nullptr || type->get_Base() == nullptr)
            throw InvalidCastException(fullName + " is not a " + target.fullName);
        instance = type->upcastToBase(instance);
        type = type->get_Base();
    }
    return instance;
}

void* TypeInfo::CreateRaw() const {
    if (!create) throw InvalidOperationException("cannot create an instance of abstract class " + fullName);
    return create();
}

void TypeInfo::Destroy(void* instance) const {
    if (instance != nullptr) destroy(instance);
}

std::vector<const FieldInfo*> TypeInfo::GetFields() const {
    std::vector<const FieldInfo*> result;
    // A class's own fields come before inherited ones. A name used in both a class and its base
    // appears twice here, whereas FindField returns just the derived one.
    for (const TypeInfo* type = this; type != nullptr; type = type->get_Base())
        for (const FieldInfo& field : type->fields) result.push_back(&field);
    return result;
}

std::vector<const TypeInfo*> TypeInfo::GetRequiredComponents() const {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type = this; type != nullptr; type = type->get_Base())
        for (const std::type_index& required : type->requiredComponents) {
            // Requirements are kept as type indexes and resolved only now, so a class may name a
            // component that is registered later. One required by both a class and its base is
            // listed twice.
            const TypeInfo* info = TypeRegistry::Find(required);
            if (info == nullptr)
                throw InvalidOperationException(type->fullName + " requires a component class that is not registered (" +
                                                Demangle(required.name()) + ")");
            result.push_back(info);
        }
    return result;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->get_Base())
        for (const FieldInfo& field : type->fields)
            if (field.get_Name() == name) return &field;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->get_Base())
        for (const MethodInfo& method : type->methods)
            if (method.get_Name() == name) return &method;
    return nullptr;
}

IEnumerator TypeInfo::MakeRoutine(void* instance, std::string_view name) const {
    // The nearest class wins, so a derived routine hides a base one of the same name. The instance
    // is cast to the class that registered the routine, not to the one the search began with.
    for (const TypeInfo* type = this; type != nullptr; type = type->get_Base())
        for (const RoutineInfo& routine : type->routines)
            if (routine.name == name) return routine.make(Upcast(instance, *type));
    // An unknown name is no error here: the caller receives a default-constructed IEnumerator.
    return {};
}

const MethodInfo* TypeInfo::FindStaticMethod(std::string_view name) const {
    // Searches this class alone: unlike the methods found by FindMethod, static ones are not
    // inherited.
    for (const MethodInfo& method : staticMethods)
        if (method.get_Name() == name) return &method;
    return nullptr;
}

// --- TypeRegistry -----------------------------------------------------------

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    Registry& registry = TheRegistry();
    // Tested before anything is inserted, so a refused registration leaves the maps and the vector
    // as they were.
    if (registry.byCppType.count(type->get_CppType()) != 0)
        throw InvalidOperationException("class registered twice: " + type->get_FullName());
    // Taken before `type` is moved away; the object itself stays where it is, so the reference
    // remains valid.
    TypeInfo& added = *type;
    // The first registration of a full name wins its lookup by name.
    registry.byName.emplace(added.get_FullName(), &added);
    registry.byCppType.emplace(added.get_CppType(), &added);
    registry.types.push_back(std::move(type));
    // Raised after the maps are filled. The release pairs with the acquire in Find, so a thread
    // that sees the new number also sees the new entries.
    Generation().fetch_add(1, std::memory_order_release);
    return added;
}

EnumInfo& TypeRegistry::AddEnum(std::unique_ptr<EnumInfo> info) {
    Registry& registry = TheRegistry();
    if (registry.enumsByCppType.count(info->get_CppType()) != 0)
        throw InvalidOperationException("enumeration registered twice: " + info->get_FullName());
    EnumInfo& added = *info;
    registry.enumsByName.emplace(added.get_FullName(), &added);
    registry.enumsByCppType.emplace(added.get_CppType(), &added);
    registry.enums.push_back(std::move(info));
    // The generation stays as it is, because the per-thread caches hold classes only and FindEnum
    // reads the map each time.
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    const Registry& registry = TheRegistry();
    // The map is keyed by std::string and has no lookup by view, hence the temporary copy.
    auto it = registry.byName.find(std::string(fullName));
    return it == registry.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) {
    // Messages and component searches look up the dynamic type of every component
    // they visit; hashing the type's name each time is most of their cost. Each
    // thread remembers its answers by the address of the type's name (one type's
    // name may sit at two addresses, two types never share one); a registration
    // starts every thread's memory again.
    struct Cache {
        // The counter climbs from 0 and will not reach this largest value in practice, so a
        // thread's first call always synchronises.
        std::uint64_t generation = ~std::uint64_t{0};
        std::unordered_map<const char*, const TypeInfo*> types;
    };
    thread_local Cache cache;
    // Read before the map is searched, so a registration that comes later shows up as a different
    // number on the next call.
    const std::uint64_t now = Generation().load(std::memory_order_acquire);
    if (cache.generation != now) {
        cache.types.clear();
        cache.generation = now;
    }
    const char* name = cppType.name();
    if (const auto it = cache.types.find(name); it != cache.types.end()) return it->second;
    const Registry& registry = TheRegistry();
    const auto it = registry.byCppType.find(cppType);
    const TypeInfo* type = it == registry.byCppType.end() ? nullptr : it->second;
    // A nullptr answer is remembered too, which makes repeated questions about unregistered types
    // cheap. Registering such a type raises the generation and so discards the answer.
    cache.types.emplace(name, type);
    return type;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index cppType) {
    const Registry& registry = TheRegistry();
    auto it = registry.enumsByCppType.find(cppType);
    return it == registry.enumsByCppType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view fullName) {
    const Registry& registry = TheRegistry();
    auto it = registry.enumsByName.find(std::string(fullName));
    return it == registry.enumsByName.end() ? nullptr : it->second;
}

void TypeRegistry::AddTextConverter(std::type_index cppType, TextConverter converter) {
    // A second converter for the same type replaces the first, where Add would throw for a class.
    TheRegistry().converters[cppType] = std::move(converter);
}

const TextConverter* TypeRegistry::FindTextConverter(std::type_index cppType) {
    const Registry& registry = TheRegistry();
    auto it = registry.converters.find(cppType);
    // Elements of an unordered_map keep their address when it grows, so the pointer survives later
    // additions; replacing the converter changes what it points to.
    return it == registry.converters.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() {
    std::vector<const TypeInfo*> result;
    // Types come in order of registration. Across source files that follows static initialisation,
    // whose order is not fixed, so callers should not build on it.
    for (const auto& type : TheRegistry().types) result.push_back(type.get());
    return result;
}

}  // namespace engine
