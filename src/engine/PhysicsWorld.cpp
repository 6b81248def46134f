/*
 * Keeps a Bullet world in step with the engine's colliders and answers ray, sphere-sweep and
 * overlap queries against them. Registering a collider only files an entry and marks it dirty; the
 * next query's sync pass works out its world shape, makes or replaces its Bullet shape and sets
 * its broadphase box. A query then lets the broadphase gather candidates into one shared list,
 * drops those the filter refuses, and runs its own exact tests on the rest. The same Bullet world
 * also holds the rigid bodies and joints of the simulation, so a pair filter decides which of the
 * two sorts may meet, and the step skips upkeep that has no effect.
 */
#include "engine/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/PhysicsDynamics.h"
#include "engine/PhysicsGeometry.h"
#include "engine/Quaternion.h"
#include "engine/RaycastHit.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"

namespace engine::detail {

namespace {

// Rays longer than this are cut for the broadphase only (its box tests need a
// finite end); the exact tests take the real distance.
constexpr float kBroadphaseReach = 1e8f;
// Slack round each collider's box in the broadphase, so float rounding at a
// face never loses a candidate.
constexpr float kBroadphasePad = 1e-3f;

btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

Vector3 FromBullet(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

Vector3 Abs(const Vector3& v) {
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

float MaxComponent(const Vector3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// Counts on a default Vector3 being all zeros, as do the sums in Refresh that start from one.
Vector3 AxisVector(int axis) {
    Vector3 v;
    v[axis] = 1.0f;
    return v;
}

// Weights of a, b, c for a point in the triangle's plane.
Vector3 Barycentric(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
    const float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
    // Solves the two-by-two system for the weights of b and c by Cramer's rule. With a=(0,0,0),
    // b=(2,0,0), c=(0,2,0) and p=(1,0.5,0): d00=4, d01=0, d11=4, d20=2, d21=1, so the denominator
    // is 16, v=8/16=0.5, w=4/16=0.25, and the result is (0.25, 0.5, 0.25).
    const float denominator = d00 * d11 - d01 * d01;
    // A collapsed triangle has no unique weights; giving everything to the first corner avoids a
    // division by nearly zero.
    if (std::fabs(denominator) < 1e-20f) return Vector3(1.0f, 0.0f, 0.0f);
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    return Vector3(1.0f - v - w, v, w);
}

// A mesh collider's triangles as read from its mesh, with Bullet's tree over them.
struct MeshShape {
    std::vector<btScalar> vertices;  // x, y, z per vertex, mesh space
    std::vector<int> indices;        // every sub-mesh in order
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    Bounds localBounds;
    // The tree points to this array, and the array points into `vertices` and `indices` without
    // copying them. Neither vector may change size after the build. The declaration order matters
    // too: members are destroyed in reverse, so the tree goes first and the vectors last.
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> tree;

    [[nodiscard]] int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    [[nodiscard]] Vector3 Vertex(int index) const {
        return Vector3(vertices[3 * index], vertices[3 * index + 1], vertices[3 * index + 2]);
    }
};

// Gives null when there is no mesh, no vertex or no whole triangle. Refresh takes null to mean
// that the collider has no place in the world.
std::unique_ptr<MeshShape> BuildMeshShape(const Mesh* mesh) {
    if (mesh == nullptr) return nullptr;
    auto shape = std::make_unique<MeshShape>();
    const auto& vertices = mesh->get_vertices();
    shape->indices = mesh->get_triangles();
    // Integer division drops a trailing incomplete triangle: 7 indices become 7 / 3 * 3 = 6.
    shape->indices.resize(shape->indices.size() / 3 * 3);
    if (vertices.empty() || shape->indices.empty()) return nullptr;
    shape->vertices.reserve(vertices.size() * 3);
    // Starts at a real vertex, because a box started at the origin would always contain the
    // origin, however far away the mesh lies.
    Bounds bounds(vertices.front(), Vector3::zero);
    for (const Vector3& v : vertices) {
        shape->vertices.insert(shape->vertices.end(), {v.x, v.y, v.z});
        bounds.Encapsulate(v);
    }
    shape->localBounds = bounds;
    // A channel is kept only if it has one entry per vertex, so FillMeshHit can index it with
    // vertex indices without a range check. Otherwise it stays empty, which FillMeshHit tests for.
    if (mesh->get_uv().size() == vertices.size()) shape->uv = mesh->get_uv();
    if (mesh->get_uv2().size() == vertices.size()) shape->uv2 = mesh->get_uv2();
    // The whole mesh goes in as a single part, so the triangle index that Bullet hands back is
    // also the position of the triangle in `indices`, divided by three. Strides are in bytes.
    shape->array = std::make_unique<btTriangleIndexVertexArray>(
        shape->TriangleCount(), shape->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), shape->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    shape->tree = std::make_unique<btBvhTriangleMeshShape>(shape->array.get(), true);
    return shape;
}

enum class ShapeKind { Sphere, Box, Capsule, Mesh };

}  // namespace

// One collider's place in the world: its Bullet object and the world-space
// shape that the exact tests use, as of the last sync.
struct ColliderEntry {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    // Index of this entry in both Impl::entries and Impl::slots. Remove moves the last entry into
    // a freed place and must correct this number.
    std::size_t slot = 0;
    ShapeKind kind = ShapeKind::Sphere;

    // True while `object` is registered with the Bullet world. It is false before the first sync
    // and for a mesh collider whose mesh gives no triangles; such an entry answers no query.
    bool inWorld = false;

    // world shape (scale applied)
    Vector3 center;
    Quaternion rotation;
    Quaternion inverseRotation;
    // Half-sizes along the box's own axes, after scaling and without sign.
    Vector3 extents;      // box
    float radius = 0.0f;  // sphere, capsule
    // The ends of the capsule's inner segment, round caps left out; both ends coincide when the
    // capsule is no taller than it is wide.
    Vector3 a, b;         // capsule segment
    Matrix4x4 meshToWorld;
    Matrix4x4 worldToMesh;
    bool meshMirrored = false;
    std::unique_ptr<MeshShape> mesh;
    Bounds bounds;

    // Holds raw pointers to this entry and to `shape`, so an entry must keep its address while it
    // is registered. The list of unique_ptr sees to that even when it grows or is reordered.
    btCollisionObject object;
    // For a mesh this wraps the tree inside `mesh`. It is declared after `mesh` and therefore
    // destroyed before it; Refresh keeps the same order when it rebuilds.
    std::unique_ptr<btCollisionShape> shape;
    Vector4 shapeSize;  // the dimensions `shape` was made with
};

namespace {

// Collects every proxy that the broadphase finds along a ray or swept box.
struct CandidateCollector final : btBroadphaseRayCallback {
    // The list belongs to the caller, which empties it before the search. The same collector
    // serves both the ray walk and the box test, since each reports through process().
    std::vector<ColliderEntry*>& found;
    explicit CandidateCollector(std::vector<ColliderEntry*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // This check must come before the cast below: only the objects of colliders are known here
        // to carry a ColliderEntry as their user pointer.
        if (object->getUserIndex() == PhysicsWorld::BodyTag) return true;  // rigid bodies answer through their colliders
        found.push_back(static_cast<ColliderEntry*>(object->getUserPointer()));
        return true;
    }
};

// Visits a mesh collider's triangles (mesh space) as world-space corners.
template <class Visit>
struct TriangleVisitor final : btTriangleCallback {
    const ColliderEntry& entry;
    Visit visit;
    TriangleVisitor(const ColliderEntry& e, Visit v) : entry(e), visit(std::move(v)) {}
    void processTriangle(btVector3* triangle, int, int triangleIndex) override {
        Vector3 corners[3];
        // The queries walk the raw tree and not the scaled wrapper in `entry.shape`, so the
        // corners arrive unscaled and the full matrix, scale included, is applied here exactly
        // once.
        for (int i = 0; i < 3; ++i) corners[i] = entry.meshToWorld.MultiplyPoint3x4(FromBullet(triangle[i]));
        // A mirroring scale turns the winding over; swap to keep the front face.
        if (entry.meshMirrored) std::swap(corners[1], corners[2]);
        visit(triangleIndex, corners[0], corners[1], corners[2]);
    }
};

// Exists so that the type of a lambda can be deduced. The visitor holds a copy of the lambda, so
// results must leave through variables captured by reference.
template <class Visit>
TriangleVisitor<Visit> MakeVisitor(const ColliderEntry& entry, Visit visit) {
    return TriangleVisitor<Visit>(entry, std::move(visit));
}

// Half-size of the mesh-space box round a world-space sphere of `radius`.
Vector3 LocalReach(const ColliderEntry& entry, float radius) {
    // Maps the three half-axes of the sphere's enclosing cube into mesh space and adds up their
    // absolute parts. The box may be larger than the tightest one, but it loses no triangle. With
    // a mesh scaled by (2,1,1) and radius 1, the reach is (0.5,1,1).
    return Abs(entry.worldToMesh.MultiplyVector(Vector3(radius, 0, 0))) +
           Abs(entry.worldToMesh.MultiplyVector(Vector3(0, radius, 0))) +
           Abs(entry.worldToMesh.MultiplyVector(Vector3(0, 0, radius)));
}

void LocalSphereBox(const ColliderEntry& entry, const Vector3& center, float radius, btVector3& min, btVector3& max) {
    const Vector3 local = entry.worldToMesh.MultiplyPoint3x4(center);
    const Vector3 reach = LocalReach(entry, radius);
    min = ToBullet(local - reach);
    max = ToBullet(local + reach);
}

void FillMeshHit(const ColliderEntry& entry, int triangleIndex, const Vector3& barycentric, RaycastHit& hit) {
    const MeshShape& mesh = *entry.mesh;
    // Weights in the mesh's own vertex order (the visitor may have swapped two).
    const Vector3 weights = entry.meshMirrored ? Vector3(barycentric.x, barycentric.z, barycentric.y) : barycentric;
    // `hit` must already have been through Fill, which resets the whole record and would wipe what
    // is set here.
    hit.set_triangleIndex(triangleIndex);
    hit.set_barycentricCoordinate(weights);
    // The three vertex indices of the triangle, in the mesh's own order, which is why the weights
    // are put back into that order first. If the visitor swapped two corners, weights
    // (0.2,0.5,0.3) become (0.2,0.3,0.5).
    const int* corner = &mesh.indices[3 * triangleIndex];
    auto interpolate = [&](const std::vector<Vector2>& channel) {
        // A mesh without this channel reports a default coordinate.
        if (channel.empty()) return Vector2();
        return channel[corner[0]] * weights.x + channel[corner[1]] * weights.y + channel[corner[2]] * weights.z;
    };
    hit.set_textureCoord(interpolate(mesh.uv));
    hit.set_textureCoord2(interpolate(mesh.uv2));
}

}  // namespace

// Which pairs the simulation looks at: a rigid body against another body or
// against a solid collider that belongs to no body (a body's own colliders are
// simulated as the body's compound shape). Colliders never pair among themselves.
//
// A body without shapes (every collider on it off, as on a live animal's
// ragdoll parts) can make no contact; its pairs are skipped where the overlap
// itself has no effect either: against a collider, or where one side is
// kinematic (two overlapping dynamic bodies share a sleeping island). A body
// gets new shapes, or turns kinematic, only by leaving and re-entering the
// world, which asks again.
struct PairFilter final : btOverlapFilterCallback {
    // Only a compound with no children counts. A body with a null shape or with a single plain
    // shape is not shapeless by this test.
    static bool Shapeless(const btCollisionObject& body) {
        const btCollisionShape* shape = body.getCollisionShape();
        return shape != nullptr && shape->isCompound() &&
               static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0;
    }

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
        const bool firstBody = first->getUserIndex() == PhysicsWorld::BodyTag;
        const bool secondBody = second->getUserIndex() == PhysicsWorld::BodyTag;
        if (firstBody && secondBody) {
            if (!Shapeless(*first) && !Shapeless(*second)) return true;
            // At least one side has no shapes, so no contact can come of it. The pair is kept only
            // when both are dynamic, for the sake of the shared sleeping island; one kinematic
            // side is enough to drop it.
            return !first->isKinematicObject() && !second->isKinematicObject();
        }
        if (!firstBody && !secondBody) return false;
        if (Shapeless(firstBody ? *first : *second)) return false;
        // Exactly one side is a body at this point, so the other one's user pointer is a
        // ColliderEntry.
        const auto* entry = static_cast<const ColliderEntry*>((firstBody ? second : first)->getUserPointer());
        return !entry->collider->get_isTrigger() && entry->collider->get_attachedRigidbody() == nullptr;
    }
};

// Bullet's world without the upkeep of kinematic bodies that have no shapes:
// they pair with nothing (PairFilter), so their boxes go unread, and their
// velocity (which the step works out from two equal poses) counts only through
// a joint. A body turns kinematic or gets shapes only by leaving and entering
// again, so the kinematic bodies with shapes are listed as they enter.
//
// The step's box upkeep walks a list of its own, in the world's order, made
// again after an object comes or goes: the objects whose box the step may move.
// Left out are those shapeless kinematic bodies and the colliders, which the
// simulation never activates (they enter disabled) and whose boxes their sync
// keeps. Neither changes while in the world.
struct SimulationWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Both halves are needed: a dynamic body without shapes still has its box kept up, since it
    // may pair with another dynamic body.
    static bool ShapelessKinematic(const btCollisionObject& object) {
        return object.isKinematicObject() && PairFilter::Shapeless(object);
    }

    static bool BoxMoves(const btCollisionObject& object) {
        return object.getActivationState() != DISABLE_SIMULATION && !ShapelessKinematic(object);
    }

    // Bullet's addRigidBody also registers the body through this virtual method, so a new body
    // clears the flag just as a new collider does.
    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        boxedListed = false;
    }
    void removeCollisionObject(btCollisionObject* object) override {
        btDiscreteDynamicsWorld::removeCollisionObject(object);
        boxedListed = false;
    }

    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        Listed(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        Listed(body);
    }
    void removeRigidBody(btRigidBody* body) override {
        // Erased by pointer without a look at the flags, so it also works for a body that no
        // longer counts as kinematic and does nothing for one that was never listed.
        std::erase(shapedKinematic, body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }
    // Runs after the base class has added the body and looks at its flags and shape as they are at
    // that moment. The search keeps a body from being listed twice, which would save its state
    // twice in a step.
    void Listed(btRigidBody* body) {
        if (body->isKinematicObject() && !PairFilter::Shapeless(*body) &&
            std::find(shapedKinematic.begin(), shapedKinematic.end(), body) == shapedKinematic.end())
            shapedKinematic.push_back(body);
    }

    void updateAabbs() override {
        // Impl switches this mode off, so the step normally takes the shorter path below. When it
        // is on, sleeping objects and colliders are updated as well.
        if (m_forceUpdateAllAabbs) {
            for (int i = 0; i < m_collisionObjects.size(); ++i)
                if (!ShapelessKinematic(*m_collisionObjects[i])) updateSingleAabb(m_collisionObjects[i]);
            return;
        }
        if (!boxedListed) {
            boxed.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i)
                if (BoxMoves(*m_collisionObjects[i])) boxed.push_back(m_collisionObjects[i]);
            boxedListed = true;
        }
        // The list includes sleeping bodies. Whether a body is awake is asked at each step, as
        // bodies fall asleep and wake without leaving the world.
        for (btCollisionObject* object : boxed)
            if (object->isActive()) updateSingleAabb(object);
    }

