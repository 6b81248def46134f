/*
 * Runs the 3D rigid bodies, joints and collision messages on Bullet. Components register as
 * entries that own the Bullet objects; changes to them mostly just mark something out of date, and
 * the next Step does the work. A step prepares the bodies (rebuild, enter, push the component's
 * values), connects waiting joints, lets Bullet advance, pulls poses and velocities back, and
 * finally sends the collision messages. To keep idle ragdoll parts cheap, Step tends a cached list
 * of bodies, which nearly every structural change invalidates through tendedListed.
 */
#include "engine/PhysicsDynamics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <any>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterJoint.h"
#include "engine/Collision.h"
#include "engine/FindableVersion.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

namespace engine::detail {

namespace {

constexpr float kPi = 3.14159265f;
// Bullet's Euler decomposition needs the middle axis within a quarter turn.
constexpr float kMaxSwingDegrees = 85.0f;
// Below both speeds Bullet may put a body to sleep; Build sets them on each rigid body.
constexpr float kSleepLinear = 0.15f;   // metres per second
constexpr float kSleepAngular = 0.25f;  // radians per second

btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

Vector3 FromBullet(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

btQuaternion ToBullet(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

Vector3 Abs(const Vector3& v) {
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// Drag 1 gives d = 0.632, and over a step of 0.02 s (1 - 0.632)^0.02 = 0.98, the same as
// e^(-0.02). Negative drag counts as none.
float Damping(float drag) {
    // Bullet scales a velocity by (1 - d)^dt per step; the engine's drag by about e^(-drag dt).
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

}  // namespace

struct JointEntry;

// One Rigidbody's side of the simulation. The Rigidbody, Bullet's user pointer, the joints and the
// tended list all hold its raw address, so it lives on the heap and must not move. Members are
// destroyed in reverse order, so the rigid body goes before the shapes and the compound it uses.
struct BodyEntry {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> colliders;  // by compound child index
    std::unique_ptr<btRigidBody> rigid;
    Vector3 centerOfMass;  // in the body's rotated frame, from its position
    // True at first, so that the first Prepare of an active body builds its shapes and its Bullet
    // body.
    bool dirty = true;
    bool inWorld = false;
    // The mode in which the body last entered the world. Prepare compares it with the component's
    // flag to notice a switch.
    bool kinematic = false;
    // The mass last handed to Bullet, 0 while kinematic; Push compares it with the component's.
    float mass = 0.0f;
    // The transform's pose as of the last Place or Pull. Any difference from it means that
    // something else moved the object.
    Vector3 seenPosition;
    Quaternion seenRotation;
    Vector3 velocityBefore;  // at the start of the step
    bool sleepingWritten = false;  // the Rigidbody's sleeping flag as the last step left it
    int joints = 0;                // constraints connected to it
    // Bullet's pose lags the transform's: set again before anything reads it.
    bool poseStale = false;

    // A kinematic body without shapes or joints (a live animal's ragdoll part)
    // touches nothing in the simulation: its pose is not kept up to date.
    [[nodiscard]] bool Unread() const { return kinematic && colliders.empty() && joints == 0; }
};

// A joint without a constraint is waiting: Step tries Connect again when the bodies' version has
// moved past triedAt.
struct JointEntry {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* first = nullptr;
    BodyEntry* second = nullptr;  // null: held to the world
    // The bodies' version at the last try that could not connect; 0: never tried.
    std::uint64_t triedAt = 0;
};

namespace {

// What one touching pair reports. The Refs become null when a collider is destroyed, which
// Collisions and Deliver check before they use it.
struct ContactRecord {
    Ref<Collider> first;
    Ref<Collider> second;
    Vector3 relativeVelocity;  // first's side minus second's
    std::vector<ContactPoint> contacts;
};

using PairKey = std::pair<const Collider*, const Collider*>;

}  // namespace

// Everything the simulation keeps between steps. The entries are owned here, while the components
// only point back at theirs.
struct PhysicsDynamics::State {
    PhysicsWorld& world;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    // The pairs in contact after the last step, each keyed with the lower address first; comparing
    // it with the new contacts tells enter, stay and exit apart.
    std::map<PairKey, ContactRecord> touching;
    // Moves whenever what a joint needs to connect may have changed: bodies made,
    // gone, in or out of the simulation (kinematic or not), joints made or changed.
    std::uint64_t bodiesVersion = 1;

    // The bodies each step tends, in the order of `bodies`: those in the
    // simulation that it reads. The others are parked (kinematic, without shapes
    // or joints: a live animal's ragdoll parts) or out of it (their object
    // inactive), and stay so until a body or joint changes or an object is
    // activated or deactivated; then the next step looks at every body again.
    std::vector<BodyEntry*> tended;
    bool tendedListed = false;
    std::uint64_t tendedFindableVersion = 0;
    bool anyActive = false;  // as of the listing: some body's object is active

    // The world is made first, so that it outlives the simulation's state.
    State() : world(PhysicsWorld::Instance()) {}
    // Constraints go before the bodies they refer to. Clearing the back pointers lets components
    // that outlive this state still call the remove methods, which then return at once.
    ~State() {
        for (auto& joint : joints) {
            DropConstraint(*joint);
            joint->joint->entry = nullptr;
        }
        for (auto& body : bodies) {
            Leave(*body);
            body->body->entry = nullptr;
        }
    }

    btDiscreteDynamicsWorld& Dynamics() { return world.get_dynamicsWorld(); }

    // The bodies it held wake up: without the joint they may move again.
    void DropConstraint(JointEntry& joint) {
        if (joint.constraint == nullptr) return;
        // Losing a joint can turn a kinematic body without shapes into an unread one, so the
        // tended list must be made again.
        tendedListed = false;
        if (joint.first != nullptr) --joint.first->joints;
        if (joint.second != nullptr) --joint.second->joints;
        // Bullet holds a plain pointer to the constraint, so it has to be taken out of the world
        // before the object is freed at the end. The two activate calls read the bodies from it
        // and so also come before the reset.
        Dynamics().removeConstraint(joint.constraint.get());
        joint.constraint->getRigidBodyA().activate(true);
        joint.constraint->getRigidBodyB().activate(true);
        joint.constraint.reset();
    }

    void DropConstraintsOf(const BodyEntry& body) {
        for (auto& joint : joints)
            if (joint->first == &body || joint->second == &body) DropConstraint(*joint);
    }

    // May be called for a body that is already out: then nothing is removed from Bullet and the
    // version stays put. Joints are dropped first, because a constraint must not stay in the world
    // without its body.
    void Leave(BodyEntry& body) {
        if (body.inWorld) ++bodiesVersion;
        tendedListed = false;
        DropConstraintsOf(body);
        if (body.inWorld) Dynamics().removeRigidBody(body.rigid.get());
        body.inWorld = false;
    }

    // Needs a body that Build has made and that is not in the world. The version moves, so joints
    // that were waiting for this body are tried again in the same step.
    void Enter(BodyEntry& body) {
        ++bodiesVersion;
        tendedListed = false;
        body.kinematic = body.body->get_isKinematic();
        btRigidBody& rigid = *body.rigid;
        int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Flags and mass are set before addRigidBody, which reads them to decide whether the body
        // counts as moving and what it collides with by default.
        rigid.setCollisionFlags(flags);
        SetMass(body, body.kinematic ? 0.0f : body.body->get_mass());
        // A kinematic body must not fall asleep, since the game may move it at any time. The way
        // back needs forceActivationState, because the plain setter does not override
        // DISABLE_DEACTIVATION.
        if (body.kinematic)
            rigid.setActivationState(DISABLE_DEACTIVATION);
        else
            rigid.forceActivationState(ACTIVE_TAG);
        Dynamics().addRigidBody(&rigid);
        body.inWorld = true;
        Place(body);
    }

    // Mass 0 makes the body immovable to Bullet. Without shapes there is nothing to compute an
    // inertia from, so a tenth of the mass is used about each axis, 0.5 for a mass of 5; zero
    // inertia would stop the body from turning.
    static void SetMass(BodyEntry& body, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            if (body.compound->getNumChildShapes() > 0)
                body.compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
        body.rigid->setMassProps(mass, inertia);
        // Bullet turns the inertia into world space separately, so this has to follow
        // setMassProps.
        body.rigid->updateInertiaTensor();
        body.mass = mass;
    }

    // Bullet's pose of the body: its transform's pose moved to the centre of mass.
    static btTransform PoseOf(const BodyEntry& body) {
        // An unrotated body at (0, 1, 0) whose centre of mass is (0, 0.5, 0) stands at (0, 1.5, 0)
        // for Bullet. Pull does the reverse.
        const Transform& transform = *body.body->get_transform();
        const Quaternion rotation = transform.get_rotation();
        return btTransform(ToBullet(rotation), ToBullet(transform.get_position() + rotation * body.centerOfMass));
    }

    static void Place(BodyEntry& body) {
        const btTransform pose = PoseOf(body);
        body.rigid->setWorldTransform(pose);
        // Both of Bullet's poses are set, so it derives no velocity from the gap between the old
        // place and the new one: the body is teleported.
        body.rigid->setInterpolationWorldTransform(pose);
        const Transform& transform = *body.body->get_transform();
        // Recording the pose here keeps the next Push from taking this placement for a move from
        // outside.
        body.seenPosition = transform.get_position();
        body.seenRotation = transform.get_rotation();
        body.poseStale = false;
    }

    // The colliders that ride on the body: on its object and below, up to the next body.
    static void CollectColliders(const GameObject& object, const Rigidbody& owner, std::vector<Collider*>& out) {
        // A nested body keeps its own colliders, so the walk ends there. The owner itself passes
        // the test, since the walk starts on its object.
        if (const Rigidbody* own = object.GetComponent<Rigidbody>(); own != nullptr && own != &owner) return;
        // Triggers are left out because they must not push anything or add to the mass
        // distribution.
        for (Collider* collider : object.GetComponents<Collider>())
            if (collider->get_isActiveAndEnabled() && !collider->get_isTrigger()) out.push_back(collider);
        const Transform& transform = *object.get_transform();
        for (int i = 0; i < transform.get_childCount(); ++i) {
            const GameObject& child = *transform.GetChild(i)->get_gameObject();
            if (child.get_activeInHierarchy()) CollectColliders(child, owner, out);
        }
    }

    // One collider's shape, its pose in the collider's own transform (before the
    // body's frame is taken out) and its volume.
    static std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vector3& center, float& volume) {
        // Returns null for a collider type it does not know and for a mesh without vertices; Build
        // then leaves that collider out. Sizes have a small lower bound, so a scale of zero still
        // gives Bullet a usable shape.
        const Transform& transform = *collider.get_transform();
        const Vector3 scale = Abs(transform.get_lossyScale());
        const float largest = std::max(scale.x, std::max(scale.y, scale.z));
        if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
            // A sphere stays round under uneven scale, so the largest axis counts: radius 0.5 at
            // scale (1, 3, 2) becomes 1.5.
            const float radius = std::max(std::fabs(sphere->get_radius()) * largest, 1e-3f);
            center = transform.TransformPoint(sphere->get_center());
            volume = 4.0f / 3.0f * kPi * radius * radius * radius;
            return std::make_unique<btSphereShape>(radius);
        }
        if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
            // Bullet takes half sizes. Size (2, 1, 1) at scale (1, 1, 3) gives halves of (1, 0.5,
            // 1.5) and a volume of 6.
            const Vector3 half = Vector3::Max(Abs(Vector3::Scale(box->get_size(), scale)) * 0.5f, Vector3::one * 1e-3f);
            center = transform.TransformPoint(box->get_center());
            volume = 8.0f * half.x * half.y * half.z;
            return std::make_unique<btBoxShape>(ToBullet(half));
        }
        if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
            const int axis = std::clamp(capsule->get_direction(), 0, 2);
            // The two axes across the capsule: for axis 1 they are 2 and 0. The larger of their
            // scales widens the radius.
            const int i = (axis + 1) % 3, j = (axis + 2) % 3;
            const float radius = std::max(std::fabs(capsule->get_radius()) * std::max(scale[i], scale[j]), 1e-3f);
            // The engine's height includes the round ends, while Bullet's is the straight part
            // only. Height 2 with radius 0.5 leaves 1; a capsule shorter than its two ends becomes
            // a sphere.
            const float cylinder = std::max(std::fabs(capsule->get_height()) * scale[axis] - 2.0f * radius, 0.0f);
            center = transform.TransformPoint(capsule->get_center());
            volume = kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
            // Bullet has one class for each axis, and the plain btCapsuleShape stands along y.
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
            const Mesh* mesh = meshCollider->get_sharedMesh();
            if (mesh == nullptr || mesh->get_vertices().empty()) return nullptr;
            // A moving mesh is simulated as its convex hull, so its hollows are filled in.
            auto hull = std::make_unique<btConvexHullShape>();
            Vector3 min = mesh->get_vertices().front(), max = min;
            for (const Vector3& v : mesh->get_vertices()) {
                // The signed scale is used here, because a mirrored mesh has a different outline.
                // Rotation and position stay out, as the compound's child transform adds them.
                const Vector3 scaled = Vector3::Scale(v, transform.get_lossyScale());
                hull->addPoint(ToBullet(scaled), false);
                min = Vector3::Min(min, scaled);
                max = Vector3::Max(max, scaled);
            }
            // The points were added without updating the bounds each time, so they must be
            // computed once here before the hull is used.
            hull->recalcLocalAabb();
            center = transform.get_position();
            const Vector3 size = max - min;
            volume = std::max(size.x * size.y * size.z, 1e-6f);
            return hull;
        }
        return nullptr;
    }

