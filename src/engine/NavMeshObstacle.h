#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Vector3.h"

namespace engine {

enum class NavMeshObstacleShape {
    Capsule = 0,  // carves an upright cylinder of `radius` and `height`
    Box = 1,      // carves a box of `size` turned about the vertical axis only
};

// An obstacle on the navigation mesh. With `carving` set, while enabled and
// active, it cuts its shape (widened by the mesh's agent radius) out of the
// loaded mesh, so that paths and agents go round it; disabling, destroying it
// or clearing `carving` gives the mesh back. The carve reaches down by the
// mesh's agent climb below the shape, so a shape resting on the ground cuts it.
// Its shape is at `center` in its object's space, scaled with the object. A
// carving obstacle that moves by
// more than `carvingMoveThreshold` is carved again where it stands; with
// `carveOnlyStationary` its carve is lifted while it moves and made again once
// it has stood still for `carvingTimeToStationary` seconds. Without carving an
// obstacle changes nothing (avoidance is not simulated). Registered fields:
// enabled, shape, center, size, radius, height, carving, carveOnlyStationary,
// carvingMoveThreshold, carvingTimeToStationary.
class NavMeshObstacle final : public Behaviour {
public:
    NavMeshObstacle() = default;
    ~NavMeshObstacle() override;

    [[nodiscard]] NavMeshObstacleShape get_shape() const { return shape; }
    [[nodiscard]] Vector3 get_center() const { return center; }
    void set_center(const Vector3& value);
    [[nodiscard]] Vector3 get_size() const { return size; }
    void set_size(const Vector3& value);
    [[nodiscard]] float get_radius() const { return radius; }
    void set_radius(float value);
    [[nodiscard]] float get_height() const { return height; }
    void set_height(float value);
    [[nodiscard]] bool get_carving() const { return carving; }
    void set_carving(bool value);
    [[nodiscard]] bool get_carveOnlyStationary() const { return carveOnlyStationary; }
    void set_carveOnlyStationary(bool value) { carveOnlyStationary = value; }
    [[nodiscard]] float get_carvingMoveThreshold() const { return carvingMoveThreshold; }
    void set_carvingMoveThreshold(float value) { carvingMoveThreshold = value; }
    [[nodiscard]] float get_carvingTimeToStationary() const { return carvingTimeToStationary; }
    void set_carvingTimeToStationary(float value) { carvingTimeToStationary = value; }

    // Whether the mesh has this obstacle's carve now.
    [[nodiscard]] bool get_isCarved() const { return carved != 0; }

    // The frame's step of every live obstacle, before the agents' (the engine calls it).
    static void UpdateObstacles(float deltaTime);

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    static const bool registered;

    struct Pose {
        Vector3 center;
        Vector3 extents;  // box half size, or (radius, half height, radius)
        float yaw = 0.0f;  // radians
    };
    [[nodiscard]] Pose CurrentPose() const;
    [[nodiscard]] bool Wanted() const { return carving && get_isActiveAndEnabled(); }
    void Carve(const Pose& pose);
    void Uncarve();
    // Carves again at once (a changed shape or switch), settling the mesh.
    void Refresh();
    void Step(float deltaTime);

    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vector3 center;
    Vector3 size = Vector3::one;
    float radius = 0.5f;
    float height = 2.0f;
    bool carving = false;
    bool carveOnlyStationary = true;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    std::uint32_t carved = 0;          // the mesh's obstacle, 0 when not carved
    std::uint64_t carvedGeneration = 0;  // of the mesh carved into
    Pose anchor;                       // where it was last carved or last began to stand
    float stillTime = 0.0f;
};

}  // namespace engine
