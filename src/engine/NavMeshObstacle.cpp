/*
 * Turns enabled obstacles into cylinders or boxes cut out of the loaded navigation mesh, and keeps
 * those cuts in step with their objects. Enabling and the setters defined here go through Refresh,
 * which carves at once; each frame goes through UpdateObstacles and Step, which carve again after
 * movement, a change of mesh or enough time at rest. Cuts are made in Carve and lifted in Uncarve,
 * on the shared NavMeshWorld, and each path that changes them ends with its Settle.
 */
#include "engine/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/NavMeshWorld.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

using detail::NavMeshWorld;

namespace {

// Holds the enabled obstacles, without owning them: HandleEnable adds, HandleDisable and the
// destructor remove. As a function-local static it is built on first use, whatever order static
// initialisation takes.
std::vector<NavMeshObstacle*>& Obstacles() {
    static std::vector<NavMeshObstacle*> obstacles;
    return obstacles;
}

// Turning by less than this (radians) is not moving.
constexpr float kTurnThreshold = 0.01f;

}  // namespace

const bool NavMeshObstacle::registered = [] {
    TypeRegistry::RegisterEnum<NavMeshObstacleShape>(
        "engine.NavMeshObstacleShape", {{"Capsule", NavMeshObstacleShape::Capsule}, {"Box", NavMeshObstacleShape::Box}});
    TypeRegistry::Register<NavMeshObstacle, Behaviour>("engine.NavMeshObstacle")
        .Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height)
        .Field("carving", &NavMeshObstacle::carving)
        .Field("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary)
        .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold)
        .Field("carvingTimeToStationary", &NavMeshObstacle::carvingTimeToStationary);
    return true;
}();

// After HandleDisable has run there is nothing left to erase or uncarve; otherwise this keeps a
// dangling pointer out of the list.
NavMeshObstacle::~NavMeshObstacle() {
    auto& obstacles = Obstacles();
    obstacles.erase(std::remove(obstacles.begin(), obstacles.end(), this), obstacles.end());
    Uncarve();
    NavMeshWorld::Instance().Settle();
}

void NavMeshObstacle::set_center(const Vector3& value) {
    center = value;
    Refresh();
}

void NavMeshObstacle::set_size(const Vector3& value) {
    size = value;
    Refresh();
}

void NavMeshObstacle::set_radius(float value) {
    radius = value;
    Refresh();
}

void NavMeshObstacle::set_height(float value) {
    height = value;
    Refresh();
}

void NavMeshObstacle::set_carving(bool value) {
    // An unchanged value must not lift and remake the carve, which would also restart stillTime.
    if (carving == value) return;
    carving = value;
    Refresh();
}

void NavMeshObstacle::HandleEnable() {
    Obstacles().push_back(this);
    Refresh();
}

void NavMeshObstacle::HandleDisable() {
    auto& obstacles = Obstacles();
    obstacles.erase(std::remove(obstacles.begin(), obstacles.end(), this), obstacles.end());
    Uncarve();
    NavMeshWorld::Instance().Settle();
}

NavMeshObstacle::Pose NavMeshObstacle::CurrentPose() const {
    const Transform& transform = *get_transform();
    const Vector3 scale = transform.get_lossyScale();
    Pose pose;
    pose.center = transform.TransformPoint(center);
    const Vector3 forward = transform.get_forward();
    // Only the heading counts: forward (1, 0, 0) gives atan2(1, 0), a quarter turn, and tilt is
    // dropped.
    pose.yaw = std::atan2(forward.x, forward.z);
    if (shape == NavMeshObstacleShape::Box) {
        pose.extents = Vector3(std::abs(size.x * scale.x), std::abs(size.y * scale.y), std::abs(size.z * scale.z)) * 0.5f;
    } else {
        // The cylinder stays round by taking the larger horizontal scale: radius 0.5 under scale
        // (2, 1, 3) becomes 1.5.
        const float wide = radius * std::max(std::abs(scale.x), std::abs(scale.z));
        pose.extents = Vector3(wide, height * std::abs(scale.y) * 0.5f, wide);
    }
    return pose;
}

void NavMeshObstacle::Carve(const Pose& pose) {
    Uncarve();
    NavMeshWorld& world = NavMeshWorld::Instance();
    if (!world.get_isLoaded()) return;
    // The box is placed by its centre and half sizes, the cylinder by its base and full height:
    // centre y 1 with half height 1 gives base y 0 and height 2.
    if (shape == NavMeshObstacleShape::Box)
        carved = world.AddBox(pose.center, pose.extents, pose.yaw);
    else
        carved = world.AddCylinder(pose.center - Vector3(0.0f, pose.extents.y, 0.0f), pose.extents.x,
                                   pose.extents.y * 2.0f);
    carvedGeneration = world.get_generation();
    anchor = pose;
    stillTime = 0.0f;
}

void NavMeshObstacle::Uncarve() {
    if (carved == 0) return;
    NavMeshWorld& world = NavMeshWorld::Instance();
    // A mesh loaded since has none of this obstacle's carve.
    if (carvedGeneration == world.get_generation()) world.Remove(carved);
    carved = 0;
}

void NavMeshObstacle::Refresh() {
    if (Wanted())
        Carve(CurrentPose());
    else
        Uncarve();
    NavMeshWorld::Instance().Settle();
}

void NavMeshObstacle::Step(float deltaTime) {
    if (!Wanted()) return;
    const NavMeshWorld& world = NavMeshWorld::Instance();
    const Pose pose = CurrentPose();
    if (carvedGeneration != world.get_generation()) {
        // A mesh came or went since the last carve: carve the new one at once.
        carved = 0;
        Carve(pose);
        return;
    }
    // Measured from the anchor, not the last frame, so slow drift adds up. The remainder takes the
    // short way round: yaw 3.14 to -3.14 is a turn of about 0.003, not 6.28.
    const bool moved = (pose.center - anchor.center).get_magnitude() > carvingMoveThreshold ||
                       std::abs(std::remainder(pose.yaw - anchor.yaw, 6.2831853f)) > kTurnThreshold ||
                       (pose.extents - anchor.extents).get_magnitude() > 1e-4f;
    if (moved) {
        if (carveOnlyStationary) {
            Uncarve();
            anchor = pose;
            stillTime = 0.0f;
        } else {
            Carve(pose);
        }
        return;
    }
    stillTime += deltaTime;
    // With a wait of 0.5 and steps of 0.25, the second still step carves.
    if (carved == 0 && world.get_isLoaded() && (!carveOnlyStationary || stillTime >= carvingTimeToStationary))
        Carve(pose);
}

void NavMeshObstacle::UpdateObstacles(float deltaTime) {
    auto& obstacles = Obstacles();
    if (obstacles.empty()) return;
    // Walks a copy and looks each entry up again, so an obstacle that leaves the list during the
    // pass is not stepped through a stale pointer.
    const std::vector<NavMeshObstacle*> stepping = obstacles;
    for (NavMeshObstacle* obstacle : stepping)
        if (std::find(obstacles.begin(), obstacles.end(), obstacle) != obstacles.end()) obstacle->Step(deltaTime);
    NavMeshWorld::Instance().Settle();
}

}  // namespace engine
