/*
 * Casts one shot along a ray and lists what it meets, with the damage for each target.
 * RaycastTargets gathers candidates from the physics cast and from living actors close to the
 * origin, sorts them by distance and walks them from the nearest. An obstacle, a blocking hit
 * record or a switched-off shot-through option ends the walk. Actors take part in between: they
 * may handle or bend the ray, their hit receiver finds the zones struck, and they process the
 * result. Hit boxes can lie farther off than their colliders, so the list may need sorting and
 * cutting once more at the end.
 */
#include "weapons/ShotRaycaster.h"

#include <algorithm>

#include "actors/ActorHitReceiver.h"
#include "actors/ActorPart.h"
#include "actors/AnimalActor.h"
#include "core/DebugAssert.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace Weapon {

// Full damage up to falloffStart, then a straight drop to minimumFraction of it at falloffEnd, and
// nothing beyond. With a start of 10, an end of 30, a fraction of 0.25 and v of 100, a distance of
// 20 gives 25 + 0.5 * 75 = 62.5, 30 gives 25 and 31 gives 0. A falloffStart of 0 turns the falloff
// off.
float ShotSettings::GetDamageAt(float d, float v) const {
    if (falloffStart == 0.0f || d <= falloffStart) return v;
    const float floor = minimumFraction * v;
    // Without a range to divide by, damage falls to the minimum right after the start and does not
    // reach 0 at any distance.
    if (falloffEnd <= falloffStart) return floor;
    const float t = (d - falloffStart) / (falloffEnd - falloffStart);
    if (t > 1.0f) return 0.0f;
    const float c = std::clamp(t, 0.0f, 1.0f);
    return floor + (1.0f - c) * std::max(v - floor, 0.0f);
}

}  // namespace Weapon

namespace {

using Weapon::HitCandidate;
using Weapon::ShotTarget;

// The actor of a collider on an actor layer: the nearest on its object or an
// ancestor that is active in the hierarchy.
AnimalActor* ActorOf(const engine::Collider* collider) {
    for (engine::Transform* at = collider->get_transform(); at != nullptr; at = at->get_parent()) {
        engine::GameObject* object = at->get_gameObject();
        if (!object->get_activeInHierarchy()) continue;
        if (auto* actor = object->GetComponent<AnimalActor>()) return actor;
    }
    return nullptr;
}

bool HasActor(const std::vector<HitCandidate>& candidates, const AnimalActor* actor) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [actor](const HitCandidate& candidate) { return candidate.actor.get() == actor; });
}

}  // namespace

// Also builds the shot-through option during static initialisation, so it exists before the first
// shot.
const bool ShotRaycaster::registered = [] {
    engine::TypeRegistry::Register<ShotRaycaster, engine::MonoBehaviour>("ShotRaycaster");
    (void)get_ShotThrough();
    return true;
}();

DebugOptionBool& ShotRaycaster::get_ShotThrough() {
    // A function-local static is built on first request, which lets `registered` ask for it during
    // static initialisation.
    static DebugOptionBool option("Shots: pass through actors", true);
    return option;
}

void ShotRaycaster::AssignLinkedObject(engine::Object* value) {
    DebugAssert::Assert(linkedObject.get() == nullptr, "The shot raycaster is linked once");
    linkedObject = value;
}