    // Makes new shapes and a new Bullet body from the colliders as they are now. The old body
    // leaves first, since the world and its constraints still point at it; Prepare enters the new
    // one afterwards, and the dropped joints reconnect later in the step.
    void Build(BodyEntry& body) {
        Leave(body);
        Rigidbody& owner = *body.body;
        const Transform& transform = *owner.get_transform();
        const Vector3 position = transform.get_position();
        const Quaternion inverse = Quaternion::Inverse(transform.get_rotation());

        std::vector<Collider*> found;
        CollectColliders(*owner.get_gameObject(), owner, found);
        // Parts are held back because the children are placed relative to the centre of mass,
        // which is known only once all have been measured.
        struct Part {
            std::unique_ptr<btCollisionShape> shape;
            Collider* collider;
            Vector3 offset;  // in the body's rotated frame
            Quaternion rotation;
            float volume;
        };
        std::vector<Part> parts;
        float totalVolume = 0.0f;
        Vector3 weighted;
        for (Collider* collider : found) {
            Vector3 center;
            float volume = 0.0f;
            auto shape = MakeShape(*collider, center, volume);
            if (shape == nullptr) continue;
            // Undoes the body's position and rotation but not its scale, which the shapes already
            // contain.
            const Vector3 offset = inverse * (center - position);
            parts.push_back({std::move(shape), collider, offset, inverse * collider->get_transform()->get_rotation(),
                             volume});
            totalVolume += volume;
            weighted += offset * volume;
        }
        // Average of the shapes' centres weighted by volume: volume 1 at x = 0 and volume 3 at x =
        // 4 give x = 3. Without shapes it is the body's own position.
        body.centerOfMass = totalVolume > 0.0f ? weighted / totalVolume : Vector3::zero;

        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        body.shapes.clear();
        body.colliders.clear();
        for (Part& part : parts) {
            // Bullet takes a body's origin as its centre of mass, so each child shifts by that
            // much.
            body.compound->addChildShape(btTransform(ToBullet(part.rotation), ToBullet(part.offset - body.centerOfMass)),
                                         part.shape.get());
            // Added in step with the compound's children, so that a contact's child index finds
            // its collider in SideCollider.
            body.colliders.push_back(part.collider);
            body.shapes.push_back(std::move(part.shape));
        }
        // The mass is 0 only until Enter sets the real one. There is no motion state: Place and
        // Pull carry the poses.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.compound.get());
        body.rigid = std::make_unique<btRigidBody>(info);
        // The tag and the pointer belong together: SideCollider and VelocityBefore cast the
        // pointer to BodyEntry when they find this tag.
        body.rigid->setUserIndex(PhysicsWorld::BodyTag);
        body.rigid->setUserPointer(&body);
        body.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
        body.dirty = false;
    }

