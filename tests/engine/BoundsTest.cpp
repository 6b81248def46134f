/*
 * Checks an axis-aligned box made from a centre and a full size: its corners, how it grows, what
 * it contains and where a ray enters it.
 */
#include "engine/Bounds.h"

#include <gtest/gtest.h>

#include "common/MathAssertions.h"

using engine::Bounds;
using engine::Ray;
using engine::Vector3;

TEST(Bounds, CornersSizeAndSetMinMax) {
    // Half of the size, (1, 2, 3), reaches from the centre to the faces, which puts min at the
    // origin.
    Bounds b(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(b.get_extents(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.get_min(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.get_max(), Vector3(2.0f, 4.0f, 6.0f));
    // Moving one corner shifts the centre as well: x now runs from 0 to 4, so its centre is 2.
    b.set_max(Vector3(4.0f, 4.0f, 6.0f));  // min stays
    EXPECT_EQ(b.get_min(), Vector3::zero);
    EXPECT_EQ(b.get_center(), Vector3(2.0f, 2.0f, 3.0f));
    b.SetMinMax(Vector3(-1.0f, -1.0f, -1.0f), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(b, Bounds(Vector3::zero, Vector3(2.0f, 2.0f, 2.0f)));
}

TEST(Bounds, EncapsulateAndExpandGrowTheBox) {
    // A box of zero size still counts as a point, so the origin stays inside as it grows.
    Bounds b(Vector3::zero, Vector3::zero);
    b.Encapsulate(Vector3(2.0f, -1.0f, 0.0f));
    EXPECT_EQ(b.get_min(), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(b.get_max(), Vector3(2.0f, 0.0f, 0.0f));
    // The added box runs from (-1, -1, 4) to (1, 1, 6); the union keeps the old z minimum of 0.
    b.Encapsulate(Bounds(Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_EQ(b.get_min(), Vector3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(b.get_max(), Vector3(2.0f, 1.0f, 6.0f));
    b.Expand(2.0f);  // size grows by 2, so each face moves by 1
    EXPECT_EQ(b.get_min(), Vector3(-2.0f, -2.0f, -1.0f));
    EXPECT_EQ(b.get_max(), Vector3(3.0f, 2.0f, 7.0f));
}

TEST(Bounds, ContainmentIncludesTheFaces) {
    const Bounds b(Vector3::zero, Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(b.Contains(Vector3(1.0f, 1.0f, 1.0f)));  // faces included
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0.0f, 0.0f)));
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    const Bounds b(Vector3(0.0f, 0.0f, 10.0f), Vector3(2.0f, 2.0f, 2.0f));
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // The box spans z from 9 to 11. The diagonal ray reaches x = -1 and z = 9 after 4 along each
    // axis, and the expected 4 * sqrt(2) is a true length, not a multiple of the direction given.
    // From the centre, the entry face lies 1 behind, hence -1.
    const Case cases[] = {
        {Ray(Vector3::zero, Vector3::forward), true, 9.0f},
        {Ray(Vector3(0.5f, -0.5f, 0.0f), Vector3::forward), true, 9.0f},
        {Ray(Vector3::zero, Vector3::back), false, 0.0f},
        {Ray(Vector3(2.0f, 0.0f, 0.0f), Vector3::forward), false, 0.0f},
        {Ray(Vector3(0.0f, 0.0f, 10.0f), Vector3::right), true, -1.0f},  // starts inside
        {Ray(Vector3(-5.0f, 0.0f, 5.0f), Vector3(1.0f, 0.0f, 1.0f)), true, 4.0f * 1.41421356f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ray);
        float distance = 123.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit);
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}