    void saveKinematicState(btScalar timeStep) override {
        // Bullet derives a kinematic body's velocity here from its last saved pose and its present
        // one, which is how a moving platform pushes what touches it.
        for (btRigidBody* body : shapedKinematic)
            if (body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
        // A kinematic body without shapes, once for all the constraints that hold it.
        held.clear();
        // Saving also stores the present pose as the last one. A second save in the same step
        // would compare two equal poses and turn the velocity into zero, so a body held by two
        // joints must be saved at the first and skipped at the second.
        for (int i = 0; i < m_constraints.size(); ++i)
            for (btRigidBody* body : {&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB()})
                if (ShapelessKinematic(*body) && body->getActivationState() != ISLAND_SLEEPING &&
                    std::find(held.begin(), held.end(), body) == held.end()) {
                    held.push_back(body);
                    body->saveKinematicState(timeStep);
                }
    }

    std::vector<btRigidBody*> shapedKinematic;
    // Scratch list of saveKinematicState, a member only so that its storage is reused from step to
    // step.
    std::vector<btRigidBody*> held;
    std::vector<btCollisionObject*> boxed;  // in m_collisionObjects' order
    bool boxedListed = false;
};

// The order of members matters. The world uses the configuration, dispatcher, broadphase and
// solver by pointer, so it is declared after them and destroyed before them. The entries come
// after the world and are destroyed before it, so their objects must have been taken out of the
// world by then.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SimulationWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;

