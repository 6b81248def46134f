#include "engine/Object.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <cstdlib>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Demangle.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Ids are never reused, across engines too, so a stale id cannot alias a new object.
std::atomic<int> nextInstanceId{1};

// Every constructed object by instance id (so in creation order). Objects may
// be made on loader threads, hence the lock; never destroyed, as objects can
// outlive static destruction.
struct LiveObjects {
    std::mutex mutex;
    // Ascending ids; a destroyed object's entry is cleared and the cleared ones
    // are dropped once they are half of the list, so a visit stays near the live count.
    std::vector<std::pair<int, Object*>> byId;
    std::size_t cleared = 0;

    static bool IdBefore(const std::pair<int, Object*>& entry, int id) { return entry.first < id; }

    void Add(int id, Object* object) {
        // Ids are handed out before the lock: another thread's may land first.
        if (byId.empty() || byId.back().first < id)
            byId.emplace_back(id, object);
        else
            byId.insert(std::lower_bound(byId.begin(), byId.end(), id, IdBefore), {id, object});
    }

    void Remove(int id) {
        const auto at = std::lower_bound(byId.begin(), byId.end(), id, IdBefore);
        if (at == byId.end() || at->first != id || at->second == nullptr) return;
        if (at + 1 == byId.end()) {
            byId.pop_back();
            while (!byId.empty() && byId.back().second == nullptr) {
                byId.pop_back();
                --cleared;
            }
            return;
        }
        at->second = nullptr;
        if (++cleared * 2 < byId.size()) return;
        std::erase_if(byId, [](const std::pair<int, Object*>& entry) { return entry.second == nullptr; });
        cleared = 0;
    }
};

LiveObjects& Live() {
    static auto* live = new LiveObjects;
    return *live;
}

const bool registered = [] {
    TypeRegistry::Register<Object>("engine.Object");
    return true;
}();

}  // namespace

Object::Object() : anchor(std::make_shared<ObjectAnchor>()), instanceId(nextInstanceId.fetch_add(1)) {
    anchor->object = this;
    std::lock_guard lock(Live().mutex);
    Live().Add(instanceId, this);
}

Object::~Object() {
    anchor->object = nullptr;
    std::lock_guard lock(Live().mutex);
    Live().Remove(instanceId);
}

void Object::VisitAll(const std::function<void(Object&)>& visit) {
    std::lock_guard lock(Live().mutex);
    for (const auto& [id, object] : Live().byId)
        if (object != nullptr && object->IsAlive()) visit(*object);
}

const std::string& Object::get_name() const {
    return name;
}

void Object::set_name(std::string value) {
    name = std::move(value);
}

std::string Object::ToString() const {
    return get_name() + " (" + GetTypeName() + ")";
}

std::string Object::GetTypeName() const {
    if (const TypeInfo* type = TypeRegistry::Find(typeid(*this))) return type->get_FullName();
    return Demangle(typeid(*this));
}

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr) return;
    if (Engine* engine = Engine::Current())
        engine->RequestDestroy(object, delay);
    else
        object->ReleaseAnchor();
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (Engine* engine = Engine::Current())
        engine->DestroyNow(object);
    else
        object->ReleaseAnchor();
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->get_gameObject();
    if (gameObject == nullptr) return;  // assets outlive level loads anyway
    while (GameObject* parent = gameObject->ParentObject()) gameObject = parent;
    gameObject->dontDestroyOnLoad = true;
}

void Object::VisitFindable(const std::function<bool(Object&)>& visit, bool componentsOnly, bool includeInactive) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    for (std::size_t i = 0; !componentsOnly && i < engine->Objects().size(); ++i) {
        GameObject* object = engine->Objects()[i].get();
        if (object != nullptr && object->IsAlive() && (includeInactive || object->get_activeInHierarchy()) &&
            !visit(*object))
            return;
    }
    for (std::size_t i = 0; i < engine->Components().size(); ++i) {
        Component* component = engine->Components()[i];
        if (component != nullptr && component->IsAlive() &&
            (includeInactive || component->get_gameObject()->get_activeInHierarchy()) && !visit(*component))
            return;
    }
}

std::int64_t Object::GetRuntimeMemorySize() const {
    return static_cast<std::int64_t>(sizeof(Object) + name.capacity());
}

}  // namespace engine
