/*
 * Searches object hierarchies, changes layers, finds the camera for a layer and measures mesh
 * bounds. The searches and the layer change recurse through child transforms, and the GameObject
 * overloads of FindChild only wrap the transform ones. Bounds come in two kinds: GetWorldBounds
 * and GetHierarchyWorldBounds place vertices through ToWorldPoint, which leaves out scale, while
 * GetWorldMeshBounds uses the full transform. The two kinds therefore differ for scaled objects
 * and are not interchangeable.
 */
#include "services/SceneObjectUtils.h"

#include <algorithm>
#include <memory>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Object.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "vromi/VromiWidget.h"

namespace game {

namespace {

// Centre and size, so it spans -0.5 to 0.5 on each axis.
const engine::Bounds kUnitBounds(engine::Vector3(0.0f, 0.0f, 0.0f), engine::Vector3(1.0f, 1.0f, 1.0f));

}  // namespace

engine::GameObject* SceneObjectUtils::FindChild(const engine::GameObject& root, std::string_view name) {
    engine::Transform* found = FindChildTransform(*root.get_transform(), name);
    return found != nullptr ? found->get_gameObject() : nullptr;
}

engine::Transform* SceneObjectUtils::FindChildTransform(const engine::Transform& transform, std::string_view name) {
    // Find is retried at each level, so a path such as "a/b" may start at any descendant. After
    // the direct children, one branch is searched to its end before the next: with A/C/x and B/x,
    // the result is A/C/x although B/x is less deep.
    if (engine::Transform* direct = transform.Find(name)) return direct;
    for (int i = 0; i < transform.get_childCount(); ++i)
        if (engine::Transform* found = FindChildTransform(*transform.GetChild(i), name)) return found;
    return nullptr;
}

engine::GameObject* SceneObjectUtils::FindChild(const engine::GameObject& root, const TransformTest& test) {
    engine::Transform* found = FindChildTransform(*root.get_transform(), test);
    return found != nullptr ? found->get_gameObject() : nullptr;
}

engine::Transform* SceneObjectUtils::FindChildTransform(const engine::Transform& transform, const TransformTest& test) {
    // Two passes keep a matching direct child ahead of any deeper match; a single loop that tested
    // and descended together would lose that order.
    for (int i = 0; i < transform.get_childCount(); ++i)
        if (test(*transform.GetChild(i))) return transform.GetChild(i);
    for (int i = 0; i < transform.get_childCount(); ++i)
        if (engine::Transform* found = FindChildTransform(*transform.GetChild(i), test)) return found;
    return nullptr;
}

std::vector<engine::GameObject*> SceneObjectUtils::GetChildObjects(const engine::GameObject& root) {
    std::vector<engine::GameObject*> found;
    // The component search includes the root's own transform, hence the filter.
    for (engine::Transform* transform : root.GetComponentsInChildren<engine::Transform>())
        if (transform->get_gameObject() != &root) found.push_back(transform->get_gameObject());
    return found;
}

void SceneObjectUtils::SafeDestroy(engine::Object* object) {
    if (object == nullptr) return;
    // While playing, the object outlives this call for a while; otherwise it is gone on return and
    // the caller's pointer dangles.
    if (engine::Application::get_isPlaying())
        engine::Object::Destroy(object);
    else
        engine::Object::DestroyImmediate(object);
}

engine::Camera* SceneObjectUtils::FindCameraForLayer(int layer) {
    // The mask has 32 bits, and shifting by a negative count or by 32 and more is undefined. For
    // example, mask 33 has bits 0 and 5 set: layer 5 tests 33 & 32 and matches, layer 4 tests 33 &
    // 16 and gives 0.
    if (layer < 0 || layer > 31) return nullptr;
    for (engine::Camera* camera : engine::Camera::get_allCameras())
        if (camera->get_gameObject()->get_activeInHierarchy() &&
            (static_cast<unsigned>(camera->get_cullingMask()) & (1u << layer)) != 0)
            return camera;
    return nullptr;
}

engine::Vector2 SceneObjectUtils::GetScreenPosition(const engine::GameObject& object) {
    engine::Camera* camera = FindCameraForLayer(object.get_layer());
    if (camera == nullptr) return engine::Vector2(0.0f, 0.0f);
    const engine::Vector3 screen = camera->WorldToScreenPoint(object.get_transform()->get_position());
    // The depth in z is dropped, so the result alone does not tell whether the point lies in front
    // of the camera.
    return engine::Vector2(screen.x, screen.y);
}

void SceneObjectUtils::SetLayerRecursively(engine::GameObject* object, int layer) {
    SetLayerRecursively(object, layer, -1);
}

void SceneObjectUtils::SetLayerRecursively(engine::GameObject* object, int layer, int fromLayer) {
    if (object == nullptr) return;
    // Only the object's own layer is compared. With fromLayer 5 and a chain of layers 5, 0, 5, the
    // first and third objects change and the middle one is kept but still descended through.
    if (fromLayer == -1 || object->get_layer() == fromLayer) {
        if (VromiWidget* widget = object->GetComponent<VromiWidget>())
            widget->set_Layer(layer);
        else
            object->set_layer(layer);
    }
    const engine::Transform* transform = object->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->get_gameObject(), layer, fromLayer);
}