    // Hands the component's current state to Bullet before the step. The component is the master
    // copy between steps, so velocities the game wrote simply replace Bullet's.
    void Push(BodyEntry& body, const btVector3& gravity) {
        // Nothing reads the pose of such a body, so it is only marked as stale. Connect, or a
        // later Push once the body has shapes or joints, places it first.
        if (body.Unread()) {
            body.poseStale = true;
            body.velocityBefore = Vector3::zero;
            return;
        }
        if (body.poseStale) Place(body);
        Rigidbody& owner = *body.body;
        btRigidBody& rigid = *body.rigid;
        const Transform& transform = *owner.get_transform();
        // An exact comparison, since both sides come from the transform itself.
        const bool moved = transform.get_position() != body.seenPosition || transform.get_rotation() != body.seenRotation;
        if (body.kinematic) {
            if (moved) Place(body);
            body.velocityBefore = Vector3::zero;
            return;
        }
        if (moved) {
            Place(body);
            // A sleeping body that was moved would otherwise hang at its new place.
            rigid.activate(true);
        }
        // A mass changed on the component is picked up here without rebuilding the shapes.
        if (owner.get_mass() != body.mass) SetMass(body, owner.get_mass());
        rigid.setDamping(Damping(owner.get_drag()), Damping(owner.get_angularDrag()));
        // Bullet stores gravity as a force computed from the mass, so this comes after SetMass. It
        // also replaces the world gravity that addRigidBody gave the body.
        rigid.setGravity(owner.get_useGravity() ? gravity : btVector3(0, 0, 0));
        rigid.setLinearVelocity(ToBullet(owner.velocity));
        // The limited value is written back too, so the component does not show a spin that the
        // simulation never used.
        owner.angularVelocity = Limited(owner.angularVelocity, owner.maxAngularVelocity);
        rigid.setAngularVelocity(ToBullet(owner.angularVelocity));
        // Forces add up in Bullet, so the old ones are cleared before this step's are applied.
        rigid.clearForces();
        // The component gathers acceleration; times the mass it becomes the force Bullet expects,
        // so 2 on a mass of 3 applies 6.
        rigid.applyCentralForce(ToBullet(owner.accumulatedAcceleration * owner.get_mass()));
        rigid.applyTorque(ToBullet(owner.accumulatedTorque));
        // An impulse changes the angular velocity at once, so it must follow setAngularVelocity,
        // which would overwrite it.
        if (owner.pendingAngularImpulse != Vector3::zero) rigid.applyTorqueImpulse(ToBullet(owner.pendingAngularImpulse));
        // Only a change made from outside since the last step (Sleep, WakeUp, a
        // force) overrides the simulation's own sleeping.
        const bool sleeping = rigid.getActivationState() == ISLAND_SLEEPING;
        // When Bullet put the body to sleep, Pull wrote true to both flags, so they match and
        // nothing happens here. If the game then clears the component's flag, they differ and the
        // body is woken.
        if (owner.sleeping == body.sleepingWritten) {
        } else if (owner.sleeping && !sleeping) {
            rigid.setActivationState(ISLAND_SLEEPING);
            // The velocities set above are cancelled, so that a body told to sleep does not wake
            // with its old motion.
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        } else if (!owner.sleeping && sleeping) {
            rigid.activate(true);
        }
        // Taken last, so it is the speed the body brings into this step; after the step the impact
        // would already have changed it.
        body.velocityBefore = FromBullet(rigid.getLinearVelocity());
    }

