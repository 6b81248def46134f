#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Space.h"
#include "engine/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, and its place in the hierarchy.
// Every game object has exactly one, its first component. The world pose is
// cached and recomputed lazily once a transform or one of its ancestors moved.
// Registered fields: localPosition, localRotation, localScale.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // hierarchy
    [[nodiscard]] Transform* get_parent() const { return parent; }
    void set_parent(Transform* value) { SetParent(value, true); }
    // Makes this the last child of `newParent` (nullptr: a root). With
    // `worldPositionStays` the world position and rotation are kept exactly and
    // the scale as nearly as the new parent's scale allows; without it the local
    // values are kept. A parent inside this transform's own subtree is logged
    // and refused. Activation messages follow if activeInHierarchy changes.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] Transform* get_root() const;
    [[nodiscard]] int get_childCount() const { return static_cast<int>(children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;  // IndexOutOfRangeException
    void SetSiblingIndex(int index);  // clamped to the children; roots keep their order
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // True for this transform itself and for any transform under `ancestor`.
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;
    // A direct child by name, or a path down ("Arm/Hand"); inactive ones included.
    [[nodiscard]] Transform* Find(std::string_view name) const;

    // local pose
    [[nodiscard]] const Vector3& get_localPosition() const { return localPosition; }
    void set_localPosition(const Vector3& value);
    [[nodiscard]] const Quaternion& get_localRotation() const { return localRotation; }
    void set_localRotation(const Quaternion& value);
    [[nodiscard]] Vector3 get_localEulerAngles() const { return localRotation.get_eulerAngles(); }
    void set_localEulerAngles(const Vector3& value) { set_localRotation(Quaternion::Euler(value)); }
    [[nodiscard]] const Vector3& get_localScale() const { return localScale; }
    void set_localScale(const Vector3& value);

    // world pose
    [[nodiscard]] Vector3 get_position() const;
    void set_position(const Vector3& value);
    [[nodiscard]] Quaternion get_rotation() const;
    void set_rotation(const Quaternion& value);
    [[nodiscard]] Vector3 get_eulerAngles() const { return get_rotation().get_eulerAngles(); }
    void set_eulerAngles(const Vector3& value) { set_rotation(Quaternion::Euler(value)); }
    // The world scale with the world rotation taken out (approximate under skew).
    [[nodiscard]] Vector3 get_lossyScale() const;
    [[nodiscard]] const Matrix4x4& get_localToWorldMatrix() const;
    [[nodiscard]] const Matrix4x4& get_worldToLocalMatrix() const;

    // axes in world space
    [[nodiscard]] Vector3 get_forward() const { return get_rotation() * Vector3::forward; }
    void set_forward(const Vector3& value) { set_rotation(Quaternion::LookRotation(value)); }
    [[nodiscard]] Vector3 get_right() const { return get_rotation() * Vector3::right; }
    void set_right(const Vector3& value) { set_rotation(Quaternion::FromToRotation(Vector3::right, value)); }
    [[nodiscard]] Vector3 get_up() const { return get_rotation() * Vector3::up; }
    void set_up(const Vector3& value) { set_rotation(Quaternion::FromToRotation(Vector3::up, value)); }

    // converting between local and world space
    [[nodiscard]] Vector3 TransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& point) const;
    // Rotation only.
    [[nodiscard]] Vector3 TransformDirection(const Vector3& direction) const;
    // Rotation and scale.
    [[nodiscard]] Vector3 TransformVector(const Vector3& vector) const;
    [[nodiscard]] Vector3 InverseTransformVector(const Vector3& vector) const;

    // moving
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, const Transform* relativeTo);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo = Space::Self) {
        Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
    }
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    // Rotates the position about `point` and the rotation about the world `axis`.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    // Points forward at the target; nothing happens when it sits at this position.
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);

    // change tracking: set by any change of this transform or an ancestor
    [[nodiscard]] bool get_hasChanged() const { return hasChanged; }
    // Differs from the value it had when the world pose was last read whenever the
    // pose may have changed since (its own move or an ancestor's); caches read the
    // pose and then record it, and compare it instead of the pose. Moves between two
    // reads may share one value. Unlike hasChanged, game code cannot clear it.
    [[nodiscard]] std::uint64_t get_poseVersion() const { return poseVersion; }
    // Changes with every pose change of any transform: a cache that saw this value
    // has nothing to re-check.
    [[nodiscard]] static std::uint64_t get_worldPoseVersion() { return worldPoseVersion; }
    void set_hasChanged(bool value) {
        hasChanged = value;
        if (!value) ClearMarkedUpwards();
    }

    void OnAfterDeserialize() override { MarkMoved(); }

private:
    friend class Engine;
    friend class GameObject;
    static const bool registered;

    // Invalidates the cached world pose of this subtree.
    void MarkMoved();
    void ClearMarkedUpwards() const;
    void UpdateWorld() const;
    void RemoveChild(Transform* child);

    Vector3 localPosition = Vector3::zero;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable Matrix4x4 localToWorld = Matrix4x4::identity;
    mutable Matrix4x4 worldToLocal = Matrix4x4::identity;
    mutable Quaternion worldRotation = Quaternion::identity;
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
    bool hasChanged = true;
    // This transform and every descendant are marked moved (hasChanged, dirty caches, a fresh
    // version) and nothing in the subtree was read or cleared since: a move above may skip it.
    mutable bool subtreeMarked = false;
    std::uint64_t poseVersion = 0;
    static inline std::uint64_t worldPoseVersion = 0;
};

}  // namespace engine
