/*
 * Finds standing places, ground and edge pushes for animals in a pen. The base class holds the
 * occupant list and the free-spot search, and asks the box or circle for points, containment and
 * downward casts. Start must run before ground heights are asked for, because GetGroundHit samples
 * just the colliders gathered there. Placing an animal does not add it to the occupants; the
 * caller does that, and both the free test and the spread order depend on it.
 */
#include "actors/Pen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/AnimalActor.h"
#include "core/MathUtil.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Both the start height and the cast length, so the sphere's centre ends level with the pen's
// position.
constexpr float kCastHeight = 5.0f;
// Applied after each failed try: about 35 misses halve the clearance, so a crowded pen gets easier
// to fill.
constexpr float kFreeShrink = 0.98f;
// Lets neighbours stand a little closer than their sizes add up to: body size 1.0 and clearance
// 0.5 need 1.2 instead of 1.5.
constexpr float kFreeFactor = 0.8f;
// Successive occupants of a small box alternate about the centre along its long axis.
constexpr std::array<float, 9> kBoxSpreadFactors = {0.0f, 0.8f, -0.8f, 0.4f, -0.4f, 0.6f, -0.6f, 0.2f, -0.2f};
// Successive occupants of a small circle go round its rim.
constexpr std::array<float, 6> kCircleSpreadAngles = {0.0f, 180.0f, 90.0f, 270.0f, 45.0f, 225.0f};

PlanarVector Floor(const engine::Vector3& v) { return PlanarVector::FromVector3(v); }

}  // namespace

const bool Pen::registered = [] {
    engine::TypeRegistry::Register<Pen, engine::MonoBehaviour>("Pen").Field("setting", &Pen::setting);
    return true;
}();

const bool BoxPen::registered = [] {
    // Definitions in one source file initialise in order, so Pen is already registered when the
    // two shapes are.
    engine::TypeRegistry::Register<BoxPen, Pen>("BoxPen");
    return true;
}();

const bool CircularPen::registered = [] {
    engine::TypeRegistry::Register<CircularPen, Pen>("CircularPen").Field("radius", &CircularPen::radius);
    return true;
}();

// --- Pen ---------------------------------------------------------------------

void Pen::Start() {
    Register();
    // Start empties the list, so occupants have to be added after it has run.
    occupants.clear();
    occupants.reserve(3);
    groundColliders = FindGroundColliders(kGroundLayer);
}

void Pen::OnDestroy() { Unregister(); }

PlanarVector Pen::get_Position2D() const { return Floor(get_transform()->get_position()); }

AnimalActor* Pen::GetOccupant(int index) const {
    // Null means a bad index or an occupant that no longer exists, so a valid index still needs a
    // null test.
    return index >= 0 && index < get_OccupantCount() ? occupants[static_cast<std::size_t>(index)].get() : nullptr;
}

engine::Collider* Pen::GetAttachedComponent() const { return GetComponent<engine::Collider>(); }

PlanarVector Pen::GetRandomFreePoint(float clearance) {
    // Spread points are not tested with IsFree; they rely on the occupant count to differ from one
    // another.
    if (IsSmall()) return GetSpreadPoint(clearance);
    PlanarVector p;
    for (int attempt = 0; attempt < kFreeTries; ++attempt) {
        p = GetRandomPoint(clearance);
        if (IsFree(p, clearance)) return p;
        clearance *= kFreeShrink;
    }
    return p;
}

bool Pen::IsFree(const PlanarVector& p, float clearance) const {
    for (const engine::Ref<AnimalActor>& ref : occupants) {
        const AnimalActor* occupant = ref.get();
        if (occupant == nullptr) continue;
        const PlanarVector d = Floor(occupant->get_transform()->get_position()) - p;
        const float limit = (occupant->get_ScaledBodySize() + clearance) * kFreeFactor;
        if (d.get_SqrMagnitude() < limit * limit) return false;
    }
    return true;
}

GroundSample Pen::GetGroundHit(const PlanarVector& p) const { return GroundProbe::SampleColliders(p, groundColliders); }

std::vector<engine::Collider*> Pen::FindGroundColliders(int layer) const {
    // The double remainder brings any layer into 0 to 31, negative ones too: -1 becomes 31, and 16
    // stays 16.
    const int mask = 1 << (((layer % 32) + 32) % 32);
    std::vector<engine::Collider*> colliders;
    for (const engine::RaycastHit& hit : CastDown(mask)) colliders.push_back(hit.get_collider());
    return colliders;
}

float Pen::Ramp(float value, float low, float high) {
    if (value > high) return std::min((value - high) * (high - low) * 20.0f, 40.0f);
    const float t = MathUtil::RemapClamped(value, low, high, 0.0f, 1.0f);
    // Squaring makes the rise start gently: halfway between low and high gives 0.25 * 20 = 5.
    return t * t * 20.0f;
}

// --- BoxPen ------------------------------------------------------------------

bool BoxPen::Contains(const PlanarVector& p) const {
    // Local space divides by the scale, so the walls lie at 0.5 whatever the side length: on a
    // side of 8, a point 3 from the centre maps to 0.375 and is inside. A point exactly on a wall
    // is outside.
    const engine::Vector3 q = get_transform()->InverseTransformPoint(PlanarVector::ToVector3(p, 0.0f));
    return std::abs(q.x) < 0.5f && std::abs(q.z) < 0.5f;
}

bool BoxPen::IsSmall() const {
    const engine::Vector3 scale = get_transform()->get_localScale();
    // The longer side decides: 5 by 4 gives 2.5 and is small, 7 by 1 gives 3.5 and is not.
    return std::max(scale.x, scale.z) * 0.5f < kSmallSize;
}