    // The angular velocity scaled down to the body's speed limit.
    static Vector3 Limited(const Vector3& angular, float limit) {
        // A speed of 10 against a limit of 7 scales the vector by 0.7 and keeps its axis. The
        // second test avoids dividing by zero should the limit be negative.
        const float speed = angular.get_magnitude();
        return speed > limit && speed > 0.0f ? angular * (limit / speed) : angular;
    }

    // Copies Bullet's result back to the transform and the component. For a kinematic body only
    // the seen pose is refreshed, because its transform is in charge.
    static void Pull(BodyEntry& body) {
        Rigidbody& owner = *body.body;
        Transform& transform = *owner.get_transform();
        if (!body.kinematic) {
            btRigidBody& rigid = *body.rigid;
            const Vector3 spin = FromBullet(rigid.getAngularVelocity());
            const Vector3 limited = Limited(spin, owner.maxAngularVelocity);
            // Torques and contacts within the step can exceed the limit, so it is applied again
            // and also given to Bullet.
            if (limited != spin) rigid.setAngularVelocity(ToBullet(limited));
            const btTransform& pose = rigid.getWorldTransform();
            const Quaternion rotation = FromBullet(pose.getRotation()).get_normalized();
            // Turns the centre of mass back into the object's position, using the new rotation.
            transform.set_position(FromBullet(pose.getOrigin()) - rotation * body.centerOfMass);
            transform.set_rotation(rotation);
            owner.velocity = FromBullet(rigid.getLinearVelocity());
            owner.angularVelocity = FromBullet(rigid.getAngularVelocity());
            owner.sleeping = rigid.getActivationState() == ISLAND_SLEEPING;
            body.sleepingWritten = owner.sleeping;
            // Forces act for one step; left in place they would be applied again in the next.
            owner.ClearAccumulatedForces();
        }
        // Read back from the transform rather than from Bullet's pose, so that rounding in the
        // transform does not look like a move from outside.
        body.seenPosition = transform.get_position();
        body.seenRotation = transform.get_rotation();
    }

