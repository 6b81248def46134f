#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/MeshHit.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "weapons/HitSurfaceSampler.h"

namespace game {

// One body-zone hit of a shot on an actor. Kind 0 is a mesh hit (its sampler,
// mesh hit and shot ray are set), kind 1 an engine ray hit on a collider. The
// zone name is missing when the zone lookup gave nothing; readers of the name
// see a missing one as empty.
class ShotHitRecord {
public:
    ShotHitRecord() = default;

    [[nodiscard]] static ShotHitRecord FromMeshHit(HitSurfaceSampler* sampler, const MeshHit& meshHit,
                                                   const engine::Ray& ray,
                                                   std::optional<std::string> zoneName) {
        ShotHitRecord record;
        record.sampler = sampler;
        record.zoneName = std::move(zoneName);
        record.kind = 0;
        record.meshHit = meshHit;
        record.shotRay = ray;
        return record;
    }
    [[nodiscard]] static ShotHitRecord FromRayHit(const engine::RaycastHit& rayHit, std::optional<std::string> zoneName) {
        ShotHitRecord record;
        record.zoneName = std::move(zoneName);
        record.kind = 1;
        record.rayHit = rayHit;
        return record;
    }
    // The same, keeping the shot ray the hit came from.
    [[nodiscard]] static ShotHitRecord FromRayHit(const engine::RaycastHit& rayHit, std::optional<std::string> zoneName,
                                                  const engine::Ray& ray) {
        ShotHitRecord record = FromRayHit(rayHit, std::move(zoneName));
        record.shotRay = ray;
        return record;
    }

    [[nodiscard]] HitSurfaceSampler* get_Sampler() const { return sampler.get(); }
    // Empty when the name is missing.
    [[nodiscard]] const std::string& get_ZoneName() const {
        static const std::string none;
        return zoneName ? *zoneName : none;
    }
    [[nodiscard]] bool get_HasZoneName() const { return zoneName.has_value(); }
    [[nodiscard]] const std::optional<std::string>& get_ZoneNameValue() const { return zoneName; }
    void set_ZoneName(std::string value) { zoneName = std::move(value); }
    [[nodiscard]] int get_Kind() const { return kind; }
    [[nodiscard]] bool get_IsKind0() const { return kind == 0; }
    [[nodiscard]] bool get_IsKind1() const { return kind == 1; }
    [[nodiscard]] const MeshHit& get_MeshHit() const { return meshHit; }
    [[nodiscard]] const engine::RaycastHit& get_RayHit() const { return rayHit; }
    [[nodiscard]] bool get_FixedZone() const { return fixedZone; }
    void set_FixedZone(bool value) { fixedZone = value; }
    [[nodiscard]] const engine::Ray& get_ShotRay() const { return shotRay; }
    // The mesh hit's point and distance for kind 0, the ray hit's for any other kind.
    [[nodiscard]] engine::Vector3 get_Point() const { return kind == 0 ? meshHit.point : rayHit.get_point(); }
    [[nodiscard]] float get_Distance() const { return kind == 0 ? meshHit.distance : rayHit.get_distance(); }

private:
    engine::Ref<HitSurfaceSampler> sampler;
    std::optional<std::string> zoneName;
    int kind = 0;
    MeshHit meshHit;
    engine::RaycastHit rayHit;
    bool fixedZone = false;
    engine::Ray shotRay;
};

// True for a record whose zone name equals the one sought; a missing name
// equals only a missing name (not an empty one).
class SameZone {
public:
    explicit SameZone(std::optional<std::string> zone) : zone(std::move(zone)) {}
    [[nodiscard]] bool operator()(const ShotHitRecord& record) const { return record.get_ZoneNameValue() == zone; }

private:
    std::optional<std::string> zone;
};

}  // namespace game
