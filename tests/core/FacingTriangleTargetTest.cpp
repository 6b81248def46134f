/*
 * Checks where a triangle target puts its corners and which rays hit it. The corners are read back
 * from GetCorners and the rays are aimed at points computed from them, so the hit tests follow
 * whatever way the triangle is turned. One test moves a rig's object around the target; the others
 * have no rig, and the triangle then lies in a plane of constant z.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "core/FacingTriangleTarget.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::Ray;
using engine::Vector3;
using game::FacingTriangleTarget;

class FacingTriangleTargetTest : public EngineFixture {
protected:
    FacingTriangleTarget* Target(const Vector3& position, float size = 1.0f) {
        engine::GameObject* object = engine::GameObject::Create("Triangle");
        object->get_transform()->set_position(position);
        auto* target = object->AddComponent<FacingTriangleTarget>();
        target->size = size;
        return target;
    }
    static bool Hits(const FacingTriangleTarget& target, const Vector3& origin, const Vector3& through) {
        engine::RaycastHit hit;
        // The direction is the unnormalised difference of the two points, so the ray passes
        // exactly through the second one.
        return target.Raycast(Ray(origin, through - origin), hit, 0.001f);  // the distance plays no part
    }
};

TEST_F(FacingTriangleTargetTest, WithoutARigItFacesPlusZPointUpOrFlippedDown) {
    FacingTriangleTarget* target = Target(Vector3(1, 2, 3));
    const auto corners = target->GetCorners();
    // At size 1 the corners lie 0.46 from the object's position. Corner 0 is straight up, and the
    // lower two are at 0.866 * 0.46 = 0.398 sideways and 0.5 * 0.46 = 0.23 down.
    const float s = 0.46f;
    EXPECT_TRUE(testing_math::Near(corners[0], Vector3(1, 2 + s, 3)));
    // Facing +z the frame is unrotated: the local corners only move with the object.
    EXPECT_TRUE(testing_math::Near(corners[1], Vector3(1 - 0.866f * s, 2 - 0.5f * s, 3)));
    EXPECT_TRUE(testing_math::Near(corners[2], Vector3(1 + 0.866f * s, 2 - 0.5f * s, 3)));
    target->flipped = true;
    // The corners are asked for again because the array taken earlier is a copy from before the
    // flip.
    EXPECT_TRUE(testing_math::Near(target->GetCorners()[0], Vector3(1, 2 - s, 3)));
}

TEST_F(FacingTriangleTargetTest, RaysFromThreeViewpointsHitTheFacingTriangle) {
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    Step();
    // The rig gets one step while enabled. After that the cases place its object by hand.
    rig->set_enabled(false);
    FacingTriangleTarget* target = Target(Vector3(0, 0, 10), 2.0f);
    struct Case {
        const char* name;
        Vector3 eye;
    };
    const Case cases[] = {{"in front", Vector3(0, 0, 0)},
                          {"to the side", Vector3(10, 0, 10)},
                          {"above and behind", Vector3(0, 8, 16)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rigObject->get_transform()->set_position(c.eye);
        const auto corners = target->GetCorners();
        const Vector3 centre = (corners[0] + corners[1] + corners[2]) / 3.0f;
        // A zero dot product means this edge is perpendicular to the line from the centre to the
        // eye.
        EXPECT_NEAR(Vector3::Dot(corners[1] - corners[0], c.eye - centre), 0.0f, 1e-3f) << "faces the eye";
        EXPECT_TRUE(Hits(*target, c.eye, centre));
        EXPECT_TRUE(Hits(*target, c.eye, corners[0] * 0.9f + centre * 0.1f)) << "near the point";
        // Beyond the lower edge and beside the triangle.
        EXPECT_FALSE(Hits(*target, c.eye, centre + (corners[1] + corners[2]) - 2.0f * centre));
        // This goes one and a half side lengths sideways from the centre, well past either slanted
        // edge.
        EXPECT_FALSE(Hits(*target, c.eye, centre + (corners[1] - corners[2]) * 1.5f));
        // The same line pointing away misses.
        engine::RaycastHit hit;
        EXPECT_FALSE(target->Raycast(Ray(c.eye, c.eye - centre), hit, 100.0f));
    }
}

TEST_F(FacingTriangleTargetTest, PointsJustEitherSideOfEachEdgeAndCornerZero) {
    FacingTriangleTarget* target = Target(Vector3(0, 0, 0));
    const auto c = target->GetCorners();
    const Vector3 centre = (c[0] + c[1] + c[2]) / 3.0f;
    // A positive share moves the point toward the centre and a negative one away from it. An
    // edge's midpoint is 0.23 from the centre here, so 0.01 shifts it by about 0.0023.
    const auto nudged = [&](const Vector3& point, float toward) { return point + (centre - point) * toward; };
    struct Case {
        const char* name;
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {"corner 0 itself", c[0], true},
        {"inside edge 0 to 1", nudged((c[0] + c[1]) * 0.5f, 0.01f), true},
        {"outside edge 0 to 1", nudged((c[0] + c[1]) * 0.5f, -0.01f), false},
        {"inside edge 0 to 2", nudged((c[0] + c[2]) * 0.5f, 0.01f), true},
        {"outside edge 0 to 2", nudged((c[0] + c[2]) * 0.5f, -0.01f), false},
        {"inside edge 1 to 2", nudged((c[1] + c[2]) * 0.5f, 0.01f), true},
        {"outside edge 1 to 2", nudged((c[1] + c[2]) * 0.5f, -0.01f), false},
        {"beyond corner 1", nudged(c[1], -0.01f), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Straight down -z onto the plane z = 0.
        engine::RaycastHit hit;
        // The 7 is a marker: the distance must read 0 afterwards on a hit as well as on a miss.
        hit.set_distance(7.0f);
        EXPECT_EQ(target->Raycast(Ray(Vector3(k.point.x, k.point.y, 5), Vector3(0, 0, -1)), hit, 10.0f), k.inside);
        EXPECT_EQ(hit.get_distance(), 0.0f) << "the hit comes back empty";
    }
    engine::RaycastHit hit;
    EXPECT_FALSE(target->Raycast(Ray(Vector3(0, 0, 5), Vector3(1, 0, 0)), hit, 10.0f)) << "parallel to the plane";
}

}  // namespace
