#pragma once

#include <vector>

#include "engine/Collider.h"
#include "engine/LayerMask.h"
#include "engine/Mathf.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Vector3.h"

namespace engine {

// Queries against every enabled collider of an active game object whose layer
// is in the mask. A query skips colliders that its shape already overlaps where
// it starts (a ray starting inside a collider does not hit it). A zero direction
// or a negative distance finds nothing. Hits of the "All" queries come in no
// particular order, each collider at most once.
class Physics {
public:
    // layer masks
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // settings
    [[nodiscard]] static const Vector3& get_gravity();
    static void set_gravity(const Vector3& value);  // default (0, -9.81, 0)
    // The angular-speed limit that new rigid bodies start with, radians per second (default 7).
    [[nodiscard]] static float get_maxAngularVelocity();
    static void set_maxAngularVelocity(float value);  // negative values become 0
    static void set_queriesHitTriggers(bool value);
    // Whether rays hit the back faces of mesh colliders (default false).
    [[nodiscard]] static bool get_queriesHitBackfaces();
    static void set_queriesHitBackfaces(bool value);

    // rays: the nearest hit
    [[nodiscard]] static bool Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    [[nodiscard]] static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                      int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // rays: every hit
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                                            int layerMask = DefaultRaycastLayers);
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                                            float maxDistance = Mathf::Infinity,
                                                            int layerMask = DefaultRaycastLayers);
    // From start to end: the nearest hit on the segment.
    [[nodiscard]] static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                         int layerMask = DefaultRaycastLayers);

    // sphere casts: a sphere of `radius` swept along the ray; the hit's point and
    // normal are on the collider's surface, its distance how far the sphere moved
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    [[nodiscard]] static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                         int layerMask = DefaultRaycastLayers);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers);
    [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius,
                                                               float maxDistance = Mathf::Infinity,
                                                               int layerMask = DefaultRaycastLayers);
    [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius,
                                                               const Vector3& direction,
                                                               float maxDistance = Mathf::Infinity,
                                                               int layerMask = DefaultRaycastLayers);

    // overlaps: every collider that the sphere touches or contains
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                              int layerMask = AllLayers);
    [[nodiscard]] static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