// The results are cleared before any check, so a null or uncastable setting leaves them empty.
// Each target keeps the settings pointer, so the settings must outlive the results.
void ShotRaycaster::RaycastTargets(const Weapon::ShotSettings* settings, std::vector<ShotTarget>& results,
                                   const engine::Vector3& origin, const engine::Vector3& direction) {
    results.clear();
    if (settings == nullptr) return;
    if (settings->mode == Weapon::ShotSettings::kInvalidMode) {
        DebugAssert::Assert(false, "Shot settings of mode 4 cannot be cast");
        return;
    }
    const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(origin, direction, kReach, kMask);
    std::vector<HitCandidate> candidates;
    candidates.reserve(hits.size() + 4);
    for (const engine::RaycastHit& hit : hits) {
        HitCandidate candidate;
        candidate.distance = hit.get_distance();
        candidate.point = hit.get_point();
        candidate.hit = hit;
        engine::Collider* collider = hit.get_collider();
        if (collider == nullptr) continue;
        candidate.bodyPart = collider->get_gameObject()->GetComponent<ActorPart>();
        const int layer = hit.get_transform()->get_gameObject()->get_layer();
        // An actor is looked for only on these two layers. A hit elsewhere, or one with no active
        // actor above it, keeps a null actor and later ends the shot as an obstacle.
        if (layer == 18 || layer == 24) candidate.actor = ActorOf(collider);
        candidates.push_back(std::move(candidate));
    }
    for (const auto& entry : AnimalActor::get_Instances()) {
        AnimalActor* actor = entry.get();
        if (actor == nullptr || actor->get_IsDead()) continue;
        const engine::SphereCollider* trigger = actor->get_TriggerCollider();
        if (trigger == nullptr) continue;
        const engine::Vector3 centre = trigger->get_bounds().get_center();
        const float size = actor->get_ScaledBodySize();
        // The limit is on the squared distance: a body size of 2 allows 4.1, or about 2.02 from
        // the origin to the trigger's centre. An actor the cast already reported is not added
        // twice.
        if ((centre - origin).get_sqrMagnitude() > size * size + 0.1f || HasActor(candidates, actor)) continue;
        HitCandidate close;
        close.actor = actor;
        candidates.push_back(std::move(close));
    }
    if (candidates.empty()) return;
    // The walk below relies on this order. Being stable, the sort keeps physics hits ahead of the
    // added close actors at equal distance.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const HitCandidate& a, const HitCandidate& b) { return a.distance < b.distance; });

    const engine::Ray ray(origin, direction);
    bool reordered = false;
    for (const HitCandidate& candidate : candidates) {
        // The entry is made before the outcome is known, so an actor whose hit boxes are all
        // missed still leaves one, with its actor set to null.
        ShotTarget& target = results.emplace_back();
        target.settings = settings;
        target.ray = ray;
        target.candidate = candidate;
        target.damage = settings->GetDamageAt(candidate.distance, settings->damage);
        AnimalActor* actor = candidate.actor.get();
        if (actor == nullptr) {
            // Something solid ends the shot, and candidates behind it get no entry.
            target.hit = true;
            break;
        }
        target.actor = actor;
        // The actor may bend the ray (onto a prop marker's body part) and set its damage.
        engine::Vector3 actorOrigin = origin;
        engine::Vector3 actorDirection = ray.get_direction();
        // On true the entry stays as the actor left it, and the walk goes on even when shots may
        // not pass through actors. The changed origin and direction count only if the actor also
        // set markerSnap.
        if (actor->ProcessRayHit(target, actorOrigin, actorDirection)) continue;
        const engine::Ray actorRay = target.markerSnap ? engine::Ray(actorOrigin, actorDirection) : ray;
        bool blocked = false;
        const ActorHitReceiver* receiver = actor->get_HitReceiver();
        if (receiver == nullptr) {
            // Without a hit receiver there are no zones to test, so the actor can only be hit as a
            // whole, and only if it allows that.
            if (!actor->get_PlainHitAllowed()) {
                target.hit = false;
                target.actor = nullptr;
                continue;
            }
            // A close actor has no physics hit: the record starts at the ray's origin.
            if (candidate.hit) {
                target.hitRecords = {ShotHitRecord::FromRayHit(*candidate.hit, "0", ray)};
            } else {
                MeshHit atOrigin;
                atOrigin.point = origin;
                target.hitRecords = {ShotHitRecord::FromMeshHit(nullptr, atOrigin, ray, "0")};
            }
            target.hit = true;
            // A hit as a whole counts on the actor's markers as a hit box's does.
            actor->ProcessHitResult(target);
        } else {
            target.hitRecords = receiver->RaycastZones(actorRay);
            if (target.forcedHit && target.hitRecords.empty()) {
                target.damage = settings->GetDamageAt(7.0f, target.damage);
                target.hit = true;
            }
            if (target.hitRecords.empty()) {
                target.actor = nullptr;
                continue;
            }
            const ShotHitRecord& first = target.hitRecords.front();
            // This distance feeds the second falloff. With a start of 10, an end of 30, a fraction
            // of 0.25 and damage of 100, a collider and a hit box both at 20 give 62.5 and then
            // about 39.1.
            const float distance = first.get_Distance();
            // The falloff applies again, at the hit box's distance, to the damage
            // already reduced at the collider's distance.
            if (!target.fixedDamage) target.damage = settings->GetDamageAt(distance, target.damage);
            target.hit = true;
            target.candidate = candidate;
            // The distance is only ever moved outward. A moved entry may now belong behind later
            // ones, so the results need sorting again.
            if (distance > candidate.distance) {
                target.candidate.distance = distance;
                target.candidate.point = first.get_Point();
                reordered = true;
            }
            actor->ProcessHitResult(target);
            // One record without a zone name is enough to stop the shot at this actor, even when
            // shots may pass through. Whole-body hits skip this test, so only the option can stop
            // the shot at them.
            blocked = std::any_of(target.hitRecords.begin(), target.hitRecords.end(),
                                  [](const ShotHitRecord& record) { return record.get_ZoneName().empty(); });
        }
        if (blocked || !get_ShotThrough()) break;
    }
    // If no entry moved, the results are still in the order of the walk.
    if (!reordered) return;
    std::stable_sort(results.begin(), results.end(), [](const ShotTarget& a, const ShotTarget& b) {
        return a.candidate.distance < b.candidate.distance;
    });
    const auto obstacle = std::find_if(results.begin(), results.end(),
                                       [](const ShotTarget& target) { return target.hit && target.actor.get() == nullptr; });
    // An actor whose collider is at 8 but whose hit box is at 12 is walked before a wall at 10,
    // yet sorts behind it and is dropped here. The obstacle itself stays as the last entry.
    if (obstacle != results.end()) results.erase(obstacle + 1, results.end());
}

}  // namespace game
