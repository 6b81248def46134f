/*
 * Steers a transform by accelerating it toward a goal on a rim around the rest point. Update moves
 * it each frame and calls PickGoal on an outward crossing; velocity carries over, so the path
 * bends instead of snapping.
 */
#include "presentation/CameraDrift.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace game {

using engine::Vector3;

CameraDrift::CameraDrift(engine::Transform* target, const Vector3& center) : target(target), center(center) {
    PickGoal();
}

void CameraDrift::PickGoal() {
    if (!target) return;
    const engine::Vector2 r = engine::Random::get_insideUnitCircle();
    const Vector3 offset = Vector3::Normalize(target->get_right() * r.x + target->get_up() * r.y) * kRadius;
    Vector3 candidate = center + offset;
    // Consecutive goals lie on opposite sides of the rest point.
    if (Vector3::Dot(goal - center, candidate - center) > 0.0f) candidate = center - offset;
    goal = candidate;
}

Vector3 CameraDrift::InPlaneOffset() const {
    return Vector3::ProjectOnPlane(target->get_position() - center, -target->get_forward());
}

void CameraDrift::Update() {
    if (!target) return;
    const float dt = engine::Time::get_deltaTime();
    const Vector3 before = InPlaneOffset();
    // The view-depth part of the offset is left out, so it does not affect the steering.
    const Vector3 toGoal = Vector3::Normalize(goal - (center + before));
    velocity += toGoal * kAcceleration * dt;
    if (velocity.get_magnitude() > kMaxSpeed) velocity = Vector3::Normalize(velocity) * kMaxSpeed;
    target->set_position(target->get_position() + velocity * dt);
    const Vector3 after = InPlaneOffset();
    // Testing both sides of the move picks one goal per outward crossing; drifting beyond the rim
    // or coming back in picks none.
    if (before.get_magnitude() < kRadius && after.get_magnitude() >= kRadius) PickGoal();
}

}  // namespace game
