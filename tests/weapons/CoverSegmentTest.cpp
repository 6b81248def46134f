/*
 * Builds wall segments from rays and checks how they grow, merge, move and survive saving. A ray's
 * origin is a point on the wall and its direction is the way the wall faces. Add puts a point into
 * the segment, while TryAdd and TryMerge compare facing and position first and leave the segment
 * as it was when they refuse. The later tests read the points derived from origin, normal, length
 * and height, and send the fields through JSON text.
 */
#include "weapons/CoverSegment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/MathAssertions.h"
#include "engine/FieldJson.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::Ray;
using engine::Vector3;
using game::CoverSegment;

// std::sin and std::cos take radians, so angles in degrees are multiplied by this: 20 degrees
// becomes about 0.349.
constexpr float kDegrees = 3.14159265f / 180.0f;

// A wall point at x on the plane z = 0, facing +z.
Ray WallPoint(float x, float y = 1.0f) { return Ray({x, y, 0.0f}, {0.0f, 0.0f, 1.0f}); }

// A segment of one wall from x = from to x = to.
CoverSegment Span(float from, float to) {
    CoverSegment segment(1.0f);
    segment.Add(WallPoint(from));
    segment.Add(WallPoint(to));
    return segment;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(CoverSegment, PointsPlaceThenStretchTheSegment) {
    CoverSegment segment(1.0f);
    segment.Add(WallPoint(0.0f));
    EXPECT_FLOAT_EQ(segment.get_Length(), 0.0f);
    for (const Ray& end : segment.GetEndpoints()) ExpectNear(end.get_origin(), {0.0f, 1.0f, 0.0f});
    segment.Add(WallPoint(1.0f));
    EXPECT_FLOAT_EQ(segment.get_Length(), 1.0f);
    ExpectNear(segment.get_Origin(), {0.5f, 1.0f, 0.0f});
    // The point lies between the ends at 0 and 1, so length and centre must not move. Its
    // direction leans about 17 degrees towards +x, which must pull the blended normal's x above
    // zero.
    segment.Add(Ray({0.25f, 1.0f, 0.0f}, Vector3(0.0f, 0.0f, 1.0f) + Vector3(0.3f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(segment.get_Length(), 1.0f);  // inside: only the normal blends
    ExpectNear(segment.get_Origin(), {0.5f, 1.0f, 0.0f});
    EXPECT_GT(segment.get_Normal().x, 0.0f);
    EXPECT_EQ(segment.get_PointCount(), 3);
}

TEST(CoverSegment, TryAddNeedsTheSameFacingAndPlane) {
    // The cases sit on both sides of the limits: 20 degrees is already too much, and 0.15 from the
    // plane passes where 0.16 fails, in front or behind.
    struct Case {
        const char* name;
        float angleDegrees;
        float inFront;
        bool accepted;
    } cases[] = {
        {"20 degrees off", 20.0f, 0.0f, false},
        {"19.9 degrees off", 19.9f, 0.0f, true},
        {"0.15 in front", 0.0f, 0.15f, true},
        {"0.16 in front", 0.0f, 0.16f, false},
        {"0.16 behind", 0.0f, -0.16f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverSegment segment(1.0f);
        segment.Add(WallPoint(0.0f));
        const float angle = c.angleDegrees * kDegrees;
        // The point is 2 along the wall from a segment of zero length, so distance along the wall
        // must not cause a refusal.
        const Ray point({2.0f, 1.0f, c.inFront}, {std::sin(angle), 0.0f, std::cos(angle)});
        EXPECT_EQ(segment.TryAdd(point), c.accepted);
        EXPECT_EQ(segment.get_PointCount(), c.accepted ? 2 : 1);
    }
    CoverSegment empty(1.0f);
    EXPECT_TRUE(empty.TryAdd(Ray({5.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f})));  // any first point
}

TEST(CoverSegment, SegmentsOfOneWallMergeWithinHalfTheirLengths) {
    CoverSegment alone = Span(0.0f, 1.0f);
    // Merging in an empty segment succeeds and adds nothing.
    EXPECT_TRUE(alone.TryMerge(CoverSegment(1.0f)));
    EXPECT_EQ(alone.get_PointCount(), 2);
    EXPECT_FLOAT_EQ(alone.get_Length(), 1.0f);

    CoverSegment apart = Span(0.0f, 1.0f);
    // The centres at 0.5 and 1.7 are 1.2 apart, more than the half lengths 0.5 + 0.5, so the gap
    // is not bridged.
    EXPECT_FALSE(apart.TryMerge(Span(1.2f, 2.2f)));
    EXPECT_FLOAT_EQ(apart.get_Length(), 1.0f);

    CoverSegment joined = Span(0.0f, 1.0f);
    // Here the centres at 0.5 and 1.5 are exactly 1.0 apart, and the limit itself still merges.
    ASSERT_TRUE(joined.TryMerge(Span(1.0f, 2.0f)));
    EXPECT_NEAR(joined.get_Length(), 2.0f, 1e-4f);
    ExpectNear(joined.get_Origin(), {1.0f, 1.0f, 0.0f});

    CoverSegment facing = Span(0.0f, 1.0f);
    CoverSegment back(1.0f, {0.5f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    // The point keeps this segment from being empty, since merging an empty one succeeds.
    back.Add(Ray({0.5f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}));
    EXPECT_FALSE(facing.TryMerge(back));
}

TEST(CoverSegment, TangentEndsAndDerivedPoints) {
    CoverSegment segment(2.0f, Vector3::zero, {1.0f, 0.0f, 0.0f});
    segment.set_Length(2.0f);
    ExpectNear(segment.get_Tangent(), {0.0f, 0.0f, 1.0f});
    const auto ends = segment.GetEndpoints();
    // The ends lie half the length, 1.0, either side of the origin, the one along the tangent
    // first.
    ExpectNear(ends[0].get_origin(), {0.0f, 0.0f, 1.0f});
    ExpectNear(ends[1].get_origin(), {0.0f, 0.0f, -1.0f});
    ExpectNear(ends[0].get_direction(), {1.0f, 0.0f, 0.0f});
    ExpectNear(segment.get_CentrePoint(), {0.0f, -1.0f, 0.0f});
    ExpectNear(segment.get_StandPoint(), {0.5f, -1.0f, 0.0f});
    ExpectNear(segment.get_GroundPoint(), {0.5f, -2.0f, 0.0f});
    // Measured from the stand point: from y = -1 to the line at y = 3 is 4, with x equal at 0.5.
    EXPECT_NEAR(segment.DistanceToLine(Ray({0.5f, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f})), 4.0f, 1e-4f);
    // The origin is (0, 0, -1) from the pivot; the quarter turn makes that (-1, 0, 0), and adding
    // the pivot gives (-1, 0, 1).
    segment.Rotate(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), {0.0f, 0.0f, 1.0f});
    ExpectNear(segment.get_Origin(), {-1.0f, 0.0f, 1.0f});
    ExpectNear(segment.get_Normal(), {0.0f, 0.0f, -1.0f});
    segment.Translate({1.0f, 2.0f, 3.0f});
    ExpectNear(segment.get_Origin(), {0.0f, 2.0f, 4.0f});
    EXPECT_EQ(segment.get_GizmoColour(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    segment.set_Marked(true);
    EXPECT_EQ(segment.get_GizmoColour(), (engine::Color{0.0f, 0.86f, 1.0f, 1.0f}));
}

TEST(CoverSegment, EveryFieldIsSavedAndReadBack) {
    CoverSegment original = Span(0.0f, 2.0f);
    original.set_Height(0.66f);
    original.set_Marked(true);
    const engine::TypeInfo& type = engine::TypeRegistry::Get<CoverSegment>();
    const nlohmann::json written = engine::FieldJson::WriteFields(type, &original);
    CoverSegment copy;
    // Going through dump and parse tests the saved text, not just the JSON object in memory.
    engine::FieldJson::ReadFields(type, &copy, nlohmann::json::parse(written.dump()), {});
    ExpectNear(copy.get_Origin(), original.get_Origin());
    ExpectNear(copy.get_Normal(), original.get_Normal());
    EXPECT_FLOAT_EQ(copy.get_Length(), 2.0f);
    EXPECT_FLOAT_EQ(copy.get_Height(), 0.66f);
    EXPECT_EQ(copy.get_PointCount(), 2);
    EXPECT_TRUE(copy.get_Marked());
    EXPECT_EQ(copy.get_GizmoColour(), (engine::Color{0.0f, 0.86f, 1.0f, 1.0f}));
    // A segment saved before it was marked reads as unmarked.
    CoverSegment unmarked;
    engine::FieldJson::ReadFields(type, &unmarked, {{"length", 1.0}}, {});
    EXPECT_FALSE(unmarked.get_Marked());
}

}  // namespace
