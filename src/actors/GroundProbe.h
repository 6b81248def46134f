#pragma once

#include <array>
#include <vector>

#include "core/PlanarVector.h"
#include "engine/Vector3.h"

namespace engine {
class BoxCollider;
class Collider;
class Component;
struct RaycastHit;
}  // namespace engine

namespace game {

// The ground under a point: the collider hit, where and its normal.
struct GroundSample {
    engine::Collider* collider = nullptr;
    engine::Vector3 point;
    engine::Vector3 normal;
};

// Physics probes for the ground under a point (actor set-up, pens, placement).
class GroundProbe {
public:
    static constexpr int GroundLayer = 16;

    // A ray straight down from height / 2 above `position`, `height` long,
    // against the ground layer only; the all-zero sample when it hits nothing.
    [[nodiscard]] static GroundSample SampleGround(const engine::Vector3& position, float height);
    // Down through `collider` alone at the planar point, from the top of its bounds.
    static bool RaycastColliderDown(const engine::Collider* collider, const PlanarVector& point,
                                    engine::RaycastHit& hit);
    // The highest hit of RaycastColliderDown among `colliders` (the earlier one of
    // equal heights); without a hit, no collider at (x, 0, y) facing up.
    [[nodiscard]] static GroundSample SampleColliders(const PlanarVector& point,
                                                      const std::vector<engine::Collider*>& colliders);
    // The four planar corners of the box's footprint (center + a, center + b,
    // center - a, center - b) and its planar center.
    [[nodiscard]] static std::array<PlanarVector, 4> BoxFootprint(const engine::BoxCollider& box,
                                                                  PlanarVector& center);
    // Shows or hides the component's game object; nothing for a missing component.
    static void SetGameObjectActive(const engine::Component* component, bool value);

    GroundProbe() = delete;
};

}  // namespace game