    // --- joints ----------------------------------------------------------------

    static BodyEntry* LiveEntry(const Rigidbody* body) {
        // Null for a body that is missing, not registered or out of the world; to a joint these
        // are all the same.
        return body != nullptr && body->entry != nullptr && body->entry->inWorld ? body->entry : nullptr;
    }

    // Makes the constraint if both sides are ready, and otherwise leaves it null for Step to try
    // again. The pose at this moment becomes the joint's rest pose, from which the angle limits
    // are measured, so a joint that is dropped and connected again starts from the pose it then
    // has.
    void Connect(JointEntry& entry) {
        Joint& joint = *entry.joint;
        const Rigidbody* own = joint.GetComponent<Rigidbody>();
        BodyEntry* first = LiveEntry(own);
        if (first == nullptr) return;
        const Rigidbody* connected = joint.get_connectedBody();
        BodyEntry* second = LiveEntry(connected);
        // The joint names a second body that is not simulated yet. It waits, since going on would
        // fix the first body to the world.
        if (connected != nullptr && second == nullptr) return;
        // With no dynamic side there is nothing the constraint could move.
        if (first->kinematic && (second == nullptr || second->kinematic)) return;

        // The joint's frame in the world: x the twist axis, y the swing axis.
        const Transform& transform = *joint.get_transform();
        const Vector3 anchor = transform.TransformPoint(joint.get_anchor());
        Vector3 axis = transform.TransformDirection(joint.get_axis()).get_normalized();
        if (axis == Vector3::zero) axis = transform.get_right();
        Vector3 swing = Vector3::right;
        // Limits in degrees for a joint that is not a CharacterJoint, which brings its own.
        float low = -20.0f, high = 70.0f, swing1 = 40.0f, swing2 = 40.0f;
        if (const auto* character = dynamic_cast<const CharacterJoint*>(&joint)) {
            swing = transform.TransformDirection(character->get_swingAxis());
            low = character->get_lowTwistLimit().limit;
            high = character->get_highTwistLimit().limit;
            swing1 = character->get_swing1Limit().limit;
            swing2 = character->get_swing2Limit().limit;
        }
        // Removes the part of swing along the twist axis to make them perpendicular: axis (1, 0,
        // 0) and swing (1, 1, 0) leave (0, 1, 0).
        swing = (swing - axis * Vector3::Dot(swing, axis));
        // A swing axis parallel to the twist axis leaves nothing, so another is derived from up,
        // or from right when the twist axis is itself nearly vertical and crossing it with up
        // could vanish.
        if (swing.get_sqrMagnitude() < 1e-8f) swing = Vector3::Cross(axis, std::fabs(axis.y) < 0.9f ? Vector3::up : Vector3::right);
        swing = swing.get_normalized();
        const Vector3 third = Vector3::Cross(axis, swing);
        // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
        btMatrix3x3 basis(axis.x, swing.x, third.x, axis.y, swing.y, third.y, axis.z, swing.z, third.z);
        const btTransform frame(basis, ToBullet(anchor));

        // The constraint frames are computed from Bullet's poses, so a pose that was allowed to
        // lag must be brought up to date first.
        if (first->poseStale) Place(*first);
        if (second != nullptr && second->poseStale) Place(*second);
        // The same world frame is expressed in each body's space, so both sides coincide at the
        // start and the joint does not jerk.
        const btTransform inFirst = first->rigid->getWorldTransform().inverse() * frame;
        std::unique_ptr<btGeneric6DofConstraint> constraint;
        if (second != nullptr) {
            const btTransform inSecond = second->rigid->getWorldTransform().inverse() * frame;
            constraint = std::make_unique<btGeneric6DofConstraint>(*first->rigid, *second->rigid, inFirst, inSecond, true);
        } else {
            constraint = std::make_unique<btGeneric6DofConstraint>(*first->rigid, inFirst, true);
        }
        auto radians = [](float degrees) { return degrees / 180.0f * kPi; };
        const float s1 = radians(std::min(std::fabs(swing1), kMaxSwingDegrees));
        const float s2 = radians(std::min(std::fabs(swing2), kMaxSwingDegrees));
        // Equal lower and upper limits lock the three linear axes, which holds the anchor points
        // together.
        constraint->setLinearLowerLimit(btVector3(0, 0, 0));
        constraint->setLinearUpperLimit(btVector3(0, 0, 0));
        // Bullet treats a lower limit above the upper one as a free axis, so the twist limits are
        // sorted: 30 and -10 become -10 to 30. The swings are symmetric about zero.
        constraint->setAngularLowerLimit(btVector3(radians(std::min(low, high)), -s1, -s2));
        constraint->setAngularUpperLimit(btVector3(radians(std::max(low, high)), s1, s2));
        // The second argument turns off collision between the two linked bodies, whose shapes
        // usually overlap at the joint.
        Dynamics().addConstraint(constraint.get(), true);
        entry.first = first;
        entry.second = second;
        // These counts mirror the decrements in DropConstraint. They also make a kinematic body
        // without shapes count as read, hence the new tended list.
        ++first->joints;
        if (second != nullptr) ++second->joints;
        entry.constraint = std::move(constraint);
        tendedListed = false;
    }

