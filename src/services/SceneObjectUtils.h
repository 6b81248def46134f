#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Object;
class Transform;
}  // namespace engine

namespace game {

// Static helpers over scene objects. Arguments taken as objects must not be null
// unless an operation says otherwise.
class SceneObjectUtils {
public:
    using TransformTest = std::function<bool(const engine::Transform&)>;

    // searching below a root (the root itself is never matched). Each level's
    // direct children are looked at before descending into any of them.
    // By name: the transform's own Find first (direct child or "a/b" path).
    [[nodiscard]] static engine::GameObject* FindChild(const engine::GameObject& root, std::string_view name);
    [[nodiscard]] static engine::Transform* FindChildTransform(const engine::Transform& transform,
                                                               std::string_view name);
    [[nodiscard]] static engine::GameObject* FindChild(const engine::GameObject& root, const TransformTest& test);
    [[nodiscard]] static engine::Transform* FindChildTransform(const engine::Transform& transform,
                                                               const TransformTest& test);
    // typed component searches; a null or destroyed object has nothing unless said otherwise
    template <class T>
    [[nodiscard]] static T* GetComponentSafe(const engine::GameObject* object) {
        return Exists(object) ? object->GetComponent<T>() : nullptr;
    }
    // The component T of the first descendant named `name` (FindChild).
    template <class T>
    [[nodiscard]] static T* FindChildComponent(const engine::GameObject& root, std::string_view name) {
        return GetComponentSafe<T>(FindChild(root, name));
    }
    template <class T>
    [[nodiscard]] static T* FindChildComponent(const engine::GameObject& root, const TransformTest& test) {
        return GetComponentSafe<T>(FindChild(root, test));
    }
    // The first T of the object and its descendants (inactive ones with
    // `includeInactive`) that the predicate accepts.
    template <class T>
    [[nodiscard]] static T* FindComponent(const engine::GameObject* object, bool includeInactive,
                                          const std::function<bool(const T&)>& predicate) {
        if (!predicate || !Exists(object)) return nullptr;
        for (T* component : object->GetComponentsInChildren<T>(includeInactive))
            if (predicate(*component)) return component;
        return nullptr;
    }
    // FindComponent of the first T on an object named `name`.
    template <class T>
    [[nodiscard]] static T* FindComponentMatching(const engine::GameObject* object, bool includeInactive,
                                                  const std::string& name) {
        return FindComponent<T>(object, includeInactive, [&name](const T& component) {
            return component.get_gameObject() != nullptr && component.get_gameObject()->get_name() == name;
        });
    }
    // The object's own components that are T, in component order.
    template <class T>
    [[nodiscard]] static std::vector<T*> GetComponentsOfType(const engine::GameObject* object) {
        return Checked(object).template GetComponents<T>();
    }
    template <class T>
    [[nodiscard]] static std::vector<T*> GetComponentsAs(const engine::GameObject* object) {
        return GetComponentsOfType<T>(object);
    }
    // The direct children's objects that carry a T, in child order.
    template <class T>
    [[nodiscard]] static std::vector<engine::GameObject*> GetChildrenWith(const engine::GameObject* object) {
        std::vector<engine::GameObject*> found;
        const engine::Transform& transform = *Checked(object).get_transform();
        for (int i = 0; i < transform.get_childCount(); ++i) {
            engine::GameObject* child = transform.GetChild(i)->get_gameObject();
            if (child->GetComponent<T>() != nullptr) found.push_back(child);
        }
        return found;
    }
    // Every descendant's object that carries a T, depth first, a parent before its descendants.
    template <class T>
    [[nodiscard]] static std::vector<engine::GameObject*> GetDescendantsWith(const engine::GameObject* object) {
        std::vector<engine::GameObject*> found;
        const engine::Transform& transform = *Checked(object).get_transform();
        for (int i = 0; i < transform.get_childCount(); ++i) {
            engine::GameObject* child = transform.GetChild(i)->get_gameObject();
            if (child->GetComponent<T>() != nullptr) found.push_back(child);
            const std::vector<engine::GameObject*> below = GetDescendantsWith<T>(child);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }

    // The active descendants of the root (root excluded) in pre-order; empty when there are none.
    [[nodiscard]] static std::vector<engine::GameObject*> GetChildObjects(const engine::GameObject& root);

    // destruction: deferred while playing, immediate otherwise. Null is ignored.
    static void SafeDestroy(engine::Object* object);

    // cameras and screen
    // The first enabled camera on an active object whose culling mask draws `layer`; null when none.
    [[nodiscard]] static engine::Camera* FindCameraForLayer(int layer);
    // Where that camera shows the object's position; (0, 0) when no camera draws its layer.
    [[nodiscard]] static engine::Vector2 GetScreenPosition(const engine::GameObject& object);

    // layers: sets `layer` on every object of the hierarchy that has `fromLayer`
    // (all of them for -1), through the object's widget when it has one. Descendants
    // are visited whether or not their parent matched. Null is ignored.
    static void SetLayerRecursively(engine::GameObject* object, int layer);
    static void SetLayerRecursively(engine::GameObject* object, int layer, int fromLayer);

    // bounds: world-space boxes around mesh vertices, placed by position and rotation
    // only (scale is not applied). Null or meshless objects give a unit box (at the
    // origin for null, at the object otherwise). They walk every vertex and bake
    // every skinned mesh: for occasional use, not per frame.
    [[nodiscard]] static engine::Bounds GetHierarchyWorldBounds(const engine::GameObject* root);
    [[nodiscard]] static engine::Bounds GetWorldBounds(const engine::GameObject* object);
    // The world box (full transform: position, rotation and scale) around the
    // vertices of every mesh of the object and its active children, skinned ones
    // baked; a zero-size box at the origin for null or meshless objects.
    [[nodiscard]] static engine::Bounds GetWorldMeshBounds(const engine::GameObject* object);
    [[nodiscard]] static engine::Vector3 ToWorldPoint(const engine::Transform& transform, const engine::Vector3& point);

    SceneObjectUtils() = delete;

private:
    // The engine's existence: not null and not destroyed.
    [[nodiscard]] static bool Exists(const engine::GameObject* object) {
        return object != nullptr && object->IsAlive();
    }
    // NullReferenceException for a missing object.
    static const engine::GameObject& Checked(const engine::GameObject* object) {
        if (!Exists(object)) throw engine::NullReferenceException("Object reference not set to an instance of an object");
        return *object;
    }
};

}  // namespace game
