#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// Small helpers on the transform hierarchy for building and searching scenes at
// run time. Main thread only. An argument "exists" when it is not null and its
// object has not been destroyed (the engine's equality); the placement helpers
// do nothing for a missing object, the searches need an existing root.
class TransformUtils {
public:
    // searches: depth-first pre-order (root, then each child's whole subtree in
    // child order), exact case-sensitive names
    // The first match, or nullptr. A missing root throws NullReferenceException
    // (MissingReferenceException when destroyed).
    [[nodiscard]] static engine::Transform* FindDescendant(const engine::Ref<engine::Transform>& root,
                                                           std::string_view name);
    // Appends every match to `results` (not cleared first). A null list throws
    // NullReferenceException at the first match.
    static void FindAllDescendants(const engine::Ref<engine::Transform>& root, std::string_view name,
                                   std::vector<engine::Transform*>* results);
    // The game object named `name`: root itself, else the first hit in its
    // children's subtrees in child order; nullptr when none.
    [[nodiscard]] static engine::GameObject* FindByName(const engine::Ref<engine::GameObject>& root,
                                                        std::string_view name);

    // placement
    // Parent first, then child. The child's world placement is kept by the
    // re-parenting (a null parent makes it a root); with `resetLocal` it is then
    // snapped onto the parent's origin (ResetLocal).
    static void SetParent(const engine::Ref<engine::Transform>& parent, const engine::Ref<engine::Transform>& child,
                          bool resetLocal);
    static void SetParent(const engine::Ref<engine::Transform>& parent, const engine::Ref<engine::GameObject>& child,
                          bool resetLocal);
    // Local scale one, then local position zero, then local rotation identity.
    static void ResetLocal(const engine::Ref<engine::Transform>& target);
    // Unparents the target at once (keeping its world placement), then destroys
    // its game object at the end of the frame.
    static void DetachAndDestroy(const engine::Ref<engine::Transform>& target);

    // pose carry-over
    // Moves the target so that its pose relative to `destination` equals its
    // current pose relative to the frame `reference`: P = destination ×
    // reference⁻¹ × target, position from P's translation, rotation from P's
    // forward and up columns. The target's scale is left alone. A missing target
    // or destination throws NullReferenceException.
    static void CarryPose(const engine::Ref<engine::Transform>& target, const engine::Matrix4x4& reference,
                          const engine::Ref<engine::Transform>& destination);
    // The reference frame is that transform's localToWorldMatrix.
    static void CarryPose(const engine::Ref<engine::Transform>& target, const engine::Ref<engine::Transform>& reference,
                          const engine::Ref<engine::Transform>& destination);

    // values
    // All four exactly zero (-0 counts, NaN does not).
    [[nodiscard]] static bool IsAllZero(float a, float b, float c, float d);

    TransformUtils() = delete;
};

}  // namespace game