    // --- collision messages ----------------------------------------------------

    static Collider* SideCollider(const btCollisionObject& object, int childIndex) {
        // An object without the body tag belongs to PhysicsWorld, which finds its collider. For a
        // body the contact's child index picks the collider, and an index outside the list falls
        // back to the first.
        if (object.getUserIndex() != PhysicsWorld::BodyTag) return PhysicsWorld::ColliderOf(object);
        const auto& body = *static_cast<const BodyEntry*>(object.getUserPointer());
        if (body.colliders.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(body.colliders.size())) childIndex = 0;
        return body.colliders[static_cast<std::size_t>(childIndex)];
    }

    // What is not one of the bodies here counts as standing still.
    static Vector3 VelocityBefore(const btCollisionObject& object) {
        if (object.getUserIndex() != PhysicsWorld::BodyTag) return Vector3::zero;
        return static_cast<const BodyEntry*>(object.getUserPointer())->velocityBefore;
    }

    // Gathers Bullet's contacts by collider pair, compares them with the pairs of the last step to
    // choose enter, stay or exit, and only then calls the game's handlers.
    void Collisions() {
        // A destroyed collider's pairs end without messages (its address may be reused).
        for (auto it = touching.begin(); it != touching.end();)
            it = it->second.first.get() == nullptr || it->second.second.get() == nullptr ? touching.erase(it)
                                                                                           : std::next(it);
        std::map<PairKey, ContactRecord> now;
        btDispatcher& dispatcher = *Dynamics().getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject& a = *manifold.getBody0();
            const btCollisionObject& b = *manifold.getBody1();
            for (int c = 0; c < manifold.getNumContacts(); ++c) {
                const btManifoldPoint& point = manifold.getContactPoint(c);
                // Bullet also keeps points that are merely close; a positive distance means that
                // the surfaces do not touch yet.
                if (point.getDistance() > 0.0f) continue;
                Collider* first = SideCollider(a, point.m_index0);
                Collider* second = SideCollider(b, point.m_index1);
                if (first == nullptr || second == nullptr || first == second) continue;
                Vector3 normal = FromBullet(point.m_normalWorldOnB);  // towards the first
                Vector3 at = FromBullet(point.getPositionWorldOnB());
                Vector3 relative = VelocityBefore(a) - VelocityBefore(b);
                // Sorting by address gives a pair one key whichever way round Bullet reports it.
                // Normal and relative velocity are from the first side's view, so they turn with
                // the swap.
                if (second < first) {
                    std::swap(first, second);
                    normal = -normal;
                    relative = -relative;
                }
                ContactRecord& record = now[{first, second}];
                // A pair can have many points, even from several manifolds; the first one sets the
                // sides and the velocity, and the rest only add contacts.
                if (record.contacts.empty()) {
                    record.first = first;
                    record.second = second;
                    record.relativeVelocity = relative;
                }
                record.contacts.push_back({at, normal, first, second});
            }
        }
        // Messages are copied out before any is sent, because a handler may destroy colliders or
        // change the simulation while the maps would still be in use.
        std::vector<std::pair<const char*, ContactRecord>> messages;
        for (auto& [key, record] : now) {
            const auto before = touching.find(key);
            if (before == touching.end()) {
                messages.emplace_back("OnCollisionEnter", record);
            } else {
                messages.emplace_back("OnCollisionStay", record);
            }
        }
        for (auto& [key, record] : touching)
            if (now.find(key) == now.end()) {
                ContactRecord gone = record;
                // An exit has no contact points to report; its relative velocity is the one from
                // the last step in contact.
                gone.contacts.clear();
                messages.emplace_back("OnCollisionExit", std::move(gone));
            }
        // The new pairs are stored before any handler runs, so the state is complete whatever the
        // handlers do.
        touching = std::move(now);
        for (const auto& [name, record] : messages) {
            // Both sides get the message. The record is from the first side's view, so the second
            // call negates the velocity and flips the normals.
            Deliver(name, record.first.get(), record.second.get(), record.relativeVelocity, record.contacts, false);
            Deliver(name, record.second.get(), record.first.get(), -record.relativeVelocity, record.contacts, true);
        }
    }

