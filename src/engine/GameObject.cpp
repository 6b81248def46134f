/*
 * Creates game objects, adds components to them, finds them by name or tag and delivers named
 * messages to their components. Creation, activation and attachment are handed to the engine,
 * while the lookups read its object list. Adding a component first adds the classes it requires,
 * recursively, and attaches the component itself last. Classes are judged through TypeRegistry
 * from a component's dynamic type, so an unregistered class matches no lookup made here and
 * receives no message. Receivers may change the hierarchy while a message runs, so deliveries work
 * from lists of Refs taken beforehand.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Returns false only when `visit` asked to stop, which unwinds the whole recursion. An inactive
// object returns true instead: its subtree is skipped, but the walk goes on with its siblings.
bool VisitFrom(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (!includeInactive && !object.get_activeInHierarchy()) return true;
    if (!visit(object)) return false;
    Transform* transform = object.get_transform();
    // By index: a visitor may reparent or destroy what it visits.
    for (int i = 0; i < transform->get_childCount(); ++i)
        if (!VisitFrom(*transform->GetChild(i)->get_gameObject(), includeInactive, visit)) return false;
    return true;
}

// The first active child of `parent` (any active object when null) named `segment`.
GameObject* ActiveChildNamed(const Engine& engine, Transform* parent, std::string_view segment) {
    // Without a parent only the engine's root objects are candidates, so the first segment of a
    // path has to name a root.
    if (parent == nullptr) {
        for (GameObject* root : engine.GetRootGameObjects())
            if (root->get_activeInHierarchy() && root->get_name() == segment) return root;
        return nullptr;
    }
    for (int i = 0; i < parent->get_childCount(); ++i) {
        GameObject* child = parent->GetChild(i)->get_gameObject();
        if (child->get_activeInHierarchy() && child->get_name() == segment) return child;
    }
    return nullptr;
}

void CheckComponentClass(const TypeInfo& type) {
    if (!type.IsSubclassOf(TypeRegistry::Get<Component>()))
        throw InvalidOperationException("AddComponent: " + type.get_FullName() + " is not a component class");
}

// The classes being added to objects right now, with the classes they require
// still to come: a requirement that leads back to one of them stops there.
class AddingGuard {
public:
    // Entries form a stack shared by all objects: the destructor pops the last one, so guards must
    // end in the reverse order of their creation, as nested scopes do, also when an exception
    // unwinds them. Copying is deleted because a copy would pop a second entry.
    AddingGuard(const GameObject& object, const TypeInfo& type) { Adding().emplace_back(&object, &type); }
    ~AddingGuard() { Adding().pop_back(); }
    AddingGuard(const AddingGuard&) = delete;
    AddingGuard& operator=(const AddingGuard&) = delete;

    // Compares addresses of both object and type, so adding the same class to another object at
    // the same time does not count.
    static bool IsAdding(const GameObject& object, const TypeInfo& type) {
        const auto& adding = Adding();
        return std::find(adding.begin(), adding.end(), std::make_pair(&object, &type)) != adding.end();
    }

private:
    static std::vector<std::pair<const GameObject*, const TypeInfo*>>& Adding() {
        static std::vector<std::pair<const GameObject*, const TypeInfo*>> adding;
        return adding;
    }
};

}  // namespace

const bool GameObject::registered = [] {
    TypeRegistry::Register<GameObject, Object>("engine.GameObject");
    return true;
}();

GameObject::GameObject() {
    Engine::Track(this, true);
}

GameObject::~GameObject() {
    Engine::Track(this, false);
}

GameObject* GameObject::Create(std::string name) {
    return Engine::Require().CreateGameObject(std::move(name));
}

GameObject* GameObject::Create(std::string name, std::initializer_list<const TypeInfo*> types) {
    GameObject* object = Create(std::move(name));
    // A component awakes as it is added and may destroy the object; the remaining types are then
    // skipped, and so are null entries.
    for (const TypeInfo* type : types)
        if (type != nullptr && object->IsAlive()) object->AddComponent(*type);
    return object;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // The flag is stored before the refresh because RefreshActivation is given only the object and
    // has no other way to learn the new value.
    activeSelf = value;
    Engine::Require().RefreshActivation(*this);
}

void GameObject::set_layer(int value) {
    if (value < 0 || value > 31) {
        Debug::LogError("A game object can only be in one layer, 0 to 31; layer " + std::to_string(value) + " for '" +
                            get_name() + "' is ignored.",
                        this);
        return;
    }
    layer = value;
}

void GameObject::set_tag(std::string value) {
    tag = std::move(value);
}

// The const_cast lets const queries such as GetComponentInChildren share this walk with visitors
// that take a mutable object. An early stop is a normal outcome, so the result of VisitFrom is
// dropped.
void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    VisitFrom(const_cast<GameObject&>(*this), includeInactive, visit);
}

// Null for a root object, and also while the object has no transform yet.
GameObject* GameObject::ParentObject() const {
    Transform* parent = transform != nullptr ? transform->get_parent() : nullptr;
    return parent != nullptr ? parent->get_gameObject() : nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    CheckComponentClass(type);
    if (type.get_CppType() == typeid(Transform)) return transform;
    return AddComponent(type.CreateAs<Component>());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (component == nullptr) throw ArgumentNullException("AddComponent: component");
    // A first Transform passes through, since `transform` is still null then. A later one is freed
    // with the unique_ptr and the caller gets the existing one.
    if (dynamic_cast<Transform*>(component.get()) != nullptr && transform != nullptr) return transform;
    const Component& added = *component;
    if (const TypeInfo* type = TypeRegistry::Find(typeid(added))) {
        // The guard covers only the adding of requirements and ends before the attachment below.
        // If A requires B and B requires A, adding A records A and adds B; B finds A missing but
        // already being added, skips it and is attached, and then A is attached. Without the guard
        // the two would recurse without end.
        const AddingGuard guard(*this, *type);
        for (const TypeInfo* required : type->GetRequiredComponents())
            if (GetComponent(*required) == nullptr && !AddingGuard::IsAdding(*this, *required))
                (void)AddComponent(*required);
    }
    return Engine::Require().AttachComponent(*this, std::move(component));
}

Component* GameObject::AddListedComponent(const TypeInfo& type) {
    CheckComponentClass(type);
    if (type.get_CppType() == typeid(Transform)) return transform;
    // Attaches directly instead of using the overload that takes a component, whose requirement
    // loop could add a class that a later list entry brings as well, leaving two of it.
    return Engine::Require().AttachComponent(*this, type.CreateAs<Component>());
}

void GameObject::AddRequiredComponents() {
    // Components added here may require more; they join the end of the list and are visited too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& held = *components[i];
        const TypeInfo* type = TypeRegistry::Find(typeid(held));
        if (type == nullptr) continue;
        // The type was taken from the component before this loop, so nothing here refers into
        // `components`, which may reallocate as AddComponent extends it.
        for (const TypeInfo* required : type->GetRequiredComponents())
            if (GetComponent(*required) == nullptr) (void)AddComponent(*required);
    }
}

// The first component in list order whose class derives from `type` wins, so a subclass also
// satisfies a requirement. The template version tests C++ types instead and needs no registration.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : components) {
        const Component& held = *component;
        const TypeInfo* actual = TypeRegistry::Find(typeid(held));
        if (actual != nullptr && actual->IsSubclassOf(type)) return component.get();
    }
    return nullptr;
}

Component* GameObject::GetComponentAtIndex(int index) const {
    // The negative test has to precede the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= get_componentCount())
        throw IndexOutOfRangeException("component index " + std::to_string(index) + " is out of range for '" +
                                       get_name() + "'");
    return components[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::Find(std::string_view name) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    // A name without a slash is matched against every active object at any depth, not only the
    // roots. Entries of the engine's list can be null, hence the check.
    if (name.find('/') == std::string_view::npos) {
        for (const auto& object : engine->Objects())
            if (object != nullptr && object->activeInHierarchy && object->get_name() == name) return object.get();
        return nullptr;
    }
    if (name.front() == '/') name.remove_prefix(1);
    GameObject* current = nullptr;
    // For "UI/Frame/Button" the first round finds UI among the roots, the second Frame among its
    // children, the third Button below that. Each round keeps the first active match and does not
    // return to try a namesake. A lone "/" leaves an empty name and gives null.
    while (!name.empty()) {
        const auto slash = name.find('/');
        const std::string_view segment = name.substr(0, slash);
        current = ActiveChildNamed(*engine, current != nullptr ? current->transform : nullptr, segment);
        if (current == nullptr) return nullptr;
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return current;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    for (const auto& object : engine->Objects())
        if (object != nullptr && object->activeInHierarchy && object->tag == tag) return object.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    if (Engine* engine = Engine::Current())
        for (const auto& object : engine->Objects())
            if (object != nullptr && object->activeInHierarchy && object->tag == tag) found.push_back(object.get());
    return found;
}

bool GameObject::DeliverMessage(const std::string& method, const std::any& value) {
    // An inactive object, or one being destroyed, counts as having no receiver.
    if (!activeInHierarchy || destroying) return false;
    // A snapshot: a receiver may add or remove components.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(components.size());
    for (const auto& component : components) receivers.emplace_back(component.get());
    bool received = false;
    for (const Ref<Component>& ref : receivers) {
        Component* component = ref.get();
        // The Ref reads null when an earlier receiver destroyed this component.
        if (component == nullptr) continue;
        const TypeInfo* type = TypeRegistry::Find(typeid(*component));
        const MethodInfo* target = type != nullptr ? type->FindMethod(method) : nullptr;
        if (target == nullptr) continue;
        // Set before the call, so a receiver that throws still counts. Its exception is logged and
        // the remaining components get the message.
        received = true;
        try {
            // The cast to void* yields the address of the complete object, which matches `type`,
            // the dynamic class; a plain Component pointer could differ from it under multiple
            // inheritance.
            target->Invoke(dynamic_cast<void*>(component), *type, &value);
        } catch (const std::exception& exception) {
            Debug::LogException(exception, component);
        }
    }
    return received;
}

void GameObject::SendMessage(const std::string& method, std::any value, SendMessageOptions options) {
    Ref<GameObject> self(this);
    const bool received = DeliverMessage(method, value);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + method + " has no receiver!", self.get());
}

void GameObject::SendMessageUpwards(const std::string& method, std::any value, SendMessageOptions options) {
    Ref<GameObject> self(this);
    std::vector<Ref<GameObject>> chain;
    // The chain is fixed before the first delivery, so a receiver that reparents an object does
    // not change who is reached.
    for (GameObject* object = this; object != nullptr; object = object->ParentObject()) chain.emplace_back(object);
    bool received = false;
    for (const Ref<GameObject>& object : chain)
        if (object != nullptr) received = object->DeliverMessage(method, value) || received;
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + method + " has no receiver!", self.get());
}

void GameObject::BroadcastMessage(const std::string& method, std::any value, SendMessageOptions options) {
    Ref<GameObject> self(this);
    std::vector<Ref<GameObject>> targets;
    // Collecting first keeps receivers from disturbing the walk. An object deactivated by an
    // earlier receiver is still in the list, but DeliverMessage turns it away.
    VisitHierarchy(false, [&targets](GameObject& object) {
        targets.emplace_back(&object);
        return true;
    });
    bool received = false;
    for (const Ref<GameObject>& object : targets)
        if (object != nullptr) received = object->DeliverMessage(method, value) || received;
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + method + " has no receiver!", self.get());
}

}  // namespace engine
