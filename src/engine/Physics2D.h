#pragma once

namespace engine {

class CircleCollider2D;
class Rigidbody2D;
class SpringJoint2D;

namespace detail {

// The 2D simulation, on Box2D, without gravity along z: the members register
// themselves, and each fixed step (after the 3D step) the world is brought in
// step with the transforms and fields, stepped, and the dynamic bodies' places
// written back. Engine-internal; main thread only.
class Physics2D {
public:
    static void Add(Rigidbody2D& body);
    static void Remove(Rigidbody2D& body);
    static void Add(CircleCollider2D& collider);
    static void Remove(CircleCollider2D& collider);
    static void Add(SpringJoint2D& joint);
    static void Remove(SpringJoint2D& joint);

    static void Step(float deltaTime);

    Physics2D() = delete;
};

}  // namespace detail
}  // namespace engine
