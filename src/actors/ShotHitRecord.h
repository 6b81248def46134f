#pragma once

#include <string>

#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Vector3.h"

namespace game {

// One exact hit of a shot ray on an actor: the part it hit (an empty name
// blocks the shot there) and where. Kind 0 carries its own point and distance,
// kind 1 takes them from its engine hit.
class ShotHitRecord {
public:
    ShotHitRecord() = default;
    ShotHitRecord(std::string partName_, int kind_, const engine::Vector3& point_, float distance_,
                  const engine::RaycastHit& hit_, const engine::Ray& ray_)
        : partName(std::move(partName_)), kind(kind_), point(point_), distance(distance_), hit(hit_), ray(ray_) {}

    [[nodiscard]] const std::string& get_PartName() const { return partName; }
    [[nodiscard]] int get_Kind() const { return kind; }
    [[nodiscard]] bool get_IsKind0() const { return kind == 0; }
    [[nodiscard]] const engine::RaycastHit& get_Hit() const { return hit; }
    [[nodiscard]] const engine::Ray& get_Ray() const { return ray; }
    // The record's own point and distance for kind 0, its engine hit's for kind 1.
    [[nodiscard]] engine::Vector3 get_Point() const { return kind == 0 ? point : hit.get_point(); }
    [[nodiscard]] float get_Distance() const { return kind == 0 ? distance : hit.get_distance(); }

private:
    std::string partName;
    int kind = 0;
    engine::Vector3 point;
    float distance = 0.0f;
    engine::RaycastHit hit;
    engine::Ray ray;
};

}  // namespace game
