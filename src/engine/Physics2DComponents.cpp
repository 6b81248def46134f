/*
 * Connects the three 2D components to the type registry and to the 2D simulation. Their fields are
 * registered by name during static initialization; at run time HandleAwake enters a component in
 * the simulation's lists and HandleDestroy takes it out.
 */
#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpringJoint2D.h"
#include "engine/TypeRegistry.h"

namespace engine {

// The flag exists for its initializer: running the lambda during static initialization is what
// performs the registration. The quoted field names are separate from the C++ members, so renaming
// a member does not rename its field.
const bool Rigidbody2D::registered = [] {
    TypeRegistry::Register<Rigidbody2D, Component>("engine.Rigidbody2D")
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("isKinematic", &Rigidbody2D::isKinematic)
        .Field("fixedAngle", &Rigidbody2D::fixedAngle);
    return true;
}();

const bool CircleCollider2D::registered = [] {
    TypeRegistry::Register<CircleCollider2D, Behaviour>("engine.CircleCollider2D")
        .Field("center", &CircleCollider2D::center)
        .Field("radius", &CircleCollider2D::radius)
        .Field("isTrigger", &CircleCollider2D::isTrigger);
    return true;
}();

const bool SpringJoint2D::registered = [] {
    TypeRegistry::Register<SpringJoint2D, Behaviour>("engine.SpringJoint2D")
        .Field("connectedBody", &SpringJoint2D::connectedBody)
        .Field("anchor", &SpringJoint2D::anchor)
        .Field("connectedAnchor", &SpringJoint2D::connectedAnchor)
        .Field("distance", &SpringJoint2D::distance)
        .Field("frequency", &SpringJoint2D::frequency)
        .Field("dampingRatio", &SpringJoint2D::dampingRatio);
    return true;
}();

// Removes again what HandleDestroy may already have removed, which costs nothing. It ensures that
// no pointer to a freed body stays in the list when HandleDestroy did not run.
Rigidbody2D::~Rigidbody2D() {
    detail::Physics2D::Remove(*this);
}
void Rigidbody2D::HandleAwake() {
    detail::Physics2D::Add(*this);
}
void Rigidbody2D::HandleDestroy() {
    detail::Physics2D::Remove(*this);
}

CircleCollider2D::~CircleCollider2D() {
    detail::Physics2D::Remove(*this);
}
void CircleCollider2D::HandleAwake() {
    detail::Physics2D::Add(*this);
}
void CircleCollider2D::HandleDestroy() {
    detail::Physics2D::Remove(*this);
}

// The same last removal as for bodies, so Step cannot reach a freed joint.
SpringJoint2D::~SpringJoint2D() {
    detail::Physics2D::Remove(*this);
}
void SpringJoint2D::HandleAwake() {
    detail::Physics2D::Add(*this);
}
void SpringJoint2D::HandleDestroy() {
    detail::Physics2D::Remove(*this);
}

}  // namespace engine