    Impl() {
        // With a callback set, Bullet asks it instead of comparing collision groups and masks, so
        // the filter alone decides about pairs.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // Colliders keep their own boxes in the broadphase; the step updates only the bodies'.
        world.setForceUpdateAllAabbs(false);
    }
    // What each query's sync pass reads, kept apart from the entries and packed
    // so that a pass over thousands of unmoved colliders stays in cache.
    struct SyncSlot {
        const Transform* transform = nullptr;
        ColliderEntry* entry = nullptr;
        std::uint64_t poseVersion = 0;  // the transform's pose version as of the last refresh
        // Refresh also reads this as a sign that a mesh must be read again, which a mere move does
        // not cause.
        bool dirty = true;               // fields changed, or never refreshed
    };

    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::vector<SyncSlot> slots;             // slots[i].entry == entries[i]
    std::vector<ColliderEntry*> candidates;  // reused by every query
    // Colliders that entered the broadphase since its tree was last rebuilt.
    std::size_t insertsSinceOptimize = 0;
    // Nothing moved and nothing was reshaped since the last full sync: skip it.
    std::uint64_t syncedWorldPoseVersion = 0;
    // Set whenever some slot is marked dirty, because a changed field does not move the world pose
    // version. Starts true so that the first pass runs.
    bool slotsDirty = true;

