/*
 * Connects a collider to the single PhysicsWorld: enabling adds it, disabling or destroying
 * removes it, and bounds and raycasts are answered there. The entry pointer tells whether the
 * collider is in the world, and the destructor and MarkShapeChanged test it first.
 */
#include "engine/Collider.h"

#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/RaycastHit.h"
#include "engine/Rigidbody.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool Collider::registered = [] {
    TypeRegistry::Register<Collider, Behaviour>("engine.Collider").Field("isTrigger", &Collider::isTrigger);
    return true;
}();

Collider::~Collider() {
    // Covers a collider deleted while still entered; otherwise the world would keep a reference to
    // a dead object.
    if (entry != nullptr) detail::PhysicsWorld::Instance().Remove(*this);
}

Rigidbody* Collider::get_attachedRigidbody() const {
    return get_gameObject() != nullptr ? GetComponentInParent<Rigidbody>(true) : nullptr;
}

Bounds Collider::get_bounds() const {
    return detail::PhysicsWorld::Instance().BoundsOf(*this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3& direction = ray.get_direction();
    // The negated test also rejects a NaN distance, which "maxDistance < 0" would let through. A
    // zero direction gives no line to cast along.
    if (!(maxDistance >= 0.0f) || direction.get_sqrMagnitude() == 0.0f) return false;
    return detail::PhysicsWorld::Instance().CastCollider(*this, ray.get_origin(), direction, maxDistance,
                                                         Physics::get_queriesHitBackfaces(), hit);
}

void Collider::MarkShapeChanged() {
    // Outside the world there is no entry to mark, so fields may be set before enabling.
    if (entry != nullptr) detail::PhysicsWorld::Instance().MarkShapeChanged(*this);
}

void Collider::HandleEnable() {
    detail::PhysicsWorld::Instance().Add(*this);
}

void Collider::HandleDisable() {
    detail::PhysicsWorld::Instance().Remove(*this);
}

void Collider::HandleDestroy() {
    detail::PhysicsWorld::Instance().Remove(*this);
}

}  // namespace engine
