// Object::Instantiate: clones a game-object tree through the type registry.

#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace engine {

namespace {

// The default case of CopyValue uses memcpy on these types, which is only defined for trivially
// copyable ones, so giving one of them a custom copy stops the build here.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
                  std::is_trivially_copyable_v<Vector4> && std::is_trivially_copyable_v<Quaternion> &&
                  std::is_trivially_copyable_v<Color> && std::is_trivially_copyable_v<Color32> &&
                  std::is_trivially_copyable_v<Rect>,
              "the math kinds are copied bytewise");

using Remap = std::unordered_map<const Object*, Object*>;

// Deep copy of one registered value; references into the cloned tree are
// redirected to the clone's objects, others are kept.
void CopyValue(const FieldType& type, void* target, const void* source, const Remap& remap) {
    switch (type.kind) {
        case FieldKind::String:
            *static_cast<std::string*>(target) = *static_cast<const std::string*>(source);
            return;
        case FieldKind::AnimationCurve:
            *static_cast<AnimationCurve*>(target) = *static_cast<const AnimationCurve*>(source);
            return;
        case FieldKind::Struct: {
            // The text converter is asked for before the registered fields, so a type that has
            // both is copied through text, and its copy holds just what the text preserves.
            if (const TextConverter* text = TypeRegistry::FindTextConverter(type.cppType)) {
                if (!text->fromText(text->toText(source), target))
                    throw InvalidOperationException(std::string("cannot copy a value of ") + type.cppType.name() +
                                                    ": its text does not read back");
                return;
            }
            const TypeInfo* structType = type.Type();
            if (structType == nullptr)
                throw InvalidOperationException(std::string("cannot copy a field of unregistered struct type ") +
                                                type.cppType.name());
            // Recurses per field, so nested structs and lists of structs are copied to their full
            // depth and references inside them are remapped too.
            for (const FieldInfo* field : structType->GetFields())
                CopyValue(field->get_Type(), field->Address(target, *structType),
                          field->Address(source, *structType), remap);
            return;
        }
        case FieldKind::List: {
            void* sourceList = const_cast<void*>(source);
            const std::size_t count = type.list.size(sourceList);
            // Sizes the target first, because at() below addresses elements that must already
            // exist. An empty source leaves an empty target.
            type.list.resize(target, count);
            for (std::size_t i = 0; i < count; ++i)
                CopyValue(*type.element, type.list.at(target, i), type.list.at(sourceList, i), remap);
            return;
        }
        case FieldKind::ObjectRef: {
            Object* referenced = type.ref.get(source);
            // A null reference has no entry in the map and stays null. CloneTree has filled the
            // map before the first copy, so objects later in the tree are found as well.
            if (auto it = remap.find(referenced); it != remap.end()) referenced = it->second;
            type.ref.set(target, referenced);
            return;
        }
        default:  // bools, numbers, enums and the math kinds
            std::memcpy(target, source, type.size);
            return;
    }
}

// The typeid of a polymorphic reference gives the dynamic class, so a Light passed as a Component
// is looked up as Light.
const TypeInfo& RegisteredType(const Component& component) {
    const TypeInfo* type = TypeRegistry::Find(typeid(component));
    if (type == nullptr)
        throw InvalidOperationException("cannot instantiate '" + component.get_name() + "': its component class " +
                                        typeid(component).name() + " is not registered");
    return *type;
}

struct ClonedComponent {
    const Component* source;
    Component* clone;
    const TypeInfo* type;
};

// Works in two passes: CloneTree creates the objects and records each in the map, then Clone
// copies the fields. In a single pass, a reference to an object later in the tree would still
// point at the original. The map and the list are not cleared, so one Cloner serves one Clone
// call.
class Cloner {
public:
    // Fails before anything is created when a component class is not registered.
    explicit Cloner(const GameObject& root) {
        root.VisitHierarchy(true, [](GameObject& object) {
            for (int i = 0; i < object.get_componentCount(); ++i) (void)RegisteredType(*object.GetComponentAtIndex(i));
            return true;
        });
    }