    // --- sync ------------------------------------------------------------------

    static bool NeedsSync(const SyncSlot& slot) {
        return slot.dirty || slot.transform->get_poseVersion() != slot.poseVersion;
    }

    // Brings a single collider up to date and leaves the world-wide markers alone, so the next
    // SyncAll still visits the others.
    void Sync(ColliderEntry& entry) {
        SyncSlot& slot = slots[entry.slot];
        if (NeedsSync(slot)) Refresh(slot);
    }

    void SyncAll() {
        // The usual case for several queries in a row with nothing moved: one flag and one number
        // are compared and no slot is read.
        if (!slotsDirty && Transform::get_worldPoseVersion() == syncedWorldPoseVersion) return;
        for (SyncSlot& slot : slots)
            if (NeedsSync(slot)) Refresh(slot);
        slotsDirty = false;
        syncedWorldPoseVersion = Transform::get_worldPoseVersion();
        // Trees grown one insertion at a time answer rays slower; rebuild once a
        // good share of the colliders is new.
        if (insertsSinceOptimize >= 64 && insertsSinceOptimize * 4 >= entries.size()) {
            // With 256 colliders, 64 new ones are enough (64 * 4 = 256); with 1000 it takes 250.
            // The floor of 64 keeps small scenes from rebuilding after every few additions.
            broadphase.optimize();
            insertsSinceOptimize = 0;
        }
    }

    // Works out the world shape from the transform and the collider's fields, then touches Bullet
    // as little as it can: a collider that only moved gets a new pose and box, while one whose
    // dimensions changed gets a new shape and re-enters the world.
    void Refresh(SyncSlot& slot) {
        ColliderEntry& entry = *slot.entry;
        const Transform& transform = *entry.transform;
        const Matrix4x4& matrix = transform.get_localToWorldMatrix();
        const Vector3 position = transform.get_position();
        const Quaternion rotation = transform.get_rotation();
        const Vector3 scale = transform.get_lossyScale();
        const Vector3 absScale = Abs(scale);
        // Taken before the flag is cleared at the end. Only meshes need it, since the other kinds
        // show a change through `size`.
        const bool reshaped = slot.dirty;
        Vector4 size;  // all that the Bullet shape is made from (MakeShape)
        bool valid = true;

        entry.rotation = rotation;
        entry.inverseRotation = Quaternion::Inverse(rotation);
        switch (entry.kind) {
            case ShapeKind::Sphere: {
                const auto& sphere = static_cast<const SphereCollider&>(*entry.collider);
                entry.center = matrix.MultiplyPoint3x4(sphere.get_center());
                // A sphere stays a sphere under uneven scale by following the largest axis: radius
                // 0.5 with scale (1,2,3) gives 1.5, and a box 3 wide.
                entry.radius = std::fabs(sphere.get_radius()) * MaxComponent(absScale);
                entry.bounds = Bounds(entry.center, Vector3::one * (2.0f * entry.radius));
                size = Vector4(entry.radius, 0, 0, 0);
                break;
            }
            case ShapeKind::Box: {
                const auto& box = static_cast<const BoxCollider&>(*entry.collider);
                entry.center = matrix.MultiplyPoint3x4(box.get_center());
                // Negative sizes and scales lose their sign: size (2,1,1) with scale (-3,1,1)
                // gives extents (3,0.5,0.5).
                entry.extents = Abs(Vector3::Scale(box.get_size(), scale)) * 0.5f;
                Vector3 reach;
                // The world box of a turned box: each half-axis is rotated and its absolute parts
                // are added. Extents (1,1,1) turned by 45 degrees about z reach about 0.707 +
                // 0.707 = 1.414 along x and y, and 1 along z.
                for (int i = 0; i < 3; ++i) reach += Abs(rotation * AxisVector(i)) * entry.extents[i];
                entry.bounds = Bounds(entry.center, reach * 2.0f);
                size = Vector4(entry.extents.x, entry.extents.y, entry.extents.z, 0);
                break;
            }
            case ShapeKind::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(*entry.collider);
                const int axis = capsule.get_direction();
                // The two axes across the capsule, which scale its radius; for direction 1 they
                // are 2 and 0.
                const int i = (axis + 1) % 3, j = (axis + 2) % 3;
                entry.center = matrix.MultiplyPoint3x4(capsule.get_center());
                entry.radius = std::fabs(capsule.get_radius()) * std::max(absScale[i], absScale[j]);
                // Half the full height, caps included, but at least the radius. Height 2 and
                // radius 0.5 give 1, leaving 0.5 of segment on either side of the centre. Height 1
                // and radius 0.8 give 0.8, leaving none, so the capsule becomes a sphere.
                const float half = std::max(std::fabs(capsule.get_height()) * absScale[axis] * 0.5f, entry.radius);
                const Vector3 along = rotation * AxisVector(axis) * (half - entry.radius);
                entry.a = entry.center - along;
                entry.b = entry.center + along;
                Bounds bounds(entry.a, Vector3::zero);
                bounds.Encapsulate(entry.b);
                bounds.Expand(2.0f * entry.radius);
                entry.bounds = bounds;
                const float cylinder = 2.0f * (half - entry.radius);
                // The axis is part of the size so that turning the capsule to another direction
                // counts as a resize; MakeShape reads it back to choose the class.
                size = Vector4(entry.radius, cylinder, static_cast<float>(axis), 0);
                break;
            }
            case ShapeKind::Mesh: {
                if (reshaped) {
                    // Order matters here: the object leaves the world first, then the shape that
                    // wraps the old tree is dropped, and only then is the mesh that owns the tree
                    // replaced.
                    if (entry.inWorld) RemoveFromWorld(entry);
                    entry.shape.reset();
                    entry.mesh = BuildMeshShape(static_cast<const MeshCollider&>(*entry.collider).get_sharedMesh());
                }
                valid = entry.mesh != nullptr;
                if (!valid) break;
                // For a mesh this is the origin of its pose, not the middle of its box; HitMesh
                // takes the middle from `bounds`.
                entry.center = position;
                entry.meshToWorld = Matrix4x4::TRS(position, rotation, scale);
                entry.worldToMesh = entry.meshToWorld.get_inverse();
                // Negative for an odd number of mirrored axes: scale (-1,1,1) turns the winding
                // over, (-1,-1,1) does not.
                entry.meshMirrored = entry.meshToWorld.get_determinant() < 0.0f;
                const Bounds& local = entry.mesh->localBounds;
                Bounds bounds(entry.meshToWorld.MultiplyPoint3x4(local.get_min()), Vector3::zero);
                for (int corner = 1; corner < 8; ++corner) {
                    const Vector3 extent = local.get_extents();
                    // Each bit of `corner` picks a side on one axis: 5 is binary 101, so +x, -y,
                    // +z. Corner 0 is the minimum, already in the box from the start.
                    const Vector3 offset((corner & 1) ? extent.x : -extent.x, (corner & 2) ? extent.y : -extent.y,
                                         (corner & 4) ? extent.z : -extent.z);
                    bounds.Encapsulate(entry.meshToWorld.MultiplyPoint3x4(local.get_center() + offset));
                }
                entry.bounds = bounds;
                size = Vector4(absScale.x, absScale.y, absScale.z, 0);
                break;
            }
        }