engine::Bounds SceneObjectUtils::GetWorldBounds(const engine::GameObject* object) {
    if (object == nullptr) return kUnitBounds;
    const engine::Mesh* mesh = nullptr;
    // Declared outside the branch because mesh may point to it until the vertex loop ends.
    engine::Mesh baked;  // the skinned pose, owned here rather than left behind as an asset
    // A mesh filter takes precedence: if it has no shared mesh, the skinned renderer is not tried
    // and the unit box results.
    if (const engine::MeshFilter* filter = object->GetComponent<engine::MeshFilter>()) {
        mesh = filter->get_sharedMesh();
    } else if (const engine::SkinnedMeshRenderer* skinned = object->GetComponent<engine::SkinnedMeshRenderer>()) {
        skinned->BakeMesh(baked);
        mesh = &baked;
    }
    const engine::Transform& transform = *object->get_transform();
    // This also guards vertices.front() below, which needs at least one vertex.
    if (mesh == nullptr || mesh->get_vertexCount() == 0)
        return engine::Bounds(transform.get_position(), engine::Vector3(1.0f, 1.0f, 1.0f));

    const std::vector<engine::Vector3>& vertices = mesh->get_vertices();
    // Starting from a real vertex keeps the origin out of the box: points at x 12 and 15 give 12
    // to 15, where a start at zero would give 0 to 15.
    engine::Vector3 min = ToWorldPoint(transform, vertices.front());
    engine::Vector3 max = min;
    for (const engine::Vector3& vertex : vertices) {
        const engine::Vector3 point = ToWorldPoint(transform, vertex);
        min = engine::Vector3(std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z));
        max = engine::Vector3(std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z));
    }
    engine::Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

engine::Bounds SceneObjectUtils::GetHierarchyWorldBounds(const engine::GameObject* root) {
    if (root == nullptr) return kUnitBounds;
    // An object with both component kinds is listed twice, which costs time but does not alter the
    // union.
    std::vector<const engine::GameObject*> objects;
    for (const engine::MeshFilter* filter : root->GetComponentsInChildren<engine::MeshFilter>())
        objects.push_back(filter->get_gameObject());
    for (const engine::SkinnedMeshRenderer* skinned : root->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        objects.push_back(skinned->get_gameObject());
    if (objects.empty()) return kUnitBounds;
    // The first box is the starting value for the same reason as in GetWorldBounds. A filter
    // without a mesh still adds its unit box.
    engine::Bounds bounds = GetWorldBounds(objects.front());
    for (std::size_t i = 1; i < objects.size(); ++i) bounds.Encapsulate(GetWorldBounds(objects[i]));
    return bounds;
}

engine::Bounds SceneObjectUtils::GetWorldMeshBounds(const engine::GameObject* object) {
    engine::Bounds bounds;
    if (object == nullptr) return bounds;
    // Shared by both loops through the lambda's reference capture: the first vertex overall
    // replaces the default box, and later ones extend it.
    bool any = false;
    const auto add = [&](const engine::Transform& transform, const engine::Mesh& mesh) {
        for (const engine::Vector3& vertex : mesh.get_vertices()) {
            const engine::Vector3 point = transform.TransformPoint(vertex);
            if (!any) bounds = engine::Bounds(point, engine::Vector3::zero);
            else bounds.Encapsulate(point);
            any = true;
        }
    };
    for (const engine::MeshFilter* filter : object->GetComponentsInChildren<engine::MeshFilter>())
        if (const engine::Mesh* mesh = filter->get_sharedMesh()) add(*filter->get_transform(), *mesh);
    for (const engine::SkinnedMeshRenderer* skinned : object->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        // A fresh mesh for each renderer, used up by add before it goes out of scope.
        engine::Mesh baked;
        skinned->BakeMesh(baked);
        add(*skinned->get_transform(), baked);
    }
    return bounds;
}

engine::Vector3 SceneObjectUtils::ToWorldPoint(const engine::Transform& transform, const engine::Vector3& point) {
    // Rotates about the object's origin, then moves. At position (10, 0, 0), unrotated with scale
    // 2, local (1, 0, 0) gives (11, 0, 0); TransformPoint would give (12, 0, 0).
    return transform.get_position() + transform.get_rotation() * point;
}

}  // namespace game
