/*
 * Keeps a body's motion state between physics steps and hands its lifecycle to
 * detail::PhysicsDynamics: HandleAwake adds the body, HandleDestroy removes it, and a change of
 * the kinematic flag is reported at once. The velocity setters and force methods change fields
 * that the simulation takes up at its next step, while pose calls go straight to the transform.
 */
#include "engine/Rigidbody.h"

#include "engine/Physics.h"
#include "engine/PhysicsDynamics.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool Rigidbody::registered = [] {
    TypeRegistry::Register<Rigidbody, Component>("engine.Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("detectCollisions", &Rigidbody::detectCollisions);
    return true;
}();

// Repeats the removal in HandleDestroy, so RemoveBody can be called twice for one body.
Rigidbody::~Rigidbody() {
    detail::PhysicsDynamics::RemoveBody(*this);
}

// This initializer takes precedence over the 7.0f default given in the class.
Rigidbody::Rigidbody() : maxAngularVelocity(Physics::get_maxAngularVelocity()) {}

void Rigidbody::HandleAwake() {
    detail::PhysicsDynamics::AddBody(*this);
}

void Rigidbody::HandleDestroy() {
    detail::PhysicsDynamics::RemoveBody(*this);
}

void Rigidbody::set_isKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    // AddForce ignores a kinematic body, but sums gathered before the switch would remain;
    // dropping them keeps old pushes from acting later. The velocities are left as they are.
    if (isKinematic) ClearAccumulatedForces();
    detail::PhysicsDynamics::BodyChanged(*this);
}

Vector3 Rigidbody::get_worldCenterOfMass() const {
    return detail::PhysicsDynamics::CenterOfMass(*this);
}

void Rigidbody::set_mass(float value) {
    // The floor keeps the divisions by mass in AddForce away from zero.
    mass = value < 1e-7f ? 1e-7f : value;
}

void Rigidbody::set_velocity(const Vector3& value) {
    velocity = value;
    WakeUp();
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
    angularVelocity = value;
    WakeUp();
}

Vector3 Rigidbody::get_position() const {
    return get_transform()->get_position();
}

Quaternion Rigidbody::get_rotation() const {
    return get_transform()->get_rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            accumulatedAcceleration += force / mass;
            break;
        case ForceMode::Acceleration:
            accumulatedAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
    WakeUp();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (isKinematic) return;
    AddForce(force, mode);
    // With mass 2, arm (1, 0, 0) and force (0, 10, 0), Force adds a torque of (0, 0, 10);
    // Acceleration first scales by mass and adds (0, 0, 20).
    const Vector3 arm = position - get_worldCenterOfMass();
    switch (mode) {
        case ForceMode::Force:
            accumulatedTorque += Vector3::Cross(arm, force);
            break;
        case ForceMode::Acceleration:
            accumulatedTorque += Vector3::Cross(arm, force * mass);
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse += Vector3::Cross(arm, force);
            break;
        case ForceMode::VelocityChange:
            pendingAngularImpulse += Vector3::Cross(arm, force * mass);
            break;
    }
}

void Rigidbody::ClearAccumulatedForces() {
    accumulatedAcceleration = Vector3::zero;
    accumulatedTorque = Vector3::zero;
    pendingAngularImpulse = Vector3::zero;
}

void Rigidbody::MovePosition(const Vector3& position) {
    get_transform()->set_position(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    get_transform()->set_rotation(rotation);
}

void Rigidbody::Sleep() {
    // The fields are assigned directly because the velocity setters call WakeUp, which would clear
    // this flag again.
    sleeping = true;
    velocity = Vector3::zero;
    angularVelocity = Vector3::zero;
}

}  // namespace engine