        if (!valid) {
            if (entry.inWorld) RemoveFromWorld(entry);
        } else {
            // The pose sits at the collider's centre, its own offset included, because Bullet's
            // spheres, boxes and capsules are built round their origin.
            btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(entry.center));
            entry.object.setWorldTransform(pose);
            // Compared bit by bit, so the slightest change of a dimension makes a new shape, while
            // a NaN that stays the same does not cause a rebuild at every sync.
            const bool resized = std::memcmp(&size, &entry.shapeSize, sizeof(Vector4)) != 0;
            if (entry.shape == nullptr || resized || !entry.inWorld) {
                // A new shape re-enters the broadphase with it; only a collider new
                // to the broadphase counts towards its rebuild.
                const bool reentry = entry.inWorld;
                // The object still points to the old shape, so it must be out of the world before
                // that shape is freed.
                if (entry.inWorld) RemoveFromWorld(entry);
                if (entry.shape == nullptr || resized) {
                    entry.shape = MakeShape(entry.kind, size, entry);
                    entry.shapeSize = size;
                }
                // The shape must be set before the object enters, since Bullet asks it for a box
                // on entry.
                entry.object.setCollisionShape(entry.shape.get());
                AddToWorld(entry);
                if (!reentry) ++insertsSinceOptimize;
            }
            const Vector3 pad = Vector3::one * kBroadphasePad;
            // Replaces the box that Bullet worked out on entry with the exact bounds plus the pad.
            // It comes last because the object has a broadphase handle only while it is in the
            // world.
            broadphase.setAabb(entry.object.getBroadphaseHandle(), ToBullet(entry.bounds.get_min() - pad),
                               ToBullet(entry.bounds.get_max() + pad), &dispatcher);
        }
        slot.poseVersion = transform.get_poseVersion();
        // Cleared for an unusable mesh as well, so it is not read again at each query but waits
        // until it moves or is marked as changed.
        slot.dirty = false;
    }

    void AddToWorld(ColliderEntry& entry) {
        // Colliders pair only with rigid bodies (PairFilter); the simulation never moves them.
        entry.object.setActivationState(DISABLE_SIMULATION);
        // The mask leaves out static objects but keeps Bullet's default group, which is the group
        // of the ray in BareRayTestAll; without it that ray would pass through the colliders.
        world.addCollisionObject(&entry.object, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        entry.inWorld = true;
    }

    static std::unique_ptr<btCollisionShape> MakeShape(ShapeKind kind, const Vector4& size, const ColliderEntry& entry) {
        switch (kind) {
            case ShapeKind::Sphere:
                return std::make_unique<btSphereShape>(size.x);
            case ShapeKind::Box:
                // Bullet takes half-sizes here, which is what the extents are.
                return std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z));
            case ShapeKind::Capsule:
                // Bullet's capsule height is the length between the cap centres, matching the
                // `cylinder` value from Refresh. Any axis other than 0 and 2 gets the upright
                // capsule along y.
                if (size.z == 0.0f) return std::make_unique<btCapsuleShapeX>(size.x, size.y);
                if (size.z == 2.0f) return std::make_unique<btCapsuleShapeZ>(size.x, size.y);
                return std::make_unique<btCapsuleShape>(size.x, size.y);
            case ShapeKind::Mesh:
                // The wrapper only adds a scale and shares the tree, so rescaling a mesh collider
                // does not build the tree again.
                return std::make_unique<btScaledBvhTriangleMeshShape>(entry.mesh->tree.get(),
                                                                      btVector3(size.x, size.y, size.z));
        }
        return nullptr;
    }

    // The object must be in the world; the callers check `inWorld` first.
    void RemoveFromWorld(ColliderEntry& entry) {
        world.removeCollisionObject(&entry.object);
        entry.inWorld = false;
    }

    // --- exact tests -----------------------------------------------------------

    // The hit of a ray (radius 0) or swept sphere on one collider, within maxDistance.
    bool Hit(ColliderEntry& entry, const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
             bool hitBackfaces, RaycastHit& hit) {
        // Counted in lengths of `direction` and reported as the distance, so `direction` has to be
        // a unit vector for distances in world units.
        float t = 0.0f;
        switch (entry.kind) {
            case ShapeKind::Sphere: {
                // Sweeping a sphere is the same as casting a ray at a target grown by its radius.
                // With radius 0.5 along x at a sphere of radius 1 centred at x=10, t is 8.5; the
                // contact below is put back on the real surface at x=9.
                if (!RaySphere(origin, direction, entry.center, entry.radius + radius, t) || t > maxDistance)
                    return false;
                const Vector3 normal = (origin + direction * t - entry.center).get_normalized();
                Fill(hit, entry, entry.center + normal * entry.radius, normal, t);
                return true;
            }
            case ShapeKind::Box: {
                // The box's frame is only moved and turned, with the scale already in the extents,
                // so t means the same distance there as in the world.
                const Vector3 o = entry.inverseRotation * (origin - entry.center);
                const Vector3 d = entry.inverseRotation * direction;
                Vector3 point, normal;
                if (radius <= 0.0f) {
                    int axis = 0;
                    if (!RayBox(o, d, entry.extents, t, axis) || t > maxDistance) return false;
                    // The struck face looks against the ray: a ray travelling towards +x meets the
                    // face whose normal is -x.
                    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
                    point = o + d * t;
                    point[axis] = normal[axis] * entry.extents[axis];  // exactly on the face
                } else {
                    if (!SweepSphereBox(o, d, entry.extents, radius, t) || t > maxDistance) return false;
                    const Vector3 swept = o + d * t;
                    // The contact is the box point nearest to the sphere's centre at the hit, so
                    // edges and corners give slanted normals. With extents (1,1,1), radius 0.5 and
                    // the centre at (1.3,1.4,0), the contact is (1,1,0) and the normal
                    // (0.6,0.8,0).
                    point = ClosestPointOnBox(swept, entry.extents);
                    normal = (swept - point).get_normalized();
                }
                Fill(hit, entry, entry.center + entry.rotation * point, entry.rotation * normal, t);
                return true;
            }
            case ShapeKind::Capsule: {
                if (!RayCapsule(origin, direction, entry.a, entry.b, entry.radius + radius, t) || t > maxDistance)
                    return false;
                const Vector3 swept = origin + direction * t;
                // The same growing trick as for the sphere: the nearest point of the inner segment
                // gives the normal, and the collider's own radius gives the contact.
                const Vector3 axisPoint = ClosestPointOnSegment(swept, entry.a, entry.b);
                const Vector3 normal = (swept - axisPoint).get_normalized();
                Fill(hit, entry, axisPoint + normal * entry.radius, normal, t);
                return true;
            }
            case ShapeKind::Mesh:
                return HitMesh(entry, origin, direction, radius, maxDistance, hitBackfaces, hit);
        }
        return false;
    }

    bool HitMesh(ColliderEntry& entry, const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                 bool hitBackfaces, RaycastHit& hit) {
        // Only as far as the far side of the mesh's box: keeps the tree walk short.
        const float reach =
            (origin - entry.bounds.get_center()).get_magnitude() + entry.bounds.get_extents().get_magnitude() + radius;
        // Also makes an endless ray finite, as the tree needs an end point. If the middle of the
        // box is 10 away and its half-diagonal is 2, a ray without limit is walked for 12.
        const float length = std::min(maxDistance, reach);
        const btVector3 from = ToBullet(entry.worldToMesh.MultiplyPoint3x4(origin));
        const btVector3 to = ToBullet(entry.worldToMesh.MultiplyPoint3x4(origin + direction * length));
        float best = std::numeric_limits<float>::infinity();
        int bestTriangle = -1;
        Vector3 bestPoint, bestNormal, bestWeights;
        // The tree only proposes triangles, in mesh space and in no order of distance. Each one is
        // tested again in world space, where t is a real distance even under uneven scale, and the
        // nearest is kept. On a tie the first one visited wins.
        auto consider = [&](int triangleIndex, const Vector3& v0, const Vector3& v1, const Vector3& v2) {
            float t = 0.0f;
            if (radius <= 0.0f) {
                float u = 0.0f, v = 0.0f;
                if (!RayTriangle(origin, direction, v0, v1, v2, hitBackfaces, t, u, v)) return;
                if (t > maxDistance || t >= best) return;
                bestPoint = origin + direction * t;
                bestWeights = Vector3(1.0f - u - v, u, v);
                // Taken from the winding, so a hit on the back face still reports the normal of
                // the front side.
                bestNormal = Vector3::Cross(v1 - v0, v2 - v0).get_normalized();
            } else {
                if (!SweepSphereTriangle(origin, direction, radius, v0, v1, v2, hitBackfaces, t)) return;
                if (t > maxDistance || t >= best) return;
                const Vector3 swept = origin + direction * t;
                bestPoint = ClosestPointOnTriangle(swept, v0, v1, v2);
                bestWeights = Barycentric(bestPoint, v0, v1, v2);
                bestNormal = (swept - bestPoint).get_normalized();
            }
            best = t;
            bestTriangle = triangleIndex;
        };
        auto visitor = MakeVisitor(entry, consider);
        if (radius <= 0.0f) {
            entry.mesh->tree->performRaycast(&visitor, from, to);
        } else {
            // Gives the swept sphere its size in mesh units, since the walk runs in mesh space;
            // this box only selects triangles for the exact test.
            const btVector3 reach = ToBullet(LocalReach(entry, radius));
            entry.mesh->tree->performConvexcast(&visitor, from, to, -reach, reach);
        }
        if (bestTriangle < 0) return false;
        // Fill has to run before FillMeshHit, because it resets the record.
        Fill(hit, entry, bestPoint, bestNormal, best);
        FillMeshHit(entry, bestTriangle, bestWeights, hit);
        return true;
    }

    static void Fill(RaycastHit& hit, const ColliderEntry& entry, const Vector3& point, const Vector3& normal,
                     float distance) {
        // Cast uses one record for many candidates; the reset keeps the triangle data of an
        // earlier mesh hit out of a later sphere or box hit.
        hit = RaycastHit();
        hit.set_point(point);
        hit.set_normal(normal);
        hit.set_distance(distance);
        hit.set_collider(entry.collider);
    }

    // Compares squared distances and counts exact touching as an overlap.
    bool Overlaps(const ColliderEntry& entry, const Vector3& center, float radius) const {
        switch (entry.kind) {
            case ShapeKind::Sphere: {
                const float reach = entry.radius + radius;
                return (center - entry.center).get_sqrMagnitude() <= reach * reach;
            }
            case ShapeKind::Box: {
                // Turned into the box's frame, where the nearest point can be found along its own
                // axes.
                const Vector3 local = entry.inverseRotation * (center - entry.center);
                return (ClosestPointOnBox(local, entry.extents) - local).get_sqrMagnitude() <= radius * radius;
            }
            case ShapeKind::Capsule: {
                const float reach = entry.radius + radius;
                return (ClosestPointOnSegment(center, entry.a, entry.b) - center).get_sqrMagnitude() <= reach * reach;
            }
            case ShapeKind::Mesh: {
                // Only the surface is tested: a sphere that lies wholly inside a closed mesh and
                // reaches no triangle does not overlap it. The walk cannot be stopped early, so
                // after the first touch the remaining visits do nothing.
                bool touching = false;
                auto visitor = MakeVisitor(entry, [&](int, const Vector3& v0, const Vector3& v1, const Vector3& v2) {
                    if (!touching)
                        touching =
                            (ClosestPointOnTriangle(center, v0, v1, v2) - center).get_sqrMagnitude() <= radius * radius;
                });
                btVector3 min, max;
                LocalSphereBox(entry, center, radius, min, max);
                entry.mesh->tree->processAllTriangles(&visitor, min, max);
                return touching;
            }
        }
        return false;
    }

    static bool Passes(const ColliderEntry& entry, const QueryFilter& filter) {
        const Collider& collider = *entry.collider;
        if (collider.get_isTrigger() && !filter.hitTriggers) return false;
        // The mask has one bit per layer: layer 3 passes if bit 3, value 8, is set. The layer must
        // lie within the bits of an int.
        return (filter.layerMask & (1 << collider.get_gameObject()->get_layer())) != 0;
    }
};

