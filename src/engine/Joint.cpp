/*
 * Registers the fields of Joint and CharacterJoint and keeps PhysicsDynamics informed about each
 * joint. HandleAwake adds the joint there and HandleDestroy removes it. The setters here store the
 * new value first and then call Changed, so the physics side is notified when the field already
 * holds it.
 */
#include "engine/Joint.h"

#include "engine/CharacterJoint.h"
#include "engine/PhysicsDynamics.h"
#include "engine/Rigidbody.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool Joint::registered = [] {
    TypeRegistry::Register<Joint, Component>("engine.Joint")
        .Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("breakForce", &Joint::breakForce)
        .Field("breakTorque", &Joint::breakTorque);
    return true;
}();

// Static members in one source file are initialised in order of definition, so the base Joint is
// registered before this runs. SoftJointLimit is registered as well because cloning a struct field
// without a text converter throws when its type is unknown.
const bool CharacterJoint::registered = [] {
    TypeRegistry::Register<SoftJointLimit>("engine.SoftJointLimit")
        .Field("limit", &SoftJointLimit::limit)
        .Field("spring", &SoftJointLimit::spring)
        .Field("damper", &SoftJointLimit::damper)
        .Field("bounciness", &SoftJointLimit::bounciness);
    TypeRegistry::Register<CharacterJoint, Joint>("engine.CharacterJoint")
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
    return true;
}();

// Removal can be requested twice for one joint, first by HandleDestroy and then here.
Joint::~Joint() {
    detail::PhysicsDynamics::RemoveJoint(*this);
}

void Joint::set_connectedBody(Rigidbody* value) {
    connectedBody = value;
    Changed();
}

void Joint::set_anchor(const Vector3& value) {
    anchor = value;
    Changed();
}

void Joint::set_axis(const Vector3& value) {
    axis = value;
    Changed();
}

// Also called by OnAfterDeserialize, so a cloned joint reports its copied fields although no
// setter ran.
void Joint::Changed() {
    detail::PhysicsDynamics::JointChanged(*this);
}

void Joint::HandleAwake() {
    detail::PhysicsDynamics::AddJoint(*this);
}

void Joint::HandleDestroy() {
    detail::PhysicsDynamics::RemoveJoint(*this);
}

void CharacterJoint::set_swingAxis(const Vector3& value) {
    swingAxis = value;
    Changed();
}

void CharacterJoint::set_lowTwistLimit(const SoftJointLimit& value) {
    lowTwistLimit = value;
    Changed();
}

void CharacterJoint::set_highTwistLimit(const SoftJointLimit& value) {
    highTwistLimit = value;
    Changed();
}

void CharacterJoint::set_swing1Limit(const SoftJointLimit& value) {
    swing1Limit = value;
    Changed();
}

void CharacterJoint::set_swing2Limit(const SoftJointLimit& value) {
    swing2Limit = value;
    Changed();
}

}  // namespace engine
