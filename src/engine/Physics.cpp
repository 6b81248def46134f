/*
 * Turns the public ray, segment, sphere-cast and overlap calls into queries on the shared
 * PhysicsWorld, and keeps the global physics settings. Casts go through Cast, which checks and
 * normalizes the input before the world sees it; the yes/no forms add Nearest, which keeps one
 * hit. A ray is a sphere cast of radius 0, so both share one path. The trigger and backface flags
 * are read afresh for each query, so a changed setting applies from the next query on.
 */
#include "engine/Physics.h"

#include <cmath>

#include "engine/PhysicsWorld.h"

namespace engine {

namespace {

// PhysicsDynamics reads this on each step it simulates, so a new value acts from the next step.
// The 2D simulation uses its own constant.
Vector3 gravity(0.0f, -9.81f, 0.0f);
float maxAngularVelocity = 7.0f;
bool queriesHitTriggers = true;
bool queriesHitBackfaces = false;

detail::QueryFilter Filter(int layerMask) {
    return {layerMask, queriesHitTriggers, queriesHitBackfaces};
}

// A usable query: a direction to normalize and a distance that is not negative (or NaN).
bool Prepare(const Vector3& direction, float maxDistance, Vector3& unit) {
    // Written as a negated >= because any comparison with NaN is false: NaN is refused along with
    // negatives, while 0 and infinity pass.
    if (!(maxDistance >= 0.0f)) return false;
    unit = direction.get_normalized();
    // A direction that normalizes to the zero vector is refused here, so the world is not asked to
    // cast without a direction.
    return unit.get_sqrMagnitude() > 0.0f;
}

std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                             int layerMask, bool all) {
    Vector3 unit;
    // Refused input gives an empty list, the same answer as a miss. The radius test is negated for
    // the same NaN reason.
    if (!Prepare(direction, maxDistance, unit) || !(radius >= 0.0f)) return {};
    return detail::PhysicsWorld::Instance().Cast(origin, unit, radius, maxDistance, Filter(layerMask), all);
}

bool Nearest(const Vector3& origin, const Vector3& direction, float radius, float maxDistance, int layerMask,
             RaycastHit* hitInfo) {
    // Only the front hit is reported below, so this relies on the world putting the nearest one
    // first when all is false.
    std::vector<RaycastHit> hits = Cast(origin, direction, radius, maxDistance, layerMask, false);
    if (hits.empty()) return false;
    // On a miss hitInfo keeps whatever the caller had in it. Overloads without a result parameter
    // pass null.
    if (hitInfo != nullptr) *hitInfo = hits.front();
    return true;
}

}  // namespace

// --- settings ------------------------------------------------------------------

const Vector3& Physics::get_gravity() {
    return gravity;
}

float Physics::get_maxAngularVelocity() {
    return maxAngularVelocity;
}

void Physics::set_maxAngularVelocity(float value) {
    maxAngularVelocity = value < 0.0f ? 0.0f : value;
}

void Physics::set_gravity(const Vector3& value) {
    gravity = value;
}

void Physics::set_queriesHitTriggers(bool value) {
    queriesHitTriggers = value;
}

bool Physics::get_queriesHitBackfaces() {
    return queriesHitBackfaces;
}

void Physics::set_queriesHitBackfaces(bool value) {
    queriesHitBackfaces = value;
}

// --- rays ----------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    return Nearest(origin, direction, 0.0f, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask) {
    return Nearest(origin, direction, 0.0f, maxDistance, layerMask, &hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return Nearest(ray.get_origin(), ray.get_direction(), 0.0f, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask) {
    return Nearest(ray.get_origin(), ray.get_direction(), 0.0f, maxDistance, layerMask, &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return Cast(ray.get_origin(), ray.get_direction(), 0.0f, maxDistance, layerMask, true);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    return Cast(origin, direction, 0.0f, maxDistance, layerMask, true);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
    // The raw difference is enough, since Cast normalizes it; the length travels separately as the
    // maximum distance. From (0, 0, 0) to (0, 0, 4) the cast runs along (0, 0, 1) for 4 units.
    // Equal ends give a zero direction and so no hit.
    return Nearest(start, end - start, 0.0f, Vector3::Distance(start, end), layerMask, nullptr);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask) {
    return Nearest(start, end - start, 0.0f, Vector3::Distance(start, end), layerMask, &hitInfo);
}

// --- sphere casts --------------------------------------------------------------

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask) {
    return Nearest(origin, direction, radius, maxDistance, layerMask, &hitInfo);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask) {
    return Nearest(ray.get_origin(), ray.get_direction(), radius, maxDistance, layerMask, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask) {
    return Nearest(ray.get_origin(), ray.get_direction(), radius, maxDistance, layerMask, &hitInfo);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask) {
    return Cast(ray.get_origin(), ray.get_direction(), radius, maxDistance, layerMask, true);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask) {
    return Cast(origin, direction, radius, maxDistance, layerMask, true);
}

// --- overlaps ------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask) {
    if (!(radius >= 0.0f)) return {};
    return detail::PhysicsWorld::Instance().OverlapSphere(position, radius, Filter(layerMask));
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask) {
    // Collects the full overlap list just to test it for emptiness, so a refused radius answers
    // false.
    return !OverlapSphere(position, radius, layerMask).empty();
}

}  // namespace engine
