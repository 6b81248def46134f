#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "actors/GroundProbe.h"
#include "core/PlanarVector.h"
#include "core/TrackedMonoBehaviour.h"
#include "engine/RaycastHit.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class AnimalActor;

// A floor area that holds animals: the live pens, the actors standing in one
// (kept by whoever places them), the ground colliders under it (found at
// start-up on layer 16), free spots and ground heights. The shapes give the
// geometry; floor positions are world x and z.
class Pen : public TrackedMonoBehaviour<Pen> {
public:
    static constexpr int kGroundLayer = 16;
    // Below this half extent (box) or radius (circle) a pen spreads its
    // occupants instead of drawing free spots.
    static constexpr float kSmallSize = 3.0f;
    static constexpr int kFreeTries = 100;

    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] int get_Setting() const { return setting; }
    [[nodiscard]] PlanarVector get_Position2D() const;
    [[nodiscard]] std::vector<engine::Ref<AnimalActor>>& get_Occupants() { return occupants; }
    [[nodiscard]] int get_OccupantCount() const { return static_cast<int>(occupants.size()); }
    [[nodiscard]] AnimalActor* GetOccupant(int index) const;
    // The collider on the pen's own object, or null.
    [[nodiscard]] engine::Collider* GetAttachedComponent() const;
    [[nodiscard]] const std::vector<engine::Collider*>& get_GroundColliders() const { return groundColliders; }

    // shape
    [[nodiscard]] virtual PlanarVector GetRandomPoint(float clearance) = 0;
    [[nodiscard]] virtual PlanarVector GetSpreadPoint(float clearance) = 0;
    [[nodiscard]] virtual std::vector<engine::RaycastHit> CastDown(int layerMask) const = 0;
    [[nodiscard]] virtual bool Contains(const PlanarVector& p) const = 0;
    [[nodiscard]] virtual bool IsSmall() const { return false; }
    [[nodiscard]] virtual float get_Size() const = 0;
    // A floor vector back into the pen: 0 farther than `range` inside the edge,
    // growing to 1 at the edge and staying 1 outside.
    [[nodiscard]] virtual PlanarVector GetEdgePush(const PlanarVector& p, float range) const = 0;

    // A free spot (spread points in a small pen); after the last try its spot, free or not.
    [[nodiscard]] PlanarVector GetRandomFreePoint(float clearance);
    [[nodiscard]] bool IsFree(const PlanarVector& p, float clearance) const;
    [[nodiscard]] GroundSample GetGroundHit(const PlanarVector& p) const;
    [[nodiscard]] std::vector<engine::Collider*> FindGroundColliders(int layer) const;
    [[nodiscard]] static float Ramp(float value, float low, float high);

    int setting = 0;

private:
    static const bool registered;
    std::vector<engine::Collider*> groundColliders;
    std::vector<engine::Ref<AnimalActor>> occupants;
};

// A box pen: the transform's position is its centre, its rotation turns it
// about the vertical and its local scale x and z are the side lengths.
class BoxPen final : public Pen {
public:
    static constexpr const char* kMenuPath = "Animal/Box Pen";

    [[nodiscard]] PlanarVector GetRandomPoint(float clearance) override;
    [[nodiscard]] PlanarVector GetSpreadPoint(float clearance) override;
    [[nodiscard]] std::vector<engine::RaycastHit> CastDown(int layerMask) const override;
    [[nodiscard]] bool Contains(const PlanarVector& p) const override;
    [[nodiscard]] bool IsSmall() const override;
    [[nodiscard]] float get_Size() const override;
    [[nodiscard]] PlanarVector GetEdgePush(const PlanarVector& p, float range) const override;

    // 0 until the first spread point, then +1 or -1 for good.
    [[nodiscard]] float get_SpreadSign() const { return spreadSign; }

private:
    static const bool registered;
    float spreadSign = 0.0f;
};

// A circular pen round the transform's position.
class CircularPen final : public Pen {
public:
    static constexpr const char* kMenuPath = "Animal/Circular Pen";

    [[nodiscard]] PlanarVector GetRandomPoint(float clearance) override;
    [[nodiscard]] PlanarVector GetSpreadPoint(float clearance) override;
    [[nodiscard]] std::vector<engine::RaycastHit> CastDown(int layerMask) const override;
    [[nodiscard]] bool Contains(const PlanarVector& p) const override;
    [[nodiscard]] bool IsSmall() const override;
    [[nodiscard]] float get_Size() const override { return radius; }
    [[nodiscard]] PlanarVector GetEdgePush(const PlanarVector& p, float range) const override;

    [[nodiscard]] float get_Radius() const { return radius; }

    float radius = 3.0f;

private:
    static const bool registered;
    // The largest finite float until the first spread point draws it.
    float spreadStartAngle = std::numeric_limits<float>::max();
};

}  // namespace game