    static void Deliver(const char* message, Collider* self, Collider* other, const Vector3& relativeVelocity,
                        const std::vector<ContactPoint>& contacts, bool flip) {
        if (self == nullptr || other == nullptr) return;  // destroyed by an earlier handler
        Collision collision;
        collision.relativeVelocity = relativeVelocity;
        collision.collider = other;
        collision.rigidbody = other->get_attachedRigidbody();
        collision.gameObject = other->get_gameObject();
        for (ContactPoint point : contacts) {
            // The loop works on a copy of each point, so the shared record keeps its direction for
            // the other side.
            if (flip) point.normal = -point.normal;
            point.thisCollider = self;
            point.otherCollider = other;
            collision.contacts.push_back(point);
        }
        // Both receivers are held as Refs from before the first send: if that handler destroys one
        // of them, its Ref turns null and the second send is skipped.
        const Ref<GameObject> target = self->get_gameObject();
        const Rigidbody* body = self->get_attachedRigidbody();
        const Ref<GameObject> bodyObject = body != nullptr ? body->get_gameObject() : nullptr;
        if (GameObject* object = target.get()) object->SendMessage(message, std::any(collision), SendMessageOptions::DontRequireReceiver);
        // A collider on a child object also reports to its body's object; when the two are the
        // same, the message goes out once.
        if (GameObject* object = bodyObject.get(); object != nullptr && object != target.get())
            object->SendMessage(message, std::any(collision), SendMessageOptions::DontRequireReceiver);
    }

    // --- step ------------------------------------------------------------------

    // The checks and the push of one body before the simulation steps; false
    // when its object is inactive.
    bool Prepare(BodyEntry& body, const btVector3& gravity) {
        // An inactive object's body leaves the world, and its joints go with it; it enters again
        // on a later step once the object is active.
        if (!body.body->get_gameObject()->get_activeInHierarchy()) {
            Leave(body);
            return false;
        }
        if (body.dirty) Build(body);
        // A switch between kinematic and dynamic needs a fresh entry, because Enter sets the flags
        // and mass that Bullet reads when a body is added. Build has already taken a dirty body
        // out, so both cases meet at Enter.
        if (body.inWorld && body.kinematic != body.body->get_isKinematic()) Leave(body);
        if (!body.inWorld) Enter(body);
        Push(body, gravity);
        return true;
    }

    // Keeps the order of the bodies and notes the version of the object activations, so that Step
    // can tell when the list no longer holds.
    void ListTended() {
        tended.clear();
        for (auto& body : bodies)
            if (body->inWorld && !body->Unread()) tended.push_back(body.get());
        tendedListed = true;
        tendedFindableVersion = FindableVersion();
    }

    void Step(float deltaTime) {
        if (bodies.empty() || !(deltaTime > 0.0f)) return;
        world.SyncAll();
        const btVector3 gravity = ToBullet(Physics::get_gravity());
        Dynamics().setGravity(gravity);
        // While nothing structural has changed, only the listed bodies are prepared and anyActive
        // keeps its value from the full pass.
        if (tendedListed && tendedFindableVersion == FindableVersion()) {
            // A parked body's push would leave it as it is: stale, at rest.
            for (std::size_t i = 0; i < tended.size(); ++i) Prepare(*tended[i], gravity);
        } else {
            tendedListed = false;
            anyActive = false;
            // Prepare stands on the left of ||, so it runs for each body; the other way round, the
            // first active body would cut the rest off.
            for (auto& entry : bodies) anyActive = Prepare(*entry, gravity) || anyActive;
        }
        // With no active body Bullet is not stepped and no messages are sent. The list stays
        // invalid, so the next step looks at all bodies again.
        if (!anyActive) {
            tendedListed = false;
            return;
        }
        // A joint that could not connect is tried again once the bodies have changed.
        for (auto& joint : joints)
            if (joint->constraint == nullptr && joint->triedAt != bodiesVersion) {
                Connect(*joint);
                // A joint that fails at version 5 is skipped until the version moves on. Versions
                // start at 1, so a triedAt of 0 never matches and forces a try.
                if (joint->constraint == nullptr) joint->triedAt = bodiesVersion;
            }
        // Listed only after the joints, since connecting one can make a parked body matter.
        if (!tendedListed) ListTended();
        // With 0 substeps Bullet advances once by exactly deltaTime, instead of splitting the time
        // into its own fixed steps.
        Dynamics().stepSimulation(deltaTime, 0);
        for (BodyEntry* body : tended)
            if (body->inWorld && !body->poseStale) Pull(*body);
        // Comes after the results are pulled, so handlers see the new poses and velocities, and
        // after the loop over tended, which a handler may change by removing a body.
        Collisions();
    }
};

