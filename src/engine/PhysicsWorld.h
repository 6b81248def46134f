#pragma once

#include <memory>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Vector3.h"

namespace engine {

class Collider;
struct RaycastHit;
}  // namespace engine

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

namespace detail {

// Which colliders a query sees.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    bool hitBackfaces = false;
};

// The collision world behind Physics and the colliders: Bullet's broadphase for
// finding candidates, exact tests for the hits. Colliders join while enabled and
// active; each query first brings the world in line with the colliders whose
// transform or shape changed since the last one. Engine-internal; main thread only.
class PhysicsWorld {
public:
    [[nodiscard]] static PhysicsWorld& Instance();
    ~PhysicsWorld();

    // membership (the collider hooks)
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkShapeChanged(Collider& collider);
    // Makes Bullet's world anew once nothing is in it: its broadphase keeps a
    // history of its own (proxy ids, tree shape, incremental passes) that would
    // otherwise order the next run's contacts, and so its simulation, by the runs
    // before. A world still holding objects is left alone (false).
    bool ResetIfEmpty();

    // The simulation (PhysicsDynamics) shares the world: rigid bodies are its
    // collision objects tagged BodyTag (queries skip them); colliders are static.
    static constexpr int BodyTag = 0x5b0d1e5;
    [[nodiscard]] btDiscreteDynamicsWorld& get_dynamicsWorld();
    // Brings every collider in line with its transform and fields.
    void SyncAll();
    // The collider of a collision object; null for a rigid body.
    [[nodiscard]] static Collider* ColliderOf(const btCollisionObject& object);

    // world queries: `radius` 0 casts a ray; `all` collects every hit (else only
    // the nearest, returned alone). `direction` is unit length.
    [[nodiscard]] std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float radius,
                                               float maxDistance, const QueryFilter& filter, bool all);
    [[nodiscard]] std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter);
    // Bullet's own all-hits ray test on this world, without layers or exact
    // shapes of our own: the number of objects it reports (a benchmark baseline).
    [[nodiscard]] int BareRayTestAll(const Vector3& origin, const Vector3& direction, float maxDistance);

    // one collider (false / defaults while it is not in the world)
    [[nodiscard]] bool CastCollider(const Collider& collider, const Vector3& origin, const Vector3& direction,
                                    float maxDistance, bool hitBackfaces, RaycastHit& hit);
    [[nodiscard]] Bounds BoundsOf(const Collider& collider);

private:
    PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace detail
}  // namespace engine