// The clearance is unused here, so a point may lie right at a wall; GetRandomFreePoint applies it
// against other occupants.
PlanarVector BoxPen::GetRandomPoint(float) {
    const float x = engine::Random::Range(-0.5f, 0.5f);
    const float z = engine::Random::Range(-0.5f, 0.5f);
    return Floor(get_transform()->TransformPoint(engine::Vector3(x, 0.0f, z)));
}

PlanarVector BoxPen::GetSpreadPoint(float clearance) {
    // Drawn once and then kept, because a new sign for each occupant could put two of them on the
    // same spot.
    if (spreadSign == 0.0f) spreadSign = engine::Random::get_value() < 0.5f ? 1.0f : -1.0f;
    const float factor =
        kBoxSpreadFactors[static_cast<std::size_t>(get_OccupantCount()) % kBoxSpreadFactors.size()] * spreadSign;
    const engine::Transform* transform = get_transform();
    const engine::Vector3 scale = transform->get_localScale();
    const engine::Vector3 axis =
        (scale.z > scale.x ? transform->get_forward() * scale.z : transform->get_right() * scale.x) * 0.5f;
    PlanarVector dir = Floor(axis);
    const float length = dir.get_Magnitude();
    if (length > 0.0f) dir = dir / length;
    // With a long side of 4 and clearance 0.5 the reach is 1.5, so the second occupant stands 1.2
    // from the centre. A clearance beyond the half length gives the centre itself.
    const float reach = std::max(length - clearance, 0.0f);
    return get_Position2D() + dir * reach * factor;
}

std::vector<engine::RaycastHit> BoxPen::CastDown(int layerMask) const {
    const engine::Vector3 at = get_transform()->get_position();
    const engine::Vector3 scale = get_transform()->get_localScale();
    // The full diagonal, twice what the corners need: a 3 by 4 pen casts with radius 5, so ground
    // outside the walls can be found too.
    const float radius = std::sqrt(scale.x * scale.x + scale.z * scale.z);
    return engine::Physics::SphereCastAll(at + engine::Vector3(0.0f, kCastHeight, 0.0f), radius, engine::Vector3::down,
                                          kCastHeight, layerMask);
}

float BoxPen::get_Size() const {
    const engine::Vector3 scale = get_transform()->get_localScale();
    return std::min(scale.x, scale.z);
}

PlanarVector BoxPen::GetEdgePush(const PlanarVector& p, float range) const {
    const engine::Transform* transform = get_transform();
    const engine::Vector3 scale = transform->get_localScale();
    const engine::Vector3 local = transform->InverseTransformPoint(PlanarVector::ToVector3(p, 0.0f));
    // Back to world units, since range is a world distance while local coordinates run from -0.5
    // to 0.5.
    const float qx = local.x * scale.x;
    const float qz = local.z * scale.z;
    PlanarVector push = PlanarVector::Zero;
    const auto axisPush = [&](float q, float side, const engine::Vector3& inward) {
        const float half = side * 0.5f;
        if (std::abs(q) <= std::max(half - range, 0.0f)) return;
        // On a side of 10 with range 2, a point 4 from the centre gets 0.5, and one at 5 or beyond
        // gets 1. Near a corner both axes add up, to a length of about 1.41 at most.
        const float w = 1.0f - std::clamp((half - std::abs(q)) / range, 0.0f, 1.0f);
        push = push + Floor(transform->TransformDirection(inward)) * w;
    };
    axisPush(qx, scale.x, qx > 0.0f ? engine::Vector3::left : engine::Vector3::right);
    axisPush(qz, scale.z, qz > 0.0f ? engine::Vector3::back : engine::Vector3::forward);
    return push;
}

// --- CircularPen -------------------------------------------------------------

bool CircularPen::Contains(const PlanarVector& p) const {
    return (p - get_Position2D()).get_SqrMagnitude() < radius * radius;
}

bool CircularPen::IsSmall() const { return radius < kSmallSize; }

PlanarVector CircularPen::GetRandomPoint(float clearance) {
    const engine::Vector2 inside = engine::Random::get_insideUnitCircle();
    // A clearance at or above the radius leaves the centre as the one possible point.
    return get_Position2D() + PlanarVector(inside.x, inside.y) * std::max(radius - clearance, 0.0f);
}

PlanarVector CircularPen::GetSpreadPoint(float clearance) {
    if (spreadStartAngle == std::numeric_limits<float>::max())
        spreadStartAngle = static_cast<float>(engine::Random::Range(0, 360));
    // With a start angle of 30 the second occupant stands at 210, opposite the first; the seventh
    // is back at 30.
    const float angle =
        spreadStartAngle +
        kCircleSpreadAngles[static_cast<std::size_t>(get_OccupantCount()) % kCircleSpreadAngles.size()];
    return get_Position2D() + MathUtil::DegreesToVector(angle) * (radius - clearance);
}

std::vector<engine::RaycastHit> CircularPen::CastDown(int layerMask) const {
    const engine::Vector3 at = get_transform()->get_position();
    return engine::Physics::SphereCastAll(at + engine::Vector3(0.0f, kCastHeight, 0.0f), radius, engine::Vector3::down,
                                          kCastHeight, layerMask);
}

PlanarVector CircularPen::GetEdgePush(const PlanarVector& p, float range) const {
    const PlanarVector v = get_Position2D() - p;
    const float inner = std::max(radius - range, 0.0f);
    // This also catches a point exactly at the centre, which would otherwise divide by zero below.
    if (v.get_SqrMagnitude() <= inner * inner) return PlanarVector::Zero;
    const float d = v.get_Magnitude();
    const float w = 1.0f - std::clamp((radius - d) / range, 0.0f, 1.0f);
    return v / d * w;
}

}  // namespace game
