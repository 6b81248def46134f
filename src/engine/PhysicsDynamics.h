#pragma once

#include "engine/Vector3.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

namespace detail {

// The simulation of the rigid bodies and joints, on Bullet's dynamics world
// (which the collision queries share, PhysicsWorld). Engine-internal; main
// thread only. The hooks are safe to call for objects the simulation never saw.
class PhysicsDynamics {
public:
    // membership hooks
    static void AddBody(Rigidbody& body);
    static void RemoveBody(Rigidbody& body);
    static void AddJoint(Joint& joint);
    static void RemoveJoint(Joint& joint);
    static void JointChanged(Joint& joint);
    // A collider joined, left or changed shape: its body's shape is made again.
    static void ColliderChanged(Collider& collider);
    // The body turned kinematic or dynamic.
    static void BodyChanged(Rigidbody& body);

    [[nodiscard]] static Vector3 CenterOfMass(const Rigidbody& body);

    // The engine calls it as it starts: with no body or joint left, the
    // simulation and its collision world begin again from nothing, so a run
    // plays the same whatever ran before it in the process.
    static void ResetIfEmpty();

    // One fixed step of `deltaTime` seconds (the engine calls it after FixedUpdate),
    // then the collision messages of the step.
    static void Step(float deltaTime);

    PhysicsDynamics() = delete;

private:
    struct State;
    [[nodiscard]] static State& TheState();
};

}  // namespace detail
}  // namespace engine
