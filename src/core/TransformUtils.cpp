/*
 * Searches transform hierarchies by name and re-parents, resets, detaches or re-poses transforms.
 * The public searches hand over to two recursive helpers that expect a non-null node, so they
 * dereference the root up front. The placement helpers instead return quietly when their transform
 * is missing.
 */
#include "core/TransformUtils.h"

#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector4.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

Transform* FindFirst(Transform* node, std::string_view name) {
    if (node->get_name() == name) return node;
    const int count = node->get_childCount();
    for (int i = 0; i < count; ++i)
        if (Transform* hit = FindFirst(node->GetChild(i), name)) return hit;
    return nullptr;
}

// Unlike FindFirst this does not stop at a match: a matching node's own subtree is searched as
// well, so nested nodes of the same name are all collected.
void FindEvery(Transform* node, std::string_view name, std::vector<Transform*>* results) {
    if (node->get_name() == name) {
        if (results == nullptr)
            throw engine::NullReferenceException("TransformUtils.FindAllDescendants: the result list is null");
        results->push_back(node);
    }
    const int count = node->get_childCount();
    for (int i = 0; i < count; ++i) FindEvery(node->GetChild(i), name, results);
}

engine::Vector3 Xyz(const engine::Vector4& column) { return {column.x, column.y, column.z}; }

}  // namespace

Transform* TransformUtils::FindDescendant(const Ref<Transform>& root, std::string_view name) {
    // `operator->` is used rather than `get()` because it throws for a missing root, where a null
    // pointer would reach FindFirst unchecked.
    return FindFirst(root.operator->(), name);
}

void TransformUtils::FindAllDescendants(const Ref<Transform>& root, std::string_view name,
                                        std::vector<Transform*>* results) {
    FindEvery(root.operator->(), name, results);
}

GameObject* TransformUtils::FindByName(const Ref<GameObject>& root, std::string_view name) {
    Transform* hit = FindFirst(root->get_transform(), name);
    return hit != nullptr ? hit->get_gameObject() : nullptr;
}

void TransformUtils::SetParent(const Ref<Transform>& parent, const Ref<Transform>& child, bool resetLocal) {
    Transform* mounted = child.get();
    if (mounted == nullptr) return;
    mounted->SetParent(parent.get(), true);
    // The reset has to follow the re-parenting, since local values are relative to the new parent
    // and keeping the world placement rewrites them.
    if (resetLocal) ResetLocal(child);
}

void TransformUtils::SetParent(const Ref<Transform>& parent, const Ref<GameObject>& child, bool resetLocal) {
    GameObject* object = child.get();
    if (object == nullptr) return;
    SetParent(parent, Ref<Transform>(object->get_transform()), resetLocal);
}

void TransformUtils::ResetLocal(const Ref<Transform>& target) {
    Transform* transform = target.get();
    if (transform == nullptr) return;
    transform->set_localScale(engine::Vector3::one);
    transform->set_localPosition(engine::Vector3::zero);
    transform->set_localRotation(engine::Quaternion::identity);
}

void TransformUtils::DetachAndDestroy(const Ref<Transform>& target) {
    Transform* transform = target.get();
    if (transform == nullptr) return;
    // Destruction is deferred, so detaching first keeps the old parent from still listing this
    // child for the rest of the frame.
    transform->SetParent(nullptr, true);
    engine::Object::Destroy(transform->get_gameObject());
}

void TransformUtils::CarryPose(const Ref<Transform>& target, const engine::Matrix4x4& reference,
                               const Ref<Transform>& destination) {
    Transform* moved = target.operator->();
    // Read from the right: target to world, world into the reference frame, then out through the
    // destination. With translations only, a target at x = 5, a reference at 2 and a destination
    // at 10 give 10 - 2 + 5 = 13. The product is complete before the target moves, so the setters
    // below cannot disturb it.
    const engine::Matrix4x4 pose =
        destination->get_localToWorldMatrix() * reference.get_inverse() * moved->get_localToWorldMatrix();
    moved->set_position(Xyz(pose.GetColumn(3)));
    moved->set_rotation(engine::Quaternion::LookRotation(Xyz(pose.GetColumn(2)), Xyz(pose.GetColumn(1))));
}

void TransformUtils::CarryPose(const Ref<Transform>& target, const Ref<Transform>& reference,
                               const Ref<Transform>& destination) {
    CarryPose(target, reference->get_localToWorldMatrix(), destination);
}

bool TransformUtils::IsAllZero(float a, float b, float c, float d) {
    return a == 0.0f && b == 0.0f && c == 0.0f && d == 0.0f;
}

}  // namespace game
