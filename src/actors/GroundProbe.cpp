/*
 * Finds the ground under a point, either with one ray against the ground layer or by casting at a
 * given list of colliders in turn, and works out the planar outline of a box. A planar point holds
 * world x in x and world z in y, so its y is never a height. No state is kept between calls.
 */
#include "actors/GroundProbe.h"

#include <limits>

#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Transform.h"

namespace game {

namespace {

// The squared planar distance below which two footprint directions count as one.
constexpr float kDegenerate = 0.01f;

PlanarVector Planar(const engine::Vector3& v) {
    return PlanarVector(v.x, v.z);
}

float SqrDistance(const PlanarVector& a, const PlanarVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

GroundSample GroundProbe::SampleGround(const engine::Vector3& position, float height) {
    engine::RaycastHit hit;
    const engine::Vector3 origin(position.x, position.y + height * 0.5f, position.z);
    // The ray spans height / 2 above and below the position: at y 10 with height 4 it runs from 12
    // down to 8.
    if (!engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, height, 1 << GroundLayer)) return {};
    return {hit.get_collider(), hit.get_point(), hit.get_normal()};
}

bool GroundProbe::RaycastColliderDown(const engine::Collider* collider, const PlanarVector& point,
                                      engine::RaycastHit& hit) {
    if (collider == nullptr || !collider->IsAlive()) return false;
    const engine::Bounds bounds = collider->get_bounds();
    const engine::Ray ray(engine::Vector3(point.x, bounds.get_max().y, point.y), engine::Vector3(0, -1, 0));
    // The extra 0.01 keeps a surface lying exactly at the bottom of the bounds within reach
    // despite rounding.
    return collider->Raycast(ray, hit, bounds.get_size().y + 0.01f);
}

GroundSample GroundProbe::SampleColliders(const PlanarVector& point, const std::vector<engine::Collider*>& colliders) {
    GroundSample sample{nullptr, engine::Vector3(point.x, 0.0f, point.y), engine::Vector3(0, 1, 0)};
    // Starting from the most negative float lets ground below y 0 win as well.
    float best = -std::numeric_limits<float>::max();
    for (engine::Collider* collider : colliders) {
        engine::RaycastHit hit;
        if (!RaycastColliderDown(collider, point, hit) || !(hit.get_point().y > best)) continue;
        sample = {hit.get_collider(), hit.get_point(), hit.get_normal()};
        best = hit.get_point().y;
    }
    return sample;
}

std::array<PlanarVector, 4> GroundProbe::BoxFootprint(const engine::BoxCollider& box, PlanarVector& center) {
    const engine::Transform& transform = *box.get_transform();
    center = Planar(transform.TransformPoint(box.get_center()));
    const engine::Matrix4x4& matrix = transform.get_localToWorldMatrix();  // directions only: no translation
    const engine::Vector3 h = box.get_size() * 0.5f;
    const PlanarVector a = Planar(matrix.MultiplyVector(engine::Vector3(h.x, h.y, h.z)));
    PlanarVector b = Planar(matrix.MultiplyVector(engine::Vector3(-h.x, h.y, h.z)));
    // When the box's x axis stands upright, flipping x does not move the corner in plan, so y is
    // flipped instead, then z. The limit is squared: 0.01 means 0.1 units apart. An unrotated box
    // with half size (1, 1, 2) passes at once with a = (1, 2) and b = (-1, 2), and the negated
    // pair completes the outline in order round the center.
    if (SqrDistance(a, b) < kDegenerate) b = Planar(matrix.MultiplyVector(engine::Vector3(h.x, -h.y, h.z)));
    if (SqrDistance(a, b) < kDegenerate) b = Planar(matrix.MultiplyVector(engine::Vector3(h.x, h.y, -h.z)));
    return {PlanarVector(center.x + a.x, center.y + a.y), PlanarVector(center.x + b.x, center.y + b.y),
            PlanarVector(center.x - a.x, center.y - a.y), PlanarVector(center.x - b.x, center.y - b.y)};
}

void GroundProbe::SetGameObjectActive(const engine::Component* component, bool value) {
    // The pointer may outlast its engine object, hence the IsAlive test after the null test.
    if (component == nullptr || !component->IsAlive()) return;
    component->get_gameObject()->SetActive(value);
}

}  // namespace game