// --- PhysicsWorld ---------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& entry : impl->entries) {
        // Objects leave the world before their entries are freed, and each collider forgets its
        // entry, so a collider that outlives the world holds no dangling pointer.
        if (entry->inWorld) impl->RemoveFromWorld(*entry);
        entry->collider->entry = nullptr;
    }
}

// Adding a collider twice has no effect. The Bullet shape is not made here but at the next sync,
// so several fields can be set first at no extra cost.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.entry != nullptr) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = collider.get_transform();
    entry->slot = impl->entries.size();
    // The slot goes in before the entry does, at the same index. The pointer stays good because
    // only the unique_ptr is moved into the list, not the entry itself.
    impl->slots.push_back({entry->transform, entry.get(), 0, true});
    impl->slotsDirty = true;
    // Whatever is not a sphere, box or capsule is taken for a mesh, and Refresh casts it to
    // MeshCollider unchecked. A new kind of collider therefore needs a branch of its own here.
    if (dynamic_cast<SphereCollider*>(&collider) != nullptr)
        entry->kind = ShapeKind::Sphere;
    else if (dynamic_cast<BoxCollider*>(&collider) != nullptr)
        entry->kind = ShapeKind::Box;
    else if (dynamic_cast<CapsuleCollider*>(&collider) != nullptr)
        entry->kind = ShapeKind::Capsule;
    else
        entry->kind = ShapeKind::Mesh;
    entry->object.setUserPointer(entry.get());
    entry->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    collider.entry = entry.get();
    impl->entries.push_back(std::move(entry));
    PhysicsDynamics::ColliderChanged(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderEntry* entry = collider.entry;
    if (entry == nullptr) return;
    // Must happen before the entry is freed below, as the world holds a pointer to its object.
    if (entry->inWorld) impl->RemoveFromWorld(*entry);
    collider.entry = nullptr;
    auto& entries = impl->entries;
    auto& slots = impl->slots;
    const std::size_t slot = entry->slot;
    // Fills the gap with the last entry instead of shifting the rest. Removing slot 1 of 5 moves
    // the entry at 4 to 1 and sets its slot to 1; both lists must change alike. Order in the lists
    // therefore means nothing.
    if (slot + 1 != entries.size()) {
        std::swap(entries[slot], entries.back());
        std::swap(slots[slot], slots.back());
        entries[slot]->slot = slot;
    }
    // Frees the entry, so `entry` must not be used past this point.
    entries.pop_back();
    slots.pop_back();
    PhysicsDynamics::ColliderChanged(collider);
}

