/*
 * Keeps a tree of poses in which local position, rotation and scale are the source of truth and
 * the world matrices are caches derived from them. The setters store local values and then call
 * MarkMoved, which flags the subtree as stale and gives it new versions; the world getters refresh
 * the caches on demand, ancestors first. World setters therefore convert into the parent's space
 * before they store. Const getters write the mutable caches without a lock, so even reads from
 * several threads need outside synchronisation.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// The diagonal of what is left of `world` once `rotation` is taken out: the
// per-axis scale (exact unless the matrix is skewed).
Vector3 ScaleAfterRotation(const Matrix4x4& world, const Quaternion& rotation) {
    // The world matrix is translation * rotation * scale, so undoing the rotation leaves the scale
    // on the diagonal, while the translation stays in the fourth column, which is not read. Scale
    // (2, -3, 4) under any turn comes back as 2, -3, 4; column lengths would lose the sign.
    const Matrix4x4 rest = Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * world;
    return {rest.m00, rest.m11, rest.m22};
}

}  // namespace

// Initialising this flag is what runs the registration. The fields are registered by member
// pointer, so writes through them bypass the setters; OnAfterDeserialize calls MarkMoved to make
// up for that.
const bool Transform::registered = [] {
    TypeRegistry::Register<Transform, Component>("engine.Transform")
        .Field("localPosition", &Transform::localPosition)
        .Field("localRotation", &Transform::localRotation)
        .Field("localScale", &Transform::localScale);
    return true;
}();

Transform::Transform() = default;

Transform::~Transform() = default;

// --- hierarchy ---------------------------------------------------------------

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // IsChildOf counts the transform itself, so this also refuses to make it its own parent. With
    // a cycle, the upward walks in get_root and UpdateWorld would never end.
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot make '" + newParent->get_name() + "' the parent of '" + get_name() +
                            "': it is inside that object's own hierarchy.",
                        this);
        return;
    }
    Vector3 worldPosition;
    Quaternion worldRotationBefore;
    Matrix4x4 worldBefore;
    // The world pose has to be captured while the old parent is still linked, because the getters
    // work through `parent`.
    if (worldPositionStays) {
        worldPosition = get_position();
        worldRotationBefore = get_rotation();
        worldBefore = get_localToWorldMatrix();
    }
    if (parent != nullptr) parent->RemoveChild(this);
    parent = newParent;
    if (parent != nullptr) parent->children.push_back(this);
    if (worldPositionStays) {
        if (parent != nullptr) {
            localPosition = parent->InverseTransformPoint(worldPosition);
            // World rotation is parent * local, hence local is inverse(parent) * world: a world
            // turn of 90 degrees about Y under a parent turned 30 about Y leaves 60.
            localRotation = Quaternion::Normalize(Quaternion::Inverse(parent->get_rotation()) * worldRotationBefore);
            // The old world matrix as seen from the new parent. With no rotation, a world scale of
            // 2 under a parent scaled by 4 becomes a local 0.5.
            localScale = ScaleAfterRotation(parent->get_worldToLocalMatrix() * worldBefore, localRotation);
        } else {
            localPosition = worldPosition;
            localRotation = worldRotationBefore;
            localScale = ScaleAfterRotation(worldBefore, worldRotationBefore);
        }
    }
    // Needed for both values of `worldPositionStays`: the caches depend on the chain of parents,
    // which has just changed.
    MarkMoved();
    if (GameObject* object = get_gameObject(); object != nullptr && Engine::Current() != nullptr)
        Engine::Current()->RefreshActivation(*object);
}

Transform* Transform::get_root() const {
    const Transform* root = this;
    while (root->parent != nullptr) root = root->parent;
    return const_cast<Transform*>(root);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= get_childCount())
        throw IndexOutOfRangeException("Transform child out of bounds: index " + std::to_string(index) + " of '" +
                                       get_name() + "' with " + std::to_string(get_childCount()) + " children");
    return children[static_cast<std::size_t>(index)];
}

void Transform::SetSiblingIndex(int index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    siblings.erase(it);
    // Clamped after the erase, so the upper bound is the end of the shortened list: among 4
    // siblings, index 9 becomes 3 and this one lands last. The order does not enter the pose, so
    // nothing is marked as moved.
    const auto position = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (ancestor == nullptr) return false;
    for (const Transform* transform = this; transform != nullptr; transform = transform->parent)
        if (transform == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    const Transform* current = this;
    while (true) {
        // For "Arm/Hand" the first pass looks for "Arm" and leaves "Hand", whose pass finds no
        // slash and returns the match. The first child of a name is taken without backtracking: if
        // two are called "Arm" and only the second has a "Hand", the result is nullptr.
        const auto slash = name.find('/');
        const std::string_view segment = name.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children)
            if (child->get_name() == segment) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        current = next;
        name.remove_prefix(slash + 1);
    }
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) children.erase(it);
}

// --- local pose --------------------------------------------------------------

void Transform::set_localPosition(const Vector3& value) {
    localPosition = value;
    MarkMoved();
}

void Transform::set_localRotation(const Quaternion& value) {
    localRotation = Quaternion::Normalize(value);
    MarkMoved();
}

void Transform::set_localScale(const Vector3& value) {
    localScale = value;
    MarkMoved();
}

// --- world pose --------------------------------------------------------------

void Transform::MarkMoved() {
    hasChanged = true;
    // Each visited transform takes its own number from the shared counter, so versions only grow
    // and two moves never produce the same one.
    poseVersion = ++worldPoseVersion;
    worldDirty = true;
    inverseDirty = true;
    // A child whose whole subtree is still marked from an earlier move (no pose read and no flag
    // cleared in it since) has a version newer than any reader saw: it needs nothing more.
    for (Transform* child : children)
        if (!child->subtreeMarked) child->MarkMoved();
    // Set once all children are marked, which keeps the nesting that ClearMarkedUpwards relies on
    // to stop early.
    subtreeMarked = true;
}

// Runs when a pose was read or a flag cleared. Without it, a later move of an ancestor would skip
// this transform, and the reader would keep an outdated version.
void Transform::ClearMarkedUpwards() const {
    // Marked subtrees nest, so the first ancestor not marked ends the walk.
    for (const Transform* t = this; t != nullptr && t->subtreeMarked; t = t->parent) t->subtreeMarked = false;
}

void Transform::UpdateWorld() const {
    if (!worldDirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (parent != nullptr) {
        // Recursion stops at the first clean ancestor. That is sufficient because MarkMoved leaves
        // no clean transform below a stale one.
        parent->UpdateWorld();
        localToWorld = parent->localToWorld * local;
        worldRotation = parent->worldRotation * localRotation;
    } else {
        localToWorld = local;
        worldRotation = localRotation;
    }
    worldDirty = false;
    inverseDirty = true;
    ClearMarkedUpwards();
}

Vector3 Transform::get_position() const {
    // A root's local values are its world values, so the matrices are neither needed nor refreshed
    // here.
    if (parent == nullptr) return localPosition;
    UpdateWorld();
    return {localToWorld.m03, localToWorld.m13, localToWorld.m23};
}

void Transform::set_position(const Vector3& value) {
    // The conversion refreshes the parent's caches first. With an unrotated parent at x = 10
    // scaled by 2, a world x of 14 is stored as 2.
    localPosition = parent != nullptr ? parent->InverseTransformPoint(value) : value;
    MarkMoved();
}

Quaternion Transform::get_rotation() const {
    if (parent == nullptr) return localRotation;
    UpdateWorld();
    return worldRotation;
}

void Transform::set_rotation(const Quaternion& value) {
    const Quaternion world = Quaternion::Normalize(value);
    localRotation =
        parent != nullptr ? Quaternion::Normalize(Quaternion::Inverse(parent->get_rotation()) * world) : world;
    MarkMoved();
}

Vector3 Transform::get_lossyScale() const {
    if (parent == nullptr) return localScale;
    UpdateWorld();
    return ScaleAfterRotation(localToWorld, worldRotation);
}

const Matrix4x4& Transform::get_localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld;
}

const Matrix4x4& Transform::get_worldToLocalMatrix() const {
    // Has to come before the test below, since recomputing the world matrix is what declares the
    // old inverse stale.
    UpdateWorld();
    if (inverseDirty) {
        worldToLocal = localToWorld.get_inverse();
        inverseDirty = false;
        ClearMarkedUpwards();
    }
    return worldToLocal;
}

// --- conversions -------------------------------------------------------------

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return get_localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return get_worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return get_rotation() * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return get_localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return get_worldToLocalMatrix().MultiplyVector(vector);
}

// --- moving ------------------------------------------------------------------

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection leaves out scale, so a step of (0, 0, 1) moves an object scaled by 5 one
    // world unit, not five.
    set_position(get_position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
    set_position(get_position() + (relativeTo != nullptr ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    // A turn multiplied on the right acts about the transform's own axes and can stay in local
    // terms; on the left it acts about the world axes.
    if (relativeTo == Space::Self)
        set_localRotation(localRotation * turn);
    else
        set_rotation(turn * get_rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    set_rotation(Quaternion::AngleAxis(angle, worldAxis) * get_rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point: about (1, 0, 0), a half turn around Y takes (3, 0, 0) to
    // (-1, 0, 0).
    set_position(point + turn * (get_position() - point));
    set_rotation(turn * get_rotation());
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target != nullptr) LookAt(target->get_position(), worldUp);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - get_position();
    // Too short an offset gives no usable heading, so the present rotation stays. Comparing
    // squares spares a square root.
    if (direction.get_sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    set_rotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
