/*
 * Simulates 2D bodies, circles and springs with Box2D. Components register in three lists of plain
 * pointers; Step then builds a temporary world from the live ones, advances it once and copies the
 * dynamic bodies' results back to their transforms and Rigidbody2D fields. The build order
 * matters: bodies first, then the circles that attach to them, then the masses, and last the
 * joints, whose stiffness is computed from those masses. Lengths are divided by kUnitsPerMetre on
 * the way in and multiplied by it on the way out.
 */
#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpringJoint2D.h"
#include "engine/Transform.h"

namespace engine::detail {

namespace {

// Box2D is tuned for bodies of about a metre moving at most two metres a step;
// the UI plane measures in points, so the simulation runs at a fiftieth.
constexpr float kUnitsPerMetre = 50.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The lists do not own the components, so each one must be removed before its memory goes away, or
// the next Step follows a dangling pointer.
struct State {
    std::vector<Rigidbody2D*> bodies;
    std::vector<CircleCollider2D*> colliders;
    std::vector<SpringJoint2D*> joints;
};

// Made on first use, so a component can register no matter in which order the program's static
// objects are initialized.
State& TheState() {
    static State state;
    return state;
}

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Does nothing when the item is not in the list, so a component may be removed twice.
template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

bool Live(const Component& component) {
    const GameObject* object = component.get_gameObject();
    return object != nullptr && object->get_activeInHierarchy();
}

// Drops z, which Box2D does not have. The point (100, 25) becomes (2, 0.5) metres.
b2Vec2 ToWorld(const Vector3& point) {
    return b2Vec2(point.x / kUnitsPerMetre, point.y / kUnitsPerMetre);
}

float AngleAboutZ(const Transform& transform) {
    return transform.get_eulerAngles().z * Mathf::Deg2Rad;
}

// A circle cannot become an ellipse, so the larger of the x and y scales counts, without its sign.
// Radius 10 at scale (-2, 1) gives 20 points.
float ScaledRadius(const CircleCollider2D& collider) {
    const Vector3 scale = collider.get_transform()->get_lossyScale();
    return collider.get_radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace

void Physics2D::Add(Rigidbody2D& body) {
    AddOnce(TheState().bodies, body);
}
void Physics2D::Remove(Rigidbody2D& body) {
    RemoveItem(TheState().bodies, body);
}
void Physics2D::Add(CircleCollider2D& collider) {
    AddOnce(TheState().colliders, collider);
}
void Physics2D::Remove(CircleCollider2D& collider) {
    RemoveItem(TheState().colliders, collider);
}
void Physics2D::Add(SpringJoint2D& joint) {
    AddOnce(TheState().joints, joint);
}
void Physics2D::Remove(SpringJoint2D& joint) {
    RemoveItem(TheState().joints, joint);
}

// The world is made afresh from the components each step: the components hold
// every value that carries over (place, angle, velocities), so nothing in it
// can go stale when objects are moved, switched off or destroyed in between.
void Physics2D::Step(float deltaTime) {
    State& state = TheState();
    // The negated test also turns away a NaN time step.
    if (state.bodies.empty() || !(deltaTime > 0.0f)) return;
    // Gravity is in metres here; in the plane's points it amounts to 9.81 * 50 = 490.5 per second
    // squared.
    b2World world(b2Vec2(0.0f, -9.81f));
    // Only live bodies get an entry. Circles and joints look their body up here, so absence means
    // that it takes no part in this step.
    std::unordered_map<const Rigidbody2D*, b2Body*> made;
    for (Rigidbody2D* body : state.bodies) {
        if (!Live(*body)) continue;
        const Transform* transform = body->get_transform();
        b2BodyDef definition;
        definition.type = body->get_isKinematic() ? b2_kinematicBody : b2_dynamicBody;
        definition.position = ToWorld(transform->get_position());
        definition.angle = AngleAboutZ(*transform);
        definition.linearVelocity =
            b2Vec2(body->get_velocity().x / kUnitsPerMetre, body->get_velocity().y / kUnitsPerMetre);
        definition.angularVelocity = body->get_angularVelocity() * Mathf::Deg2Rad;
        definition.linearDamping = body->get_drag();
        definition.angularDamping = body->get_angularDrag();
        definition.gravityScale = body->get_gravityScale();
        definition.fixedRotation = body->get_fixedAngle();
        made[body] = world.CreateBody(&definition);
    }
    for (CircleCollider2D* collider : state.colliders) {
        if (!Live(*collider) || !collider->get_enabled()) continue;
        auto* body = collider->get_gameObject()->GetComponent<Rigidbody2D>();
        // The body is looked for on the collider's own object. Without a simulated one the circle
        // gets a body of its own, which is static because that is b2BodyDef's default type.
        const auto found = made.find(body);
        b2Body* target = found != made.end() ? found->second : nullptr;
        if (target == nullptr) {
            b2BodyDef still;
            still.position = ToWorld(collider->get_transform()->get_position());
            still.angle = AngleAboutZ(*collider->get_transform());
            target = world.CreateBody(&still);
        }
        b2CircleShape circle;
        circle.m_p = b2Vec2(collider->get_center().x / kUnitsPerMetre, collider->get_center().y / kUnitsPerMetre);
        // The lower bound keeps a zero radius or scale from producing a degenerate circle.
        circle.m_radius = std::max(ScaledRadius(*collider) / kUnitsPerMetre, b2_linearSlop);
        b2FixtureDef fixture;
        fixture.shape = &circle;
        // This density only gives a provisional mass; the loop below replaces it with the
        // component's.
        fixture.density = 1.0f;
        fixture.isSensor = collider->get_isTrigger();
        target->CreateFixture(&fixture);
    }
    // Runs after all fixtures are attached, because creating a fixture with density makes Box2D
    // recompute the body's mass and would undo this.
    for (const auto& [component, body] : made) {
        if (body->GetType() != b2_dynamicBody) continue;
        b2MassData mass;
        body->GetMassData(&mass);
        // Mass and rotational inertia grow by the same factor, which preserves the circles' mass
        // distribution: a computed mass of 2 and a wanted mass of 6 triple the inertia. Where
        // Box2D reports no mass, a hundredth of the component's mass serves as the inertia.
        const float scale = mass.mass > 0.0f ? component->get_mass() / mass.mass : 0.0f;
        mass.I = scale > 0.0f ? mass.I * scale : component->get_mass() * 0.01f;
        mass.mass = component->get_mass();
        body->SetMassData(&mass);
    }
    b2BodyDef groundDefinition;
    // A static body at the origin, so for a joint without a connected body the connected anchor is
    // a point in the plane itself.
    b2Body* ground = world.CreateBody(&groundDefinition);
    for (SpringJoint2D* joint : state.joints) {
        if (!Live(*joint) || !joint->get_enabled()) continue;
        const auto own = made.find(joint->get_gameObject()->GetComponent<Rigidbody2D>());
        if (own == made.end()) continue;
        Rigidbody2D* connected = joint->get_connectedBody();
        const auto other = connected != nullptr ? made.find(connected) : made.end();
        // A connected body that is not simulated disables the joint for this step instead of
        // pinning it to the ground.
        if (connected != nullptr && other == made.end()) continue;
        b2DistanceJointDef definition;
        definition.bodyA = own->second;
        definition.bodyB = other != made.end() ? other->second : ground;
        definition.localAnchorA =
            b2Vec2(joint->get_anchor().x / kUnitsPerMetre, joint->get_anchor().y / kUnitsPerMetre);
        definition.localAnchorB =
            b2Vec2(joint->get_connectedAnchor().x / kUnitsPerMetre, joint->get_connectedAnchor().y / kUnitsPerMetre);
        definition.length = std::max(joint->get_distance() / kUnitsPerMetre, b2_linearSlop);
        // The wide length range leaves the spring as the only thing that pulls or pushes, with no
        // hard stop in practice.
        definition.minLength = 0.0f;
        definition.maxLength = 1.0e6f;
        definition.collideConnected = false;
        // Turns frequency and damping ratio into stiffness and damping from the two bodies'
        // masses, so both bodies must be set in the definition first.
        b2LinearStiffness(definition.stiffness, definition.damping, joint->get_frequency(), joint->get_dampingRatio(),
                          definition.bodyA, definition.bodyB);
        world.CreateJoint(&definition);
    }
    world.Step(deltaTime, kVelocityIterations, kPositionIterations);
    for (const auto& [component, body] : made) {
        // Kinematic bodies are driven by their transforms, so what the step did to them is
        // dropped.
        if (body->GetType() != b2_dynamicBody) continue;
        // The map's key is const only for lookup; the pointer came from the list of mutable
        // bodies.
        auto* rigidbody = const_cast<Rigidbody2D*>(component);
        Transform* transform = rigidbody->get_transform();
        const b2Vec2 position = body->GetPosition();
        const Vector3 old = transform->get_position();
        transform->set_position(Vector3(position.x * kUnitsPerMetre, position.y * kUnitsPerMetre, old.z));
        if (!rigidbody->get_fixedAngle()) {
            // Only the turn about z is replaced; the tilt about x and y stays, as does the z
            // position above.
            const Vector3 euler = transform->get_eulerAngles();
            transform->set_rotation(Quaternion::Euler(euler.x, euler.y, body->GetAngle() * Mathf::Rad2Deg));
        }
        const b2Vec2 velocity = body->GetLinearVelocity();
        rigidbody->set_velocity(Vector2(velocity.x * kUnitsPerMetre, velocity.y * kUnitsPerMetre));
        rigidbody->set_angularVelocity(body->GetAngularVelocity() * Mathf::Rad2Deg);
    }
}

}  // namespace engine::detail
