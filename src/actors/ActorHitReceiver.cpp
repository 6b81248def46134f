/*
 * Turns one shot ray into a list of zone hits and holds the ray test for single parts.
 * RaycastZones asks the sampled meshes first and then, if the current weapon qualifies, the parts.
 * Nothing is stored between calls, so each shot sees the current samplers, parts and weapon.
 */
#include "actors/ActorHitReceiver.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "actors/ActorPart.h"
#include "app/AppRoot.h"
#include "core/SkinnedMeshRaycaster.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/WeaponDefinition.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"

namespace game {

const bool ActorHitReceiver::registered = [] {
    engine::TypeRegistry::Register<ActorHitReceiver, engine::MonoBehaviour>("ActorHitReceiver");
    return true;
}();

const bool ActorPart::registered = [] {
    engine::TypeRegistry::Register<ActorPart, engine::MonoBehaviour>("ActorPart");
    return true;
}();

bool ActorPart::Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance) const {
    const auto* collider = GetComponent<engine::Collider>();
    if (collider == nullptr) return false;
    // Cheap reject: the ray's nearest approach to the collider's position.
    const engine::Vector3 direction = ray.get_direction().get_normalized();
    const engine::Vector3 toPart = collider->get_transform()->get_position() - ray.get_origin();
    // Clamped at zero so that a part behind the ray is measured from the ray's origin. With toPart
    // (3, 0, 4) and direction (0, 0, 1), along is 4 and the remainder (3, 0, 0) has the squared
    // length 9, which is compared with the squared reach to spare a square root.
    const float along = std::max(engine::Vector3::Dot(toPart, direction), 0.0f);
    if ((toPart - direction * along).get_sqrMagnitude() > kReachSquared) return false;
    return collider->Raycast(ray, hit, maxDistance);
}

namespace {

// The player's current weapon may collect parts.
bool WeaponCollectsParts() {
    // Every link from the application root to the weapon definition may be missing, and any gap
    // counts as a weapon that collects nothing.
    if (!AppRoot::get_Exists()) return false;
    const PlayerShooter* shooter = AppRoot::get_Instance()->get_Shooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    return definition != nullptr && definition->get_PartLevel() >= 1;
}

// A looked-up zone name names the record only when it is not empty.
std::optional<std::string> NamedOrMissing(std::string name) {
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace

void ActorHitReceiver::set_Samplers(std::vector<HitSurfaceSampler*> value) {
    // Replaces the whole list, wrapping each raw pointer in a reference that is tested again at
    // every shot.
    samplers.assign(value.begin(), value.end());
}

std::vector<ShotHitRecord> ActorHitReceiver::RaycastZones(const engine::Ray& shotRay) const {
    std::vector<ShotHitRecord> result;
    const engine::Ray ray(shotRay.get_origin(), shotRay.get_direction().get_normalized());
    for (const auto& entry : samplers) {
        HitSurfaceSampler* sampler = entry.get();
        if (sampler == nullptr || !sampler->get_gameObject()->get_activeInHierarchy()) continue;
        auto* caster = sampler->GetComponent<SkinnedMeshRaycaster>();
        if (caster == nullptr) continue;
        if (sampler->get_gameObject()->get_name().find(kAllHitsMarker) != std::string::npos) {
            std::vector<MeshHit> hits;
            caster->Raycast(ray, &hits, false);
            // Each named zone is kept once. The search covers the whole result, so a zone already
            // recorded by an earlier sampler is dropped here too.
            for (const MeshHit& hit : hits) {
                std::string name = sampler->GetSurfaceName(hit.uv.x, hit.uv.y);
                // An unnamed hit is sought by its empty name, which no unnamed record carries: each is kept.
                if (std::any_of(result.begin(), result.end(), SameZone(name))) continue;
                result.push_back(ShotHitRecord::FromMeshHit(sampler, hit, ray, NamedOrMissing(std::move(name))));
            }
        } else {
            // Only the nearest hit counts, and earlier records are not searched, so two single-hit
            // meshes can both report the same zone.
            MeshHit hit;
            if (!caster->RaycastNearest(ray, hit)) continue;
            std::string name = sampler->GetSurfaceName(hit.uv.x, hit.uv.y);
            // Only the exact excluded name is dropped; an empty name passes and becomes a record
            // without a zone name.
            if (name == kExcludedZone) continue;
            result.push_back(ShotHitRecord::FromMeshHit(sampler, hit, ray, NamedOrMissing(std::move(name))));
        }
    }
    // The list is tested first, so the weapon is looked up only for an actor that has built its
    // parts.
    if (parts && WeaponCollectsParts()) {
        for (const auto& entry : *parts) {
            const ActorPart* part = entry.get();
            if (part == nullptr) continue;
            engine::RaycastHit hit;
            // The largest float leaves the distance unlimited.
            if (!part->Raycast(ray, hit, std::numeric_limits<float>::max())) continue;
            result.push_back(ShotHitRecord::FromRayHit(hit, HitZoneNames::NameOf(static_cast<int>(part->get_Zone()))));
        }
    }
    return result;
}

}  // namespace game