PhysicsDynamics::State& PhysicsDynamics::TheState() {
    static State state;
    return state;
}

// Adding a body twice has no effect. Only the entry is made here; the Bullet body follows in the
// next step in which the object is active.
void PhysicsDynamics::AddBody(Rigidbody& body) {
    if (body.entry != nullptr) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &body;
    body.entry = entry.get();
    TheState().bodies.push_back(std::move(entry));
    ++TheState().bodiesVersion;
    TheState().tendedListed = false;
}

void PhysicsDynamics::RemoveBody(Rigidbody& body) {
    BodyEntry* entry = body.entry;
    if (entry == nullptr) return;
    State& state = TheState();
    // Takes the body out of Bullet and drops its constraints while the entry still exists.
    state.Leave(*entry);
    for (auto& joint : state.joints) {
        // Dropping a constraint leaves these pointers set, so they are cleared before the entry is
        // freed; a later entry could get the same address and be mistaken for it.
        if (joint->first == entry) joint->first = nullptr;
        if (joint->second == entry) joint->second = nullptr;
    }
    body.entry = nullptr;
    ++state.bodiesVersion;
    // The tended list holds raw pointers, so the entry goes from it at once and not just at the
    // next listing.
    std::erase(state.tended, entry);
    state.tendedListed = false;
    auto& bodies = state.bodies;
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [entry](const auto& e) { return e.get() == entry; }),
                 bodies.end());
}

// Only registers the joint; Connect runs in a later step, when its bodies may be in the world.
void PhysicsDynamics::AddJoint(Joint& joint) {
    if (joint.entry != nullptr) return;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    joint.entry = entry.get();
    TheState().joints.push_back(std::move(entry));
}

void PhysicsDynamics::RemoveJoint(Joint& joint) {
    JointEntry* entry = joint.entry;
    if (entry == nullptr) return;
    State& state = TheState();
    // The constraint leaves Bullet before its owner, the entry, is erased below.
    state.DropConstraint(*entry);
    joint.entry = nullptr;
    auto& joints = state.joints;
    joints.erase(std::remove_if(joints.begin(), joints.end(), [entry](const auto& e) { return e.get() == entry; }),
                 joints.end());
}

// Drops the constraint instead of adjusting it, so the next simulated step connects the joint with
// the new values, or leaves it waiting if its bodies are not ready.
void PhysicsDynamics::JointChanged(Joint& joint) {
    if (joint.entry == nullptr) return;
    TheState().DropConstraint(*joint.entry);
    joint.entry->triedAt = 0;
}

void PhysicsDynamics::ColliderChanged(Collider& collider) {
    if (collider.get_gameObject() == nullptr) return;
    Rigidbody* body = collider.get_attachedRigidbody();
    if (body != nullptr && body->entry != nullptr) {
        // Marks only, so several changes between two steps cost one rebuild.
        body->entry->dirty = true;
        TheState().tendedListed = false;
    }
}

// Has the next step look at all bodies, which is how a parked body that stops being kinematic is
// noticed.
void PhysicsDynamics::BodyChanged(Rigidbody& body) {
    if (body.entry != nullptr) TheState().tendedListed = false;
}

Vector3 PhysicsDynamics::CenterOfMass(const Rigidbody& body) {
    const Transform& transform = *body.get_transform();
    // Before the first build, or with a rebuild due, the stored centre does not match the
    // colliders, so the body's position is answered instead.
    if (body.entry == nullptr || body.entry->dirty) return transform.get_position();
    return transform.get_position() + transform.get_rotation() * body.entry->centerOfMass;
}

// Goes back to the starting state only when no body or joint is left and the world agrees to reset
// as well; otherwise nothing here changes.
void PhysicsDynamics::ResetIfEmpty() {
    State& state = TheState();
    if (!state.bodies.empty() || !state.joints.empty()) return;
    if (!state.world.ResetIfEmpty()) return;
    state.touching.clear();
    // The version can restart because no joint is left that remembers an older one in triedAt.
    state.bodiesVersion = 1;
    state.tended.clear();
    state.tendedListed = false;
}

void PhysicsDynamics::Step(float deltaTime) {
    TheState().Step(deltaTime);
}

}  // namespace engine::detail
