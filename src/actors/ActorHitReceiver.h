#pragma once

#include <optional>
#include <vector>

#include "actors/ActorPart.h"
#include "actors/ShotHitRecord.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ray.h"
#include "engine/Ref.h"
#include "weapons/HitSurfaceSampler.h"

namespace game {

// Which body zones of an actor a shot's ray crosses: the actor's hit-tested
// meshes (zone from the mesh's zone texture at the hit) and, for a weapon that
// collects parts, its parts (each with a fixed zone).
class ActorHitReceiver : public engine::MonoBehaviour {
public:
    // A mesh whose object name holds this text reports every zone it is crossed in.
    static constexpr const char* kAllHitsMarker = "_zones";
    // A single-hit mesh gives no record in this zone.
    static constexpr const char* kExcludedZone = "None";

    // The hit records, mesh records first (sampler order, then hit order), then
    // part records (part order); empty when no zone was crossed.
    [[nodiscard]] std::vector<ShotHitRecord> RaycastZones(const engine::Ray& ray) const;

    void set_Samplers(std::vector<HitSurfaceSampler*> value);
    [[nodiscard]] const std::vector<engine::Ref<HitSurfaceSampler>>& get_Samplers() const { return samplers; }
    // The actor's part list; unset until the actor builds one.
    std::optional<std::vector<engine::Ref<ActorPart>>> parts;

private:
    static const bool registered;
    std::vector<engine::Ref<HitSurfaceSampler>> samplers;
};

}  // namespace game
