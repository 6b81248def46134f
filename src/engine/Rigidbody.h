#pragma once

#include "engine/Component.h"
#include "engine/ForceMode.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

namespace detail {
class PhysicsDynamics;
struct BodyEntry;
}  // namespace detail

// A body that physics moves. The colliders on its game object and on its
// descendants (up to the next Rigidbody down) are attached to it: the
// simulation moves them as one rigid shape, centred on their mass.
//
// Each fixed step (after FixedUpdate) the simulation (Bullet's dynamics world)
// takes the body's state, applies gravity, the accumulated forces, contacts and
// joints, and writes back the pose, the velocities and whether it sleeps; a
// body at rest falls asleep after about two seconds. A kinematic body is moved
// only by its transform (MovePosition, MoveRotation) and pushes the others. A
// transform moved from outside carries the body along. Bodies of inactive game
// objects are out of the simulation. Collision messages (OnCollisionEnter,
// OnCollisionStay, OnCollisionExit with a Collision) go to both sides' objects.
// Registered fields: mass, drag, angularDrag, useGravity, isKinematic, detectCollisions.
class Rigidbody final : public Component {
public:
    // The angular-speed limit starts as Physics::get_maxAngularVelocity().
    Rigidbody();
    ~Rigidbody() override;

    // mass and damping
    [[nodiscard]] float get_mass() const { return mass; }
    void set_mass(float value);  // clamped to at least 1e-7, as the engine does
    [[nodiscard]] float get_drag() const { return drag; }
    void set_drag(float value) { drag = value < 0.0f ? 0.0f : value; }
    [[nodiscard]] float get_angularDrag() const { return angularDrag; }
    void set_angularDrag(float value) { angularDrag = value < 0.0f ? 0.0f : value; }

    // flags
    [[nodiscard]] bool get_isKinematic() const { return isKinematic; }
    void set_isKinematic(bool value);
    [[nodiscard]] bool get_useGravity() const { return useGravity; }
    void set_useGravity(bool value) { useGravity = value; }
    [[nodiscard]] bool get_detectCollisions() const { return detectCollisions; }
    void set_detectCollisions(bool value) { detectCollisions = value; }

    // motion; setting a velocity wakes the body
    [[nodiscard]] const Vector3& get_velocity() const { return velocity; }
    void set_velocity(const Vector3& value);
    [[nodiscard]] const Vector3& get_angularVelocity() const { return angularVelocity; }  // radians per second
    void set_angularVelocity(const Vector3& value);
    // The simulation keeps the angular speed at or below it (radians per second).
    [[nodiscard]] float get_maxAngularVelocity() const { return maxAngularVelocity; }
    void set_maxAngularVelocity(float value) { maxAngularVelocity = value < 0.0f ? 0.0f : value; }
    [[nodiscard]] Vector3 get_position() const;
    [[nodiscard]] Quaternion get_rotation() const;
    // The centre of the attached colliders' mass (the position while it has none
    // or is not simulated yet).
    [[nodiscard]] Vector3 get_worldCenterOfMass() const;

    // forces: ignored by a kinematic body; otherwise they wake it. Impulse and
    // VelocityChange change the velocity at once; Force and Acceleration
    // accumulate for the next simulation step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3(x, y, z), mode); }
    // Also turns the body about its centre of mass: Force and Acceleration by a
    // torque over the next step, Impulse and VelocityChange by an angular impulse
    // applied there (VelocityChange as the impulse of mass x change).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // What Force and Acceleration have accumulated, as accelerations (per unit mass
    // for Force), and the torque; the simulation step reads and clears them.
    [[nodiscard]] const Vector3& get_accumulatedAcceleration() const { return accumulatedAcceleration; }
    [[nodiscard]] const Vector3& get_accumulatedTorque() const { return accumulatedTorque; }
    void ClearAccumulatedForces();

    // kinematic motion: moves the transform to the pose at once
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // sleep
    void Sleep();
    void WakeUp() { sleeping = false; }
    [[nodiscard]] bool IsSleeping() const { return sleeping; }

protected:
    void HandleAwake() override;
    void HandleDestroy() override;

private:
    friend class detail::PhysicsDynamics;
    static const bool registered;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    bool sleeping = false;
    Vector3 velocity;
    Vector3 angularVelocity;
    float maxAngularVelocity = 7.0f;
    Vector3 accumulatedAcceleration;
    Vector3 accumulatedTorque;
    Vector3 pendingAngularImpulse;
    detail::BodyEntry* entry = nullptr;  // owned by the simulation while in it
};

}  // namespace engine
