#pragma once

#include "engine/Behaviour.h"
#include "engine/Bounds.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace detail {
struct ColliderEntry;
class PhysicsWorld;
}  // namespace detail

// The shape a game object presents to physics queries, placed by its
// transform's world pose and lossy scale. Only enabled colliders of active
// game objects are in the world; the world follows their transforms (and
// field changes) lazily, before the next query.
// Registered fields: enabled, isTrigger.
class Collider : public Behaviour {
public:
    ~Collider() override;

    // flags
    [[nodiscard]] bool get_isTrigger() const { return isTrigger; }
    void set_isTrigger(bool value) { isTrigger = value; }

    // The nearest Rigidbody on this game object or an ancestor, or null.
    [[nodiscard]] Rigidbody* get_attachedRigidbody() const;

    // queries
    // The world-space box around the shape; a zero box while not in the world.
    [[nodiscard]] Bounds get_bounds() const;
    // Against this collider alone, whatever its layer or trigger flag; false while
    // it is not in the world. A ray that starts inside the shape does not hit it.
    [[nodiscard]] bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnAfterDeserialize() override { MarkShapeChanged(); }

protected:
    Collider() = default;

    // Subclasses call this when a field that shapes the collider changes.
    void MarkShapeChanged();

    void HandleEnable() override;
    void HandleDisable() override;
    void HandleDestroy() override;

private:
    friend class detail::PhysicsWorld;
    static const bool registered;

    bool isTrigger = false;
    detail::ColliderEntry* entry = nullptr;  // owned by the world while in it
};

}  // namespace engine