// Only marks the change; the work waits for the next sync, so several changes in a row cost one
// refresh. A collider that is not registered is ignored, since Add starts it dirty anyway.
void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    if (collider.entry == nullptr) return;
    impl->slots[collider.entry->slot].dirty = true;
    impl->slotsDirty = true;
    PhysicsDynamics::ColliderChanged(collider);
}

void PhysicsWorld::SyncAll() {
    impl->SyncAll();
}

// The reference lasts only until ResetIfEmpty replaces the world.
btDiscreteDynamicsWorld& PhysicsWorld::get_dynamicsWorld() {
    return impl->world;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object) {
    // A rigid body has no single collider to name, and its user pointer is not read as an entry.
    if (object.getUserIndex() == BodyTag) return nullptr;
    return static_cast<const ColliderEntry*>(object.getUserPointer())->collider;
}

bool PhysicsWorld::ResetIfEmpty() {
    // Entries are counted apart from Bullet's objects, since one may be registered without being
    // in the world. The object count covers rigid bodies, and joints must be gone as well because
    // they refer to bodies.
    if (!impl->entries.empty() || impl->world.getNumCollisionObjects() != 0 || impl->world.getNumConstraints() != 0)
        return false;
    impl = std::make_unique<Impl>();
    return true;
}

// Counts what Bullet's own ray test reports, without a QueryFilter. Rigid bodies are included, and
// a mesh can count once for each triangle that the ray crosses.
int PhysicsWorld::BareRayTestAll(const Vector3& origin, const Vector3& direction, float maxDistance) {
    impl->SyncAll();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * std::min(maxDistance, kBroadphaseReach));
    btCollisionWorld::AllHitsRayResultCallback callback(from, to);
    impl->world.rayTest(from, to, callback);
    return callback.m_collisionObjects.size();
}

