#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct Quaternion;
struct Vector3;

// Shared between an object and every Ref to it; `object` is cleared when the
// object is destroyed, which is what makes a destroyed object's Refs read null.
struct ObjectAnchor {
    class Object* object = nullptr;
};

// The root of every engine object: a name, an instance id that is never reused,
// and the engine's destruction and lookup services.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // identity (a component's name is its game object's name)
    [[nodiscard]] virtual const std::string& get_name() const;
    virtual void set_name(std::string name);
    [[nodiscard]] int GetInstanceID() const { return instanceId; }
    // HideFlags bits.
    [[nodiscard]] int get_hideFlags() const { return hideFlags; }
    void set_hideFlags(int value) { hideFlags = value; }
    // "<name> (<class name>)".
    [[nodiscard]] virtual std::string ToString() const;
    // The registered full name of the object's class ("engine.Transform"), else its C++ name.
    [[nodiscard]] std::string GetTypeName() const;

    // lifetime
    // Deferred to the end of the frame, or to the first frame end at least
    // `delay` seconds of scaled time later. Destroying a component removes it from
    // its game object; destroying a game object destroys its hierarchy. A Transform
    // cannot be destroyed on its own (logged). Null is ignored.
    static void Destroy(Object* object, float delay = 0.0f);
    // At once, with the same messages; the object's Refs read null on return. Its
    // memory is kept to the end of the frame, so IsAlive() stays safe to ask until then.
    static void DestroyImmediate(Object* object);
    // Keeps the root of the object's hierarchy across level loads.
    static void DontDestroyOnLoad(Object* object);
    // True until the object is destroyed. Through a raw pointer this is safe to ask
    // until the end of the frame it was destroyed in (or the next one, between frames).
    [[nodiscard]] bool IsAlive() const { return anchor->object != nullptr; }

    // queries: objects of active game objects (disabled components included), in
    // creation order; game objects first, then components.
    template <class T>
    [[nodiscard]] static T* FindObjectOfType();
    template <class T>
    [[nodiscard]] static std::vector<T*> FindObjectsOfType();
    // The same, with the objects of inactive game objects too when `includeInactive`
    // (still the engine's own objects only: no asset).
    template <class T>
    [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool includeInactive);
    // Every live object of T in the process, assets and inactive objects
    // included, in creation order: what is loaded, for memory reports.
    template <class T>
    [[nodiscard]] static std::vector<T*> FindObjectsOfTypeAll();

    // cloning: the whole game-object tree of `original`, activated once every field
    // is copied. Defined with the scene loader (Instantiate.cpp).
    [[nodiscard]] static Object* Instantiate(const Object* original);
    [[nodiscard]] static Object* Instantiate(const Object* original, const Vector3& position,
                                             const Quaternion& rotation);
    template <class T>
    [[nodiscard]] static T* Instantiate(const T* original) {
        return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original)));
    }
    template <class T>
    [[nodiscard]] static T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation) {
        return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original), position, rotation));
    }

    // Called by loaders after they wrote registered fields straight into memory, so
    // that a class can rebuild what it derives from them.
    virtual void OnAfterDeserialize() {}

    // The bytes the object holds (the profiler's runtime memory figure): the
    // object itself and its name; classes that carry data add it.
    [[nodiscard]] virtual std::int64_t GetRuntimeMemorySize() const;

    // The anchor that Refs share; cleared at destruction.
    [[nodiscard]] const std::shared_ptr<ObjectAnchor>& GetAnchor() const { return anchor; }

protected:
    // Marks the object destroyed: its Refs read null from now on.
    void ReleaseAnchor() { anchor->object = nullptr; }

private:
    // Visits findable objects until `visit` returns false (see FindObjectsOfType);
    // only the components when `componentsOnly` (no game object is one); those of
    // inactive game objects too when `includeInactive`.
    static void VisitFindable(const std::function<bool(Object&)>& visit, bool componentsOnly = false,
                              bool includeInactive = false);
    // Whether `object` converts to T, cast once per dynamic type and then
    // remembered (per thread): a find over thousands of objects costs a typeid
    // and a probe for each instead of a walk through the class hierarchy.
    template <class T>
    [[nodiscard]] static bool ConvertsTo(Object& object);
    // Every live object, in creation order; the visit runs under the list's lock.
    static void VisitAll(const std::function<void(Object&)>& visit);
    friend class Engine;

    std::string name;
    int hideFlags = 0;
    std::shared_ptr<ObjectAnchor> anchor;
    int instanceId;
};

template <class T>
bool Object::ConvertsTo(Object& object) {
    if constexpr (std::is_base_of_v<T, Object>) return true;
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const auto [entry, added] = known.try_emplace(&typeid(object), false);
    if (added) entry->second = dynamic_cast<T*>(&object) != nullptr;
    return entry->second;
}

template <class T>
T* Object::FindObjectOfType() {
    T* found = nullptr;
    VisitFindable(
        [&found](Object& object) {
            if (!ConvertsTo<T>(object)) return true;
            found = dynamic_cast<T*>(&object);
            return false;
        },
        std::is_base_of_v<Component, T>);
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    return FindObjectsOfType<T>(false);
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitFindable(
        [&found](Object& object) {
            if (ConvertsTo<T>(object)) found.push_back(dynamic_cast<T*>(&object));
            return true;
        },
        std::is_base_of_v<Component, T>, includeInactive);
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfTypeAll() {
    std::vector<T*> found;
    VisitAll([&found](Object& object) {
        if (T* match = dynamic_cast<T*>(&object)) found.push_back(match);
    });
    return found;
}

}  // namespace engine
