/*
 * Checks ray, line, sphere-cast and overlap queries against colliders placed in a scene. Shape
 * describes a primitive as data and builds it through the fixture, so the geometric tests can run
 * tables of cases, each in a cleared scene. The remaining tests place colliders directly and then
 * change layers, flags, transforms or lifetimes between queries. Most of those changes are
 * followed by a query with no frame in between, so the queries must see the current state.
 * Expected points and distances follow from simple geometry, such as a default sphere of radius
 * 0.5 at z 5 being met at 4.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Physics.h"
#include "engine/RaycastHit.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/TypeRegistry.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vector3;
using testing_math::Near;

namespace {

class PhysicsRaycast : public PhysicsFixture {};

// A primitive collider described as data, so that tables of cases stay one line each.
struct Shape {
    // Selects which collider Build adds and how it reads size.
    enum class Kind { Sphere, Box, Capsule } kind = Kind::Sphere;
    Vector3 position;
    Vector3 euler;
    // Scale belongs to the object's transform, while center and size are set on the collider in
    // the object's own space, so scale and rotation act on them too.
    Vector3 scale = Vector3::one;
    Vector3 center;
    Vector3 size = Vector3::one;  // box size; sphere radius in x; capsule radius, height, direction

    static Shape Sphere(Vector3 at, float radius = 0.5f) {
        return {Kind::Sphere, at, {}, Vector3::one, {}, {radius, 0, 0}};
    }
    static Shape Box(Vector3 at, Vector3 size = Vector3::one) { return {Kind::Box, at, {}, Vector3::one, {}, size}; }
    // Radius 0.5 and height 2, caps included. The direction is the axis: 0 for x, 1 for y, 2 for
    // z. It travels as a float in size.z and is cast back in Build.
    static Shape Capsule(Vector3 at, int direction = 1) {
        return {Kind::Capsule, at, {}, Vector3::one, {}, {0.5f, 2, static_cast<float>(direction)}};
    }
    // Like the two below, returns a changed copy, so calls can be chained in a table row without
    // altering the original.
    Shape Turned(Vector3 angles) const {
        Shape s = *this;
        s.euler = angles;
        return s;
    }
    Shape Scaled(Vector3 value) const {
        Shape s = *this;
        s.scale = value;
        return s;
    }
    Shape Centered(Vector3 value) const {
        Shape s = *this;
        s.center = value;
        return s;
    }

    Collider* Build(PhysicsRaycast& test, const std::string& name = "Shape") const;
};

// Places an object with the shape's transform in the test's scene, then sets the collider's own
// fields. The radius, height and direction are unpacked from size according to kind.
Collider* Shape::Build(PhysicsRaycast& test, const std::string& name) const {
    const Quaternion rotation = Quaternion::Euler(euler);
    switch (kind) {
        case Kind::Sphere: {
            auto* sphere = test.Place<SphereCollider>(name, position, rotation, scale);
            sphere->set_radius(size.x);
            sphere->set_center(center);
            return sphere;
        }
        case Kind::Box: {
            auto* box = test.Place<BoxCollider>(name, position, rotation, scale);
            box->set_size(size);
            box->set_center(center);
            return box;
        }
        case Kind::Capsule: {
            auto* capsule = test.Place<CapsuleCollider>(name, position, rotation, scale);
            capsule->set_radius(size.x);
            capsule->set_height(size.y);
            capsule->set_direction(static_cast<int>(size.z));
            capsule->set_center(center);
            return capsule;
        }
    }
    // Not reached for the three kinds; it gives the function a result on each path the compiler
    // can see.
    return nullptr;
}

// A sphere takes its largest scale axis: radius 0.5 times 3 is 1.5, so it is met at 3.5. A centre
// of (0, 1, 0) turned 90 degrees about z moves to x -1. A unit box scaled by 4 along z reaches 2
// in front of z 10, which gives 8. A direction of length 7 still yields a distance in world units.
TEST_F(PhysicsRaycast, RaysMeetPrimitivesAtTheExactPointNormalAndDistance) {
    // Half the diagonal of a 2 by 2 square. Turned 45 degrees, the box has its front edge at 5 -
    // r2; the face slopes back one for one, so a ray at x 0.5 meets it at 5.5 - r2.
    const float r2 = std::sqrt(2.0f);
    // Scaling by 2 in x and z makes the capsule's radius 1 while its height stays 2, so no
    // straight part is left and it is a unit sphere.
    const float cap = std::sqrt(1 - 0.81f);  // a unit sphere's depth at height 0.9
    // The default capsule has its upper cap centre at y 0.5. A ray at 0.9 passes 0.4 above it, so
    // the cap is sqrt(0.25 - 0.16) = 0.3 deep there: the hit is at 4.7, and the normal is (0, 0.4,
    // -0.3) / 0.5 = (0, 0.8, -0.6). The rows along x are the same sum with the axes exchanged.
    const struct {
        const char* name;
        Shape shape;
        Vector3 origin;
        Vector3 direction;
        // When false, the three fields below are placeholders and are not compared.
        bool hits;
        Vector3 point;
        Vector3 normal;
        float distance;
    } cases[] = {
        // clang-format off
        {"sphere head-on", Shape::Sphere({0, 0, 5}), {0, 0, 0}, {0, 0, 1}, true, {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
        {"unnormalized direction", Shape::Sphere({0, 0, 5}), {0, 0, 0}, {0, 0, 7}, true, {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
        {"sphere radius by the largest axis", Shape::Sphere({0, 0, 5}).Scaled({1, 3, 2}), {0, 0, 0}, {0, 0, 1},
         true, {0, 0, 3.5f}, {0, 0, -1}, 3.5f},
        {"sphere centre turns with the object", Shape::Sphere({0, 0, 5}).Turned({0, 0, 90}).Centered({0, 1, 0}),
         {-1, 0, 0}, {0, 0, 1}, true, {-1, 0, 4.5f}, {0, 0, -1}, 4.5f},
        {"sphere off to the side", Shape::Sphere({0, 0, 5}), {0.6f, 0, 0}, {0, 0, 1}, false, {}, {}, 0},
        {"sphere behind the origin", Shape::Sphere({0, 0, 5}), {0, 0, 0}, {0, 0, -1}, false, {}, {}, 0},
        {"box face", Shape::Box({0, 0, 5}, {2, 2, 2}), {0, 0, 0}, {0, 0, 1}, true, {0, 0, 4}, {0, 0, -1}, 4},
        {"box side face", Shape::Box({0, 0, 5}, {2, 2, 2}), {5, 0.5f, 5}, {-1, 0, 0}, true, {1, 0.5f, 5}, {1, 0, 0}, 4},
        {"box turned 45 degrees", Shape::Box({0, 0, 5}, {2, 2, 2}).Turned({0, 45, 0}), {0.5f, 0, 0}, {0, 0, 1},
         true, {0.5f, 0, 5.5f - r2}, {1 / r2, 0, -1 / r2}, 5.5f - r2},
        {"box scaled along z", Shape::Box({0, 0, 10}).Scaled({1, 1, 4}), {0, 0, 0}, {0, 0, 1}, true, {0, 0, 8},
         {0, 0, -1}, 8},
        {"box centre offset", Shape::Box({0, 0, 5}).Centered({0, 0, 2}), {0, 0, 0}, {0, 0, 1}, true, {0, 0, 6.5f},
         {0, 0, -1}, 6.5f},
        {"box missed past its edge", Shape::Box({0, 0, 5}), {0.51f, 0, 0}, {0, 0, 1}, false, {}, {}, 0},
        {"capsule body", Shape::Capsule({0, 0, 5}), {0, 0, 0}, {0, 0, 1}, true, {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
        {"capsule cap", Shape::Capsule({0, 0, 5}), {0, 0.9f, 0}, {0, 0, 1}, true, {0, 0.9f, 4.7f}, {0, 0.8f, -0.6f},
         4.7f},
        {"capsule along x", Shape::Capsule({0, 0, 5}, 0), {0.9f, 0, 0}, {0, 0, 1}, true, {0.9f, 0, 4.7f},
         {0.8f, 0, -0.6f}, 4.7f},
        {"capsule turned onto x", Shape::Capsule({0, 0, 5}).Turned({0, 0, 90}), {0.9f, 0, 0}, {0, 0, 1}, true,
         {0.9f, 0, 4.7f}, {0.8f, 0, -0.6f}, 4.7f},
        {"capsule scaled wide is a sphere", Shape::Capsule({0, 0, 5}).Scaled({2, 1, 2}), {0, 0.9f, 0}, {0, 0, 1},
         true, {0, 0.9f, 5 - cap}, {0, 0.9f, -cap}, 5 - cap},
        {"capsule missed above its cap", Shape::Capsule({0, 0, 5}), {0, 1.01f, 0}, {0, 0, 1}, false, {}, {}, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the shapes of earlier rows would still stand in the ray's way.
        ClearScene();
        c.shape.Build(*this);
        RaycastHit hit;
        // A wrong answer ends the test at once, because the hit would not hold what the checks
        // below expect.
        ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit), c.hits);
        if (c.hits) {
            EXPECT_TRUE(Near(hit.get_point(), c.point, 1e-4f));
            EXPECT_TRUE(Near(hit.get_normal(), c.normal, 1e-4f));
            EXPECT_NEAR(hit.get_distance(), c.distance, 1e-4f);
            ASSERT_NE(hit.get_collider(), nullptr);
            // A primitive has no mesh triangles, so the index is -1 and the texture coordinate
            // stays zero.
            EXPECT_EQ(hit.get_triangleIndex(), -1);
            EXPECT_TRUE(Near(hit.get_textureCoord(), engine::Vector2()));
        }
    }
}

TEST_F(PhysicsRaycast, ARayStartingInsideAColliderPassesOutThroughIt) {
    // The second argument differs in meaning: a radius of 2 for the sphere, but the z axis for the
    // capsule.
    const Shape cases[] = {Shape::Sphere({0, 0, 0}, 2), Shape::Box({0, 0, 0}, {4, 4, 4}), Shape::Capsule({0, 0, 0}, 2)};
    for (const Shape& inner : cases) {
        SCOPED_TRACE(static_cast<int>(inner.kind));
        ClearScene();
        inner.Build(*this, "Inner");
        SphereCollider* beyond = Place<SphereCollider>("Beyond", {0, 0, 10});
        RaycastHit hit;
        // The start at z 0.25 lies inside each of the three shapes but away from their centres.
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0.25f), Vector3::forward, hit));
        EXPECT_EQ(hit.get_collider(), beyond);
        // The enclosing collider is missing from the full list too, not just passed over as the
        // nearest hit.
        EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0.25f), Vector3::forward).size(), 1u);
    }
}

TEST_F(PhysicsRaycast, TheNearestColliderWinsAndMaxDistanceIsInclusive) {
    Place<SphereCollider>("Far", {0, 0, 20});
    // Placed after the far one, so returning the first collider created would fail.
    SphereCollider* near = Place<SphereCollider>("Near", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit));
    EXPECT_EQ(hit.get_collider(), near);
    EXPECT_EQ(hit.get_transform(), near->get_transform());
    // The near surface is at 4.5: a limit of 4.4 falls short and one of exactly 4.5 still hits. A
    // negative limit or a zero direction hits nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.4f));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.5f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, -1.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero));
}

TEST_F(PhysicsRaycast, LinecastSeesOnlyTheSegment) {
    Place<BoxCollider>("Wall", {0, 0, 5});
    RaycastHit hit;
    // The wall's front face is at 4.5, just beyond the end of this segment.
    EXPECT_FALSE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 4.4f)));
    // Cast from the far side, the segment meets the back face at 5.5, so the normal points along
    // +z and the distance is 10 - 5.5 = 4.5.
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 10), Vector3::zero, hit));
    EXPECT_TRUE(Near(hit.get_point(), Vector3(0, 0, 5.5f)));
    EXPECT_TRUE(Near(hit.get_normal(), Vector3::forward));
    EXPECT_NEAR(hit.get_distance(), 4.5f, 1e-5f);
}

TEST_F(PhysicsRaycast, LayerMasksChooseCollidersAndDefaultRaysSkipIgnoreRaycast) {
    // Three spheres stand in line on different layers, so the nearest hit tells which layers the
    // mask let through.
    SphereCollider* ignored = Place<SphereCollider>("Ignored", {0, 0, 3});
    ignored->get_gameObject()->set_layer(2);
    SphereCollider* enemy = Place<SphereCollider>("Enemy", {0, 0, 6});
    enemy->get_gameObject()->set_layer(8);
    SphereCollider* wall = Place<SphereCollider>("Wall", {0, 0, 9});

    const struct {
        const char* name;
        int mask;
        Collider* expected;
    } cases[] = {
        {"default mask skips Ignore Raycast", Physics::DefaultRaycastLayers, enemy},
        {"all layers", Physics::AllLayers, ignored},
        {"only Ignore Raycast", 1 << 2, ignored},
        {"only layer 8", 1 << 8, enemy},
        {"everything but layer 8 and 2", ~((1 << 8) | (1 << 2)), wall},
        {"no layers", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // Infinity is passed so that the mask, which comes after the distance, can be given.
        const bool found = Physics::Raycast(Vector3::zero, Vector3::forward, hit, engine::Mathf::Infinity, c.mask);
        EXPECT_EQ(found, c.expected != nullptr);
        // The hit is read only when something was found; otherwise null is compared with the
        // expected null.
        EXPECT_EQ(found ? hit.get_collider() : nullptr, c.expected);
    }

    // A layer changed after the collider joined the world is seen by the next query.
    enemy->get_gameObject()->set_layer(0);
    RaycastHit hit;
    // The enemy at z 6 now shares layer 0 with the wall at 9 and is nearer, while the sphere at 3
    // is still on layer 2.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, engine::Mathf::Infinity, 1 << 0));
    EXPECT_EQ(hit.get_collider(), enemy);
}

TEST_F(PhysicsRaycast, TriggersAreHitUnlessQueriesHitTriggersIsOff) {
    SphereCollider* trigger = Place<SphereCollider>("Trigger", {0, 0, 3});
    trigger->set_isTrigger(true);
    SphereCollider* solid = Place<SphereCollider>("Solid", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider(), trigger);

    // With the setting off, the ray passes through the trigger to the solid sphere behind it.
    Physics::set_queriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider(), solid);
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward).size(), 1u);
    // The probe sits at the trigger's centre, so an empty result shows that the setting governs
    // overlap queries as well as rays.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 3), 0.1f).size(), 0u);
}

TEST_F(PhysicsRaycast, DisabledCollidersAndInactiveObjectsAreNotInTheWorld) {
    SphereCollider* sphere = Place<SphereCollider>("Target", {0, 0, 5});
    GameObject* parent = GameObject::Create("Parent");
    BoxCollider* child = Place<BoxCollider>("Child", {0, 0, 10});
    child->get_transform()->SetParent(parent->get_transform());
    // Confirms that something is hit before anything is switched off, so the later misses mean
    // something.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));

    sphere->set_enabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider(), child);
    // A disabled collider reports bounds of zero size, and its own Raycast misses too, although
    // the sphere's settings are unchanged.
    EXPECT_EQ(sphere->get_bounds().get_size(), Vector3::zero);
    EXPECT_FALSE(sphere->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100.0f));

    // The child is switched off through its parent, with its own flag untouched. With the sphere
    // disabled as well, nothing is left to hit.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 10), 1.0f).empty());

    sphere->set_enabled(true);
    parent->SetActive(true);
    // Both colliders must come back into the world, each listed once.
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward).size(), 2u);
}

TEST_F(PhysicsRaycast, DestroyedCollidersLeaveTheWorld) {
    SphereCollider* now = Place<SphereCollider>("Now", {0, 0, 5});
    SphereCollider* later = Place<SphereCollider>("Later", {0, 0, 10});
    // Takes effect at once, so the next ray reaches the collider behind with no frame in between.
    engine::Object::DestroyImmediate(now->get_gameObject());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider(), later);

    engine::Object::Destroy(later);
    // Destroy is carried out by the frame, so the step has to come before the checks.
    Step();
    // This overload takes no hit, so the one kept from the earlier ray still refers to the
    // destroyed collider.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    EXPECT_EQ(hit.get_collider(), nullptr);  // the kept hit's Ref reads null
}

TEST_F(PhysicsRaycast, CollidersFollowTheirTransformsAndFields) {
    SphereCollider* sphere = Place<SphereCollider>("Mover", {0, 0, 5});
    GameObject* rig = GameObject::Create("Rig");
    // Placed at y 10, out of the way of the first rays, until the parent brings it down.
    BoxCollider* box = Place<BoxCollider>("Crate", {0, 10, 5});
    box->get_transform()->SetParent(rig->get_transform());
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));

    // No frame is stepped from here on; each query must pick up the last change by itself.
    sphere->get_transform()->set_position(Vector3(3, 0, 5));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vector3::forward, hit));
    EXPECT_TRUE(Near(hit.get_point(), Vector3(3, 0, 4.5f)));

    // The front moves from 4.5 to 5 - 2 = 3, so a changed field reshapes a collider already in the
    // world.
    sphere->set_radius(2.0f);
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vector3::forward, hit));
    EXPECT_TRUE(Near(hit.get_point(), Vector3(3, 0, 3)));

    // Moving the parent moves the child's collider.
    rig->get_transform()->set_position(Vector3(0, -10, 0));
    // The sphere, now at x 3 with radius 2, reaches only to x 1, so the box lowered to y 0 is what
    // this ray meets.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider(), box);
    EXPECT_TRUE(Near(hit.get_point(), Vector3(0, 0, 4.5f)));
    rig->get_transform()->set_localScale(Vector3(1, 1, 3));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_TRUE(Near(hit.get_point(), Vector3(0, 0, 13.5f)));  // child now at z 15, 3 deep
}

// The rigidbody sits two levels above the collider, so a search of the direct parent alone would
// miss it.
TEST_F(PhysicsRaycast, AHitOnAChildColliderReportsTheAncestorsRigidbody) {
    GameObject* body = GameObject::Create("Body");
    engine::Rigidbody* rigidbody = body->AddComponent<engine::Rigidbody>();
    GameObject* limb = GameObject::Create("Limb");
    limb->get_transform()->SetParent(body->get_transform());
    GameObject* hand = GameObject::Create("Hand");
    hand->get_transform()->SetParent(limb->get_transform());
    // Set after both parents are attached, and in world space, so the collider lies on the ray at
    // z 5.
    hand->get_transform()->set_position(Vector3(0, 0, 5));
    auto* collider = hand->AddComponent<SphereCollider>();
    SphereCollider* loose = Place<SphereCollider>("Loose", {5, 0, 5});

    EXPECT_EQ(collider->get_attachedRigidbody(), rigidbody);
    EXPECT_EQ(loose->get_attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider(), collider);
    EXPECT_EQ(hit.get_rigidbody(), rigidbody);
    // With a rigidbody attached, the hit reports the body's transform, not that of the collider
    // that was struck. Without one, as below, it is the collider's own.
    EXPECT_EQ(hit.get_transform(), body->get_transform());
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 0, 0), Vector3::forward, hit));
    EXPECT_EQ(hit.get_rigidbody(), nullptr);
    EXPECT_EQ(hit.get_transform(), loose->get_transform());
}

TEST_F(PhysicsRaycast, RaycastAllReportsEveryColliderOnTheRayOnce) {
    Place<SphereCollider>("A", {0, 0, 3});
    Place<BoxCollider>("B", {0, 0, 6});
    Place<CapsuleCollider>("C", {0, 0, 9})->set_direction(2);  // 2 deep along the ray
    Place<SphereCollider>("Aside", {3, 0, 6});
    // Its front is at 29.5, past the limit of 20, just as Aside lies 3 to the side of the ray.
    Place<SphereCollider>("Beyond", {0, 0, 30});
    std::vector<RaycastHit> hits = Physics::RaycastAll(Ray(Vector3::zero, Vector3::forward), 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    std::vector<std::pair<float, std::string>> found;
    for (const RaycastHit& hit : hits) found.emplace_back(hit.get_distance(), hit.get_collider()->get_name());
    // Sorted here so the checks do not depend on the order RaycastAll returns. Pairs compare by
    // distance first, and the names travel with them.
    std::sort(found.begin(), found.end());
    EXPECT_NEAR(found[0].first, 2.5f, 1e-5f);
    EXPECT_EQ(found[0].second, "A");
    EXPECT_NEAR(found[1].first, 5.5f, 1e-5f);
    EXPECT_EQ(found[1].second, "B");
    // Along z the capsule reaches half its height of 2 before its centre: 9 - 1 = 8.
    EXPECT_NEAR(found[2].first, 8.0f, 1e-5f);
    EXPECT_EQ(found[2].second, "C");
    EXPECT_TRUE(Physics::RaycastAll(Vector3::zero, Vector3::back).empty());
}

TEST_F(PhysicsRaycast, ColliderRaycastTestsThatColliderAloneWhateverItsLayer) {
    BoxCollider* front = Place<BoxCollider>("Front", {0, 0, 3});
    SphereCollider* back = Place<SphereCollider>("Back", {0, 0, 6});
    // Three things would hide this collider from a default scene ray: its layer, its trigger flag
    // with the setting off below, and the box in front of it. Its own Raycast ignores them all.
    back->get_gameObject()->set_layer(2);
    back->set_isTrigger(true);
    Physics::set_queriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(back->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 10.0f));
    EXPECT_EQ(hit.get_collider(), back);
    EXPECT_NEAR(hit.get_distance(), 5.5f, 1e-5f);
    // The distance limit still applies: the surface is at 5.5, beyond 5.
    EXPECT_FALSE(back->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 5.0f));
    // The ray runs at x 2, well outside the box's half width of 0.5.
    EXPECT_FALSE(front->Raycast(Ray(Vector3(2, 0, 0), Vector3::forward), hit, 10.0f));
}

TEST_F(PhysicsRaycast, BoundsCoverTheTurnedAndScaledShape) {
    BoxCollider* box = Place<BoxCollider>("Box", {1, 2, 3}, Quaternion::Euler(0, 45, 0));
    box->set_size(Vector3(2, 2, 2));
    // A half size of 1 on both x and z, turned 45 degrees, reaches cos 45 + sin 45 = 1.414 along
    // each axis; y is not affected by the turn.
    const float reach = std::sqrt(2.0f);
    EXPECT_TRUE(Near(box->get_bounds().get_center(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(box->get_bounds().get_extents(), Vector3(reach, 1, reach), 1e-5f));
    SphereCollider* sphere = Place<SphereCollider>("Ball", {0, 0, 0}, Quaternion::identity, {1, 2, 1});
    // The largest scale, 2, applies to the whole sphere: a radius of 0.5 becomes 1 on all axes,
    // not just on y.
    EXPECT_TRUE(Near(sphere->get_bounds().get_extents(), Vector3(1, 1, 1)));
}

TEST_F(PhysicsRaycast, CollidersPlacedByAClonedPrefabCarryTheirFields) {
    // The first half checks that the type registry knows the colliders and their fields by name;
    // the second checks that a clone has the values.
    const engine::TypeInfo* type = engine::TypeRegistry::Find("engine.CapsuleCollider");
    ASSERT_NE(type, nullptr);
    // The loop names the field that is missing and goes on to the others.
    for (const char* field : {"center", "radius", "height", "direction", "isTrigger", "enabled"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    ASSERT_NE(engine::TypeRegistry::Find("engine.SphereCollider"), nullptr);
    ASSERT_NE(engine::TypeRegistry::Find("engine.BoxCollider"), nullptr);
    ASSERT_NE(engine::TypeRegistry::Find("engine.MeshCollider"), nullptr);
    ASSERT_NE(engine::TypeRegistry::Find("engine.Rigidbody"), nullptr);

    BoxCollider* original = Place<BoxCollider>("Crate", {0, 0, 5});
    // A size other than the default, so that a clone which lost its fields can be told apart.
    original->set_size(Vector3(1, 1, 4));
    GameObject* copy = engine::Object::Instantiate(original->get_gameObject(), Vector3(10, 0, 5), Quaternion::identity);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, 0), Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider()->get_gameObject(), copy);
    // Half the depth of 4 puts the face at 5 - 2 = 3. With the default size it would be at 4.5.
    EXPECT_NEAR(hit.get_distance(), 3.0f, 1e-5f);
}

TEST_F(PhysicsRaycast, OverlapSphereFindsExactlyTheShapesItTouches) {
    SphereCollider* sphere = Place<SphereCollider>("Sphere", {0, 0, 0});
    BoxCollider* box = Place<BoxCollider>("Box", {3, 0, 0});
    CapsuleCollider* capsule = Place<CapsuleCollider>("Capsule", {0, 0, 3});
    box->get_gameObject()->set_layer(8);

    // A probe of radius 1 at x 1.5 spans 0.5 to 2.5 and just reaches both the sphere and the box,
    // so mere contact counts. The box's corner is at (3.5, 0.5, 0.5): a gap of 0.4 on each axis is
    // 0.69 away, beyond 0.6, while 0.3 on each axis is 0.52 and touches. The capsule's top is at y
    // 1, which 1.2 - 0.25 reaches and 1.3 - 0.25 does not.
    const struct {
        const char* name;
        Vector3 center;
        float radius;
        int mask;
        std::vector<Collider*> expected;
    } cases[] = {
        {"inside the sphere", {0.1f, 0, 0}, 0.1f, Physics::AllLayers, {sphere}},
        {"touching sphere and box", {1.5f, 0, 0}, 1.0f, Physics::AllLayers, {sphere, box}},
        {"box by mask only", {1.5f, 0, 0}, 1.0f, 1 << 8, {box}},
        // Inside the box's bounding box reach but off its corner: not touching.
        {"off the box corner", {3.9f, 0.9f, 0.9f}, 0.6f, Physics::AllLayers, {}},
        {"on the box corner", {3.8f, 0.8f, 0.8f}, 0.6f, Physics::AllLayers, {box}},
        {"reaching the capsule cap", {0, 1.2f, 3}, 0.25f, Physics::AllLayers, {capsule}},
        {"just above the capsule cap", {0, 1.3f, 3}, 0.25f, Physics::AllLayers, {}},
        {"clear of everything", {-5, 0, 0}, 1.0f, Physics::AllLayers, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Collider*> found = Physics::OverlapSphere(c.center, c.radius, c.mask);
        std::vector<Collider*> expected = c.expected;
        // Both lists are sorted by pointer, since the order of the results is not part of what is
        // checked.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        // CheckSphere must agree with the list for the same sphere and mask.
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask), !expected.empty());
    }
}

// The distance is how far the sphere's centre travels, while the point lies on the surface that
// was struck. For a box face at z 4 and a radius of 0.5, the distance is therefore 3.5 and the
// point is at 4.
TEST_F(PhysicsRaycast, SphereCastsMeetSurfacesWhereTheSphereFirstTouches) {
    // At x 1.3 the centre passes 0.3 beside the box's edge, so it stops sqrt(0.25 - 0.09) = 0.4
    // before it: distance 3.6, normal (0.6, 0, -0.8). Against a sphere the radii add up to 1, so
    // an offset of 0.6 leaves 0.8 along z and gives 4.2. In the last row the centres are 0.8
    // apart, less than 1, and a shape already overlapped at the start is not reported.
    const struct {
        const char* name;
        Shape shape;
        Vector3 origin;
        bool hits;
        Vector3 point;
        Vector3 normal;
        float distance;
    } cases[] = {
        // clang-format off
        {"box face", Shape::Box({0, 0, 5}, {2, 2, 2}), {0, 0, 0}, true, {0, 0, 4}, {0, 0, -1}, 3.5f},
        {"box edge", Shape::Box({0, 0, 5}, {2, 2, 2}), {1.3f, 0, 0}, true, {1, 0, 4}, {0.6f, 0, -0.8f}, 3.6f},
        {"box corner", Shape::Box({0, 0, 5}, {2, 2, 2}), {1.2f, 1.2f, 0}, true, {1, 1, 4},
         {0.4f, 0.4f, -std::sqrt(0.68f)}, 4 - 0.5f * std::sqrt(0.68f)},
        {"box passed by", Shape::Box({0, 0, 5}, {2, 2, 2}), {1.6f, 0, 0}, false, {}, {}, 0},
        {"turned box face", Shape::Box({0, 0, 5}, {2, 2, 2}).Turned({0, 90, 0}), {0, 0, 0}, true, {0, 0, 4},
         {0, 0, -1}, 3.5f},
        {"sphere", Shape::Sphere({0, 0, 5}), {0, 0, 0}, true, {0, 0, 4.5f}, {0, 0, -1}, 4.0f},
        {"sphere grazed", Shape::Sphere({0, 0, 5}), {0.6f, 0, 0}, true, {0.3f, 0, 4.6f}, {0.6f, 0, -0.8f}, 4.2f},
        {"capsule", Shape::Capsule({0, 0, 5}), {0, 0, 0}, true, {0, 0, 4.5f}, {0, 0, -1}, 4.0f},
        {"already overlapping", Shape::Sphere({0, 0, 0.8f}), {0, 0, 0}, false, {}, {}, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        c.shape.Build(*this);
        RaycastHit hit;
        // The cast uses the same radius of 0.5 for all rows, which the expected values depend on.
        ASSERT_EQ(Physics::SphereCast(c.origin, 0.5f, Vector3::forward, hit, 100.0f), c.hits);
        if (c.hits) {
            EXPECT_TRUE(Near(hit.get_point(), c.point, 1e-4f));
            EXPECT_TRUE(Near(hit.get_normal(), c.normal, 1e-4f));
            EXPECT_NEAR(hit.get_distance(), c.distance, 1e-4f);
        }
        // The list form must agree with the single cast, including no entry for the shape
        // overlapped at the start.
        EXPECT_EQ(Physics::SphereCastAll(Ray(c.origin, Vector3::forward), 0.5f).size(), c.hits ? 1u : 0u);
    }
}

}  // namespace
