/*
 * Checks rays and planes with axis-aligned numbers that can be worked out by hand. A ray keeps a
 * unit direction, and a plane keeps a normal and a signed distance, so the raycast results below
 * are lengths in world units.
 */
#include "engine/Plane.h"

#include <gtest/gtest.h>

#include "common/MathAssertions.h"

using engine::Plane;
using engine::Ray;
using engine::Vector3;
using testing_math::Near;

TEST(Ray, NormalizesItsDirection) {
    Ray ray(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(ray.get_direction(), Vector3::forward);
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3(1.0f, 0.0f, 2.0f));
    // The setter normalizes as the constructor does, so the length 3 disappears.
    ray.set_direction(Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_EQ(ray.get_direction(), Vector3::down);
    EXPECT_EQ(ray.ToString(), "Origin: (1.0, 0.0, 0.0), Dir: (0.0, -1.0, 0.0)");
}

TEST(Plane, ConstructionAndSides) {
    const Plane ground(Vector3(0.0f, 2.0f, 0.0f), Vector3(5.0f, 1.0f, 5.0f));  // y = 1, facing up
    EXPECT_EQ(ground.get_normal(), Vector3::up);
    // The distance is minus the dot of the unit normal and the point, here -(1 * 1) = -1. A point
    // at y = 4 is then 4 - 1 = 3 above the plane.
    EXPECT_FLOAT_EQ(ground.get_distance(), -1.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(0.0f, 4.0f, 0.0f)), 3.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0.0f, 2.0f, 0.0f)));
    EXPECT_FALSE(ground.GetSide(Vector3(0.0f, 0.0f, 0.0f)));
    // three points clockwise seen from above give an upward normal
    const Plane fromPoints(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 1.0f), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near(fromPoints.get_normal(), Vector3::up));
    EXPECT_NEAR(fromPoints.get_distance(), -1.0f, 1e-6f);
}

TEST(Plane, RaycastGivesTheDistanceAlongTheRay) {
    const Plane wall(Vector3::back, Vector3(0.0f, 0.0f, 10.0f));
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted ray has the unit direction (0, 0.707, 0.707), so reaching z = 10 takes 10 *
    // 1.414 units.
    const Case cases[] = {
        {Ray(Vector3::zero, Vector3::forward), true, 10.0f},
        {Ray(Vector3::zero, Vector3(0.0f, 1.0f, 1.0f)), true, 10.0f * 1.41421356f},
        {Ray(Vector3::zero, Vector3::back), false, -10.0f},  // plane behind
        {Ray(Vector3::zero, Vector3::up), false, 0.0f},      // parallel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ray);
        // A start value that matches no case shows that a miss writes the distance too.
        float enter = 123.0f;
        EXPECT_EQ(wall.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
}
