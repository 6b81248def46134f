/*
 * Checks that queries against a MeshCollider find the right triangle of a flat quad and report
 * correct data about the hit. Each test places the quad through the fixture helper, then sends
 * rays, overlap spheres or sphere casts at it and inspects the RaycastHit. The quad faces negative
 * z and reaches one unit to each side, so the expected distances and weights can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/RaycastHit.h"

using engine::MeshCollider;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;
using testing_math::Near;

namespace {

class MeshColliderTest : public PhysicsFixture {
protected:
    // The mesh is assigned after the collider has been placed with its pose. The collider receives
    // a bare pointer; the fixture keeps ownership.
    MeshCollider* PlaceQuad(const Vector3& position, const Quaternion& rotation = Quaternion::identity,
                            const Vector3& scale = Vector3::one) {
        MeshCollider* collider = Place<MeshCollider>("Quad", position, rotation, scale);
        collider->set_sharedMesh(quad.get());
        return collider;
    }

    // GoogleTest builds a new fixture object for each test, so a test may edit this mesh without
    // affecting the others.
    std::unique_ptr<engine::Mesh> quad = MakeQuad();
};

// Expected UVs follow from the point in the quad's own space: x = 0.5, y = -0.5 gives ((0.5 + 1) /
// 2, (-0.5 + 1) / 2) = (0.75, 0.25). In the turned case, world (1, 1) is halved by the scale and
// flipped in x to (-0.5, 0.5), the upper left triangle. Mirroring reverses the winding of the
// triangles, yet the side facing the ray must still count as the front, with its normal along
// negative z.
TEST_F(MeshColliderTest, RaysReportTheTriangleItsBarycentricWeightsAndUv) {
    const struct {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 origin;
        Vector3 direction;
        Vector3 point;
        Vector3 normal;
        float distance;
        int triangle;
        Vector3 barycentric;
        Vector2 uv;
    } cases[] = {
        {"lower right triangle",
         {0, 0, 0},
         Quaternion::identity,
         Vector3::one,
         {0.5f, -0.5f, -5},
         {0, 0, 1},
         {0.5f, -0.5f, 0},
         {0, 0, -1},
         5,
         1,
         {0.25f, 0.25f, 0.5f},
         {0.75f, 0.25f}},
        {"upper left triangle",
         {0, 0, 0},
         Quaternion::identity,
         Vector3::one,
         {-0.5f, 0.5f, -5},
         {0, 0, 1},
         {-0.5f, 0.5f, 0},
         {0, 0, -1},
         5,
         0,
         {0.25f, 0.5f, 0.25f},
         {0.25f, 0.75f}},
        {"turned round and scaled",
         {0, 0, 10},
         Quaternion::Euler(0, 180, 0),
         {2, 2, 1},
         {1, 1, 20},
         {0, 0, -1},
         {1, 1, 10},
         {0, 0, 1},
         10,
         0,
         {0.25f, 0.5f, 0.25f},
         {0.25f, 0.75f}},
        {"mirrored by a negative scale",
         {0, 0, 0},
         Quaternion::identity,
         {-1, 1, 1},
         {-0.5f, -0.5f, -5},
         {0, 0, 1},
         {-0.5f, -0.5f, 0},
         {0, 0, -1},
         5,
         1,
         {0.25f, 0.25f, 0.5f},
         {0.75f, 0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one test, so the quad of the case before has to go first, or the ray could
        // meet it instead.
        ClearScene();
        MeshCollider* collider = PlaceQuad(c.position, c.rotation, c.scale);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.get_collider(), collider);
        EXPECT_TRUE(Near(hit.get_point(), c.point, 1e-4f));
        EXPECT_TRUE(Near(hit.get_normal(), c.normal, 1e-4f));
        EXPECT_NEAR(hit.get_distance(), c.distance, 1e-4f);
        EXPECT_EQ(hit.get_triangleIndex(), c.triangle);
        EXPECT_TRUE(Near(hit.get_barycentricCoordinate(), c.barycentric, 1e-4f));
        EXPECT_TRUE(Near(hit.get_textureCoord(), c.uv, 1e-4f));
        // The second UV set of the test quad is twice the first, so mixing up the two channels
        // would show.
        EXPECT_TRUE(Near(hit.get_textureCoord2(), c.uv * 2.0f, 1e-4f));
        // The lightmap coordinate stays zero here although the mesh has a second UV set.
        EXPECT_TRUE(Near(hit.get_lightmapCoord(), Vector2()));
    }
}

// The quad is seen from behind, at z = 5 looking back. By default that ray passes through; the
// next one simply misses, as x = 2 is beyond the edge.
TEST_F(MeshColliderTest, BackFacesAreHitOnlyWhenAskedFor) {
    PlaceQuad(Vector3::zero);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, -0.5f, 5), Vector3::back));
    EXPECT_FALSE(Physics::Raycast(Vector3(2, 0, -5), Vector3::forward));
    // The switch is static and affects later queries as well, so the default has to be checked
    // before this line.
    Physics::set_queriesHitBackfaces(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, -0.5f, 5), Vector3::back, hit));
    EXPECT_EQ(hit.get_triangleIndex(), 1);
    EXPECT_NEAR(hit.get_distance(), 5.0f, 1e-5f);
}

TEST_F(MeshColliderTest, TriangleIndicesRunOnThroughLaterSubMeshes) {
    // The count is raised before the second list is set, so that sub-mesh 1 exists.
    quad->set_subMeshCount(2);
    quad->SetTriangles({0, 1, 2}, 0);
    quad->SetTriangles({0, 2, 3}, 1);
    MeshCollider* collider = PlaceQuad(Vector3::zero);
    collider->set_sharedMesh(quad.get());  // the mesh is read when assigned
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, -0.5f, -5), Vector3::forward, hit));
    // The hit triangle is the first one of sub-mesh 1, but numbering continues after the single
    // triangle of sub-mesh 0, which makes it 1.
    EXPECT_EQ(hit.get_triangleIndex(), 1);
}

// Moving the transform after placement must reach the physics queries without assigning the mesh
// again: the quad at z = 3 is 5 + 3 = 8 from the ray's start.
TEST_F(MeshColliderTest, FollowsItsTransformAndLeavesWithoutAMesh) {
    MeshCollider* collider = PlaceQuad(Vector3::zero);
    collider->get_transform()->set_position(Vector3(0, 0, 3));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, -0.5f, -5), Vector3::forward, hit));
    EXPECT_NEAR(hit.get_distance(), 8.0f, 1e-5f);
    EXPECT_TRUE(Near(collider->get_bounds().get_center(), Vector3(0, 0, 3)));
    EXPECT_TRUE(Near(collider->get_bounds().get_extents(), Vector3(1, 1, 0)));

    // Without a mesh the collider stays on its object but can't be hit; giving the mesh back
    // restores it.
    collider->set_sharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, -0.5f, -5), Vector3::forward));
    collider->set_sharedMesh(quad.get());
    EXPECT_TRUE(Physics::Raycast(Vector3(0.5f, -0.5f, -5), Vector3::forward));
}

TEST_F(MeshColliderTest, OverlapsAndSphereCastsTouchTheTriangles) {
    MeshCollider* collider = PlaceQuad(Vector3::zero);
    // The sphere's centre is 0.4 from the plane, within its radius of 0.5. At 0.6 on the next line
    // it no longer touches.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.5f, 0.5f, 0.4f), 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0.5f, 0.5f, 0.6f), 0.5f).empty());
    // The corner is 0.4 away on both axes, about 0.57 in a straight line. A test against bounding
    // boxes alone would wrongly report a hit, because the sphere's box reaches in to 0.9.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(1.4f, 1.4f, 0), 0.5f).empty());  // off the corner

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.5f, -0.5f, -5), 0.5f, Vector3::forward, hit));
    EXPECT_EQ(hit.get_collider(), collider);
    // The distance is how far the centre travels, 5 - 0.5, while the hit point lies on the
    // surface.
    EXPECT_NEAR(hit.get_distance(), 4.5f, 1e-4f);
    EXPECT_TRUE(Near(hit.get_point(), Vector3(0.5f, -0.5f, 0), 1e-4f));
    EXPECT_TRUE(Near(hit.get_normal(), Vector3(0, 0, -1), 1e-4f));
    EXPECT_EQ(hit.get_triangleIndex(), 1);
    EXPECT_TRUE(Near(hit.get_textureCoord(), Vector2(0.75f, 0.25f), 1e-4f));

    // Past the quad's edge the sphere still clips it.
    ASSERT_TRUE(Physics::SphereCast(Vector3(1.3f, 0, -5), 0.5f, Vector3::forward, hit));
    // The centre passes 0.3 outside the edge at x = 1. Contact comes when it is still sqrt(0.5² -
    // 0.3²) = 0.4 in front of the plane, so it has travelled 4.6.
    EXPECT_NEAR(hit.get_distance(), 5.0f - 0.4f, 1e-4f);
    EXPECT_TRUE(Near(hit.get_point(), Vector3(1, 0, 0), 1e-4f));
}

}  // namespace