std::vector<RaycastHit> PhysicsWorld::Cast(const Vector3& origin, const Vector3& direction, float radius,
                                           float maxDistance, const QueryFilter& filter, bool all) {
    std::vector<RaycastHit> hits;
    impl->SyncAll();
    auto& candidates = impl->candidates;
    // The list is shared by the queries, so the results of one are gone as soon as the next
    // begins.
    candidates.clear();
    CandidateCollector collector(candidates);
    // An endless distance must be cut before it multiplies the direction, as infinity times a zero
    // component is NaN.
    const float length = std::min(maxDistance, kBroadphaseReach);
    for (int i = 0; i < 3; ++i) {
        // The tree's box test reads these fields, and the caller has to fill them in. Direction
        // (0.6,0,-0.8) gives inverses of about 1.667, a very large number and -1.25, with signs 0,
        // 0 and 1; the large number stands in for a division by zero.
        collector.m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
        collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0.0f;
    }
    collector.m_lambda_max = length;
    const btVector3 reach(radius, radius, radius);
    // The reach widens every box by the sphere's radius; for a plain ray it is zero.
    impl->broadphase.rayTest(ToBullet(origin), ToBullet(origin + direction * length), collector, -reach, reach);

    RaycastHit hit;
    float best = std::numeric_limits<float>::infinity();
    for (ColliderEntry* entry : candidates) {
        if (!Impl::Passes(*entry, filter)) continue;
        // When only the nearest hit is wanted, each hit found shortens the search for the
        // remaining candidates. The candidates are not sorted by distance, so all of them still
        // have to be tried.
        const float limit = all ? maxDistance : std::min(maxDistance, best);
        if (!impl->Hit(*entry, origin, direction, radius, limit, filter.hitBackfaces, hit)) continue;
        if (all) {
            hits.push_back(hit);
        } else if (hit.get_distance() < best) {
            best = hit.get_distance();
            if (hits.empty())
                hits.push_back(hit);
            else
                hits.front() = hit;
        }
    }
    // Holds at most one hit unless `all` is set. With `all` the hits come in the order the
    // broadphase found them, not by distance.
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter) {
    std::vector<Collider*> found;
    impl->SyncAll();
    auto& candidates = impl->candidates;
    candidates.clear();
    CandidateCollector collector(candidates);
    const Vector3 reach = Vector3::one * radius;
    // The box round the sphere also catches colliders near its corners that the sphere does not
    // reach; the exact test below removes them, after the cheaper filter.
    impl->broadphase.aabbTest(ToBullet(center - reach), ToBullet(center + reach), collector);
    for (ColliderEntry* entry : candidates)
        if (Impl::Passes(*entry, filter) && impl->Overlaps(*entry, center, radius)) found.push_back(entry->collider);
    return found;
}

bool PhysicsWorld::CastCollider(const Collider& collider, const Vector3& origin, const Vector3& direction,
                                float maxDistance, bool hitBackfaces, RaycastHit& hit) {
    ColliderEntry* entry = collider.entry;
    if (entry == nullptr) return false;
    // Syncs this collider alone, which spares a pass over the others. No filter applies here:
    // triggers and every layer can be hit.
    impl->Sync(*entry);
    if (!entry->inWorld) return false;
    return impl->Hit(*entry, origin, direction, 0.0f, maxDistance, hitBackfaces, hit);
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
    ColliderEntry* entry = collider.entry;
    if (entry == nullptr) return Bounds();
    impl->Sync(*entry);
    // The exact bounds, without the pad that the broadphase uses. A collider without a usable
    // shape gives a default box, the same as one that is not registered.
    return entry->inWorld ? entry->bounds : Bounds();
}

}  // namespace engine::detail