    GameObject* Clone(const GameObject& source, const Vector3* position, const Quaternion* rotation) {
        GameObject* root = CloneTree(source, nullptr);
        try {
            for (const ClonedComponent& pair : components) {
                for (const FieldInfo* field : pair.type->GetFields())
                    CopyValue(field->get_Type(), field->Address(pair.clone, *pair.type),
                              field->Address(pair.source, *pair.type), remap);
                // Runs as soon as this component's own fields are in. Components later in the list
                // have not been copied yet, so the hook cannot rely on their values.
                pair.clone->OnAfterDeserialize();
            }
            // The clone is a root: it keeps the original's world pose unless told otherwise.
            Transform* transform = root->get_transform();
            // Set after the copy loop, so this pose wins over copied transform fields. With an
            // unrotated, unscaled parent at (10, 0, 0) and a local position of (1, 0, 0), the
            // clone lands at (11, 0, 0).
            transform->set_position(position != nullptr ? *position : source.get_transform()->get_position());
            transform->set_rotation(rotation != nullptr ? *rotation : source.get_transform()->get_rotation());
        } catch (...) {
            // Destroys the half-filled tree before the same exception travels on to the caller.
            Object::DestroyImmediate(root);
            throw;
        }
        // For a prefab template the active flag comes from Resources, not from the object's own
        // activeSelf.
        const bool active = Resources::IsPrefabTemplate(&source) ? Resources::GetPrefabActive(&source)
                                                                  : source.get_activeSelf();
        if (active) root->SetActive(true);
        return root;
    }

    // Meant to be called after Clone; at() throws for an object outside the cloned tree.
    [[nodiscard]] Object* CloneOf(const Object* original) const { return remap.at(original); }

private:
    GameObject* CloneTree(const GameObject& source, GameObject* parent) {
        // Just the root gets the suffix: "Enemy" with a child "Gun" becomes "Enemy(Clone)" with a
        // child "Gun".
        GameObject* clone = GameObject::Create(parent == nullptr ? source.get_name() + "(Clone)" : source.get_name());
        if (parent == nullptr) {
            clone->SetActive(false);  // held until every field is copied
        } else {
            clone->get_transform()->SetParent(parent->get_transform(), false);
            clone->SetActive(source.get_activeSelf());
        }
        clone->set_layer(source.get_layer());
        clone->set_tag(source.get_tag());
        remap[&source] = clone;

        for (int i = 0; i < source.get_componentCount(); ++i) {
            const Component* component = source.GetComponentAtIndex(i);
            const TypeInfo& type = RegisteredType(*component);
            // Index 0 is the transform, which the new game object already has, so it is reused and
            // not added again.
            Component* copy = i == 0 ? clone->get_transform() : clone->AddListedComponent(type);
            remap[component] = copy;
            components.push_back({component, copy, &type});
        }
        // Comes after the listed copies. A component added here has no entry in the components
        // list, so no fields are copied into it.
        clone->AddRequiredComponents();
        const Transform* transform = source.get_transform();
        for (int i = 0; i < transform->get_childCount(); ++i) CloneTree(*transform->GetChild(i)->get_gameObject(), clone);
        return clone;
    }

    Remap remap;
    std::vector<ClonedComponent> components;
};

// Given a component, this clones its whole game object with the children and returns the matching
// component of the clone, so the caller gets back the same kind of object it passed in.
Object* InstantiateImpl(const Object* original, const Vector3* position, const Quaternion* rotation) {
    if (original == nullptr || !original->IsAlive())
        throw ArgumentException("The Object you want to instantiate is null.");
    const GameObject* root = dynamic_cast<const GameObject*>(original);
    if (root == nullptr) {
        const auto* component = dynamic_cast<const Component*>(original);
        if (component == nullptr)
            throw InvalidOperationException("cannot instantiate " + original->ToString() +
                                            ": only game objects and components are cloned");
        root = component->get_gameObject();
    }
    Cloner cloner(*root);
    cloner.Clone(*root, position, rotation);
    return cloner.CloneOf(original);
}

}  // namespace

Object* Object::Instantiate(const Object* original) { return InstantiateImpl(original, nullptr, nullptr); }

Object* Object::Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation) {
    return InstantiateImpl(original, &position, &rotation);
}

}  // namespace engine
