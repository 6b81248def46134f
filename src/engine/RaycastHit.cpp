/*
 * Looks up a hit's body and transform through its collider on each call, so both read null once
 * that collider has been destroyed.
 */
#include "engine/RaycastHit.h"

#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace engine {

Rigidbody* RaycastHit::get_rigidbody() const {
    const Collider* hitCollider = collider.get();
    return hitCollider != nullptr ? hitCollider->get_attachedRigidbody() : nullptr;
}

Transform* RaycastHit::get_transform() const {
    if (const Rigidbody* body = get_rigidbody()) return body->get_transform();
    const Collider* hitCollider = collider.get();
    return hitCollider != nullptr ? hitCollider->get_transform() : nullptr;
}

}  // namespace engine
