#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "actors/ShotHitRecord.h"
#include "debug/DebugOptionBool.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class ActorPart;
class AnimalActor;

// The per-ray shot types live apart from the game data's weapon settings
// record (game::ShotSettings), whose name they share.
namespace Weapon {

// The damage numbers of one shot ray.
class ShotSettings {
public:
    static constexpr std::int32_t kInvalidMode = 4;

    std::int32_t mode = 1;
    float damage = 0.0f;
    float falloffStart = 0.0f;
    float falloffEnd = 0.0f;
    float projectileSpeed = 0.0f;
    float minimumFraction = 0.1f;

    // The damage `v` left at distance `d`: v up to the falloff start, falling
    // linearly to the floor (minimum fraction × v) at the falloff end, 0 beyond
    // it; the floor past the start when the end is not beyond the start.
    [[nodiscard]] float GetDamageAt(float d, float v) const;
    [[nodiscard]] float GetDamageAt(float d) const { return GetDamageAt(d, damage); }
};

// A physics hit or a close actor, before the hit boxes decide.
struct HitCandidate {
    engine::Ref<AnimalActor> actor;
    engine::Ref<ActorPart> bodyPart;
    float distance = 0.0f;
    engine::Vector3 point;
    std::optional<engine::RaycastHit> hit;
};

// One processed candidate: the raycaster's answer for it.
class ShotTarget {
public:
    const ShotSettings* settings = nullptr;
    bool hit = false;
    bool forcedHit = false;
    engine::Ray ray;
    HitCandidate candidate;
    float damage = 0.0f;
    engine::Ref<AnimalActor> actor;
    std::vector<ShotHitRecord> hitRecords;
    // Set by what marks a hit before it is evaluated (none of the raycaster's own):
    // the hit takes the actor's whole health, it is linked to a loot part, it
    // snapped to a prop marker, its damage is not scaled by the zone.
    bool killsOutright = false;
    // Cleared by an actor's prop spawner when the ray hits none of its markers:
    // the hit is not evaluated.
    bool valid = true;
    bool linked = false;
    bool markerSnap = false;
    bool fixedDamage = false;
};

}  // namespace Weapon

// Which targets a shot ray hits, nearest first, with the damage of each, and
// where the shot stops: one all-hits physics ray against the actors' hit
// colliders (layers 18, 24) and the obstacles (16, 20), plus the actors whose
// body contains the start; each actor's hit boxes decide its exact hit.
class ShotRaycaster : public engine::MonoBehaviour {
public:
    static constexpr float kReach = 1000.0f;
    static constexpr int kMask = (1 << 18) | (1 << 24) | (1 << 16) | (1 << 20);

    static void RaycastTargets(const Weapon::ShotSettings* settings, std::vector<Weapon::ShotTarget>& results,
                               const engine::Vector3& origin, const engine::Vector3& direction);
    // While on (the default) the shot passes on through every actor it hits.
    [[nodiscard]] static DebugOptionBool& get_ShotThrough();

    // An object the component may be linked with; the casts do not use it.
    [[nodiscard]] engine::Object* get_LinkedObject() const { return linkedObject.get(); }
    void set_LinkedObject(engine::Object* value) { linkedObject = value; }
    // Links once: a second link fails its assertion and is stored all the same.
    void AssignLinkedObject(engine::Object* value);

private:
    static const bool registered;
    engine::Ref<engine::Object> linkedObject;
};

}  // namespace game
