/*
 * Checks a function that classifies how two segments in the plane meet and writes out the point
 * where their lines cross. A table of named cases runs through one parameterized test, which
 * compares both the classification and the point. Two separate tests cover a NaN coordinate and a
 * meeting point far from both segments.
 */
#include "core/SegmentIntersection.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "core/PlanarVector.h"

using game::PlanarVector;
using game::SegmentIntersection;
using game::SegmentIntersectionResult;

namespace {

// One row of the table: the first segment runs from a1 to a2, the second from b1 to b2. The point
// is compared in every row, including those without a single meeting point.
struct IntersectCase {
    const char* name;
    PlanarVector a1, a2, b1, b2;
    SegmentIntersectionResult expected;
    PlanarVector point;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct. It has to stay in the namespace of
// IntersectCase.
void PrintTo(const IntersectCase& c, std::ostream* out) { *out << c.name; }

class SegmentIntersectionClassifies : public ::testing::TestWithParam<IntersectCase> {};

}  // namespace

TEST_P(SegmentIntersectionClassifies, EachPairOfSegments) {
    const IntersectCase& c = GetParam();
    // Starts at a value that no row expects, so a call that left the point untouched would fail.
    // The parallel and collinear rows thereby show that (0, 0) is actually written.
    PlanarVector point(-99.0f, -99.0f);
    EXPECT_EQ(SegmentIntersection::Intersect(c.a1, c.a2, c.b1, c.b2, point), c.expected);
    EXPECT_TRUE(point == c.point) << point << " expected " << c.point;
}

constexpr SegmentIntersectionResult kIntersecting = SegmentIntersectionResult::Intersecting;
constexpr SegmentIntersectionResult kOnSecondOnly = SegmentIntersectionResult::OnSecondOnly;
constexpr SegmentIntersectionResult kOnFirstOnly = SegmentIntersectionResult::OnFirstOnly;
constexpr SegmentIntersectionResult kOutsideBoth = SegmentIntersectionResult::OutsideBoth;
constexpr SegmentIntersectionResult kParallel = SegmentIntersectionResult::Parallel;
constexpr SegmentIntersectionResult kCollinear = SegmentIntersectionResult::Collinear;

// A row's result follows from where the crossing lies along each segment, with 0 and 1 as its
// ends. In "past the end of the first" the lines cross at (3, 0), which is 1.5 along the first and
// 0.5 along the second, hence kOnSecondOnly. The touching rows show that the ends count as inside.
INSTANTIATE_TEST_SUITE_P(
    SegmentIntersection, SegmentIntersectionClassifies,
    ::testing::Values(
        IntersectCase{"crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, kIntersecting, {1, 0}},
        IntersectCase{"past the end of the first", {0, 0}, {2, 0}, {3, -1}, {3, 1}, kOnSecondOnly, {3, 0}},
        IntersectCase{"past the end of the second", {0, 0}, {2, 0}, {1, 1}, {1, 3}, kOnFirstOnly, {1, 0}},
        IntersectCase{"lines meet outside both", {0, 0}, {1, 0}, {3, 1}, {3, 2}, kOutsideBoth, {3, 0}},
        IntersectCase{"before the start of the first", {0, 0}, {2, 0}, {-1, -1}, {-1, 1}, kOnSecondOnly, {-1, 0}},
        IntersectCase{"parallel on distinct lines", {0, 0}, {1, 0}, {0, 1}, {1, 1}, kParallel, {0, 0}},
        IntersectCase{"collinear and disjoint", {0, 0}, {1, 0}, {2, 0}, {3, 0}, kCollinear, {0, 0}},
        IntersectCase{"collinear and overlapping", {5, 5}, {7, 7}, {6, 6}, {9, 9}, kCollinear, {0, 0}},
        IntersectCase{"touching at shared end points", {0, 0}, {1, 1}, {1, 1}, {2, 0}, kIntersecting, {1, 1}},
        IntersectCase{"touching the start of the second", {0, 0}, {2, 0}, {1, 0}, {1, 5}, kIntersecting, {1, 0}},
        IntersectCase{"diagonal crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, kIntersecting, {2, 2}},
        IntersectCase{"zero-length first segment", {1, 1}, {1, 1}, {0, 0}, {2, 0}, kParallel, {0, 0}}),
    [](const ::testing::TestParamInfo<IntersectCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "zero-length first segment" becomes "zero_length_first_segment". Names must also stay
        // distinct after this replacement.
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(SegmentIntersection, ANaNParameterCountsAsOutside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlanarVector point;
    // A NaN end point of the second segment makes both parameters NaN, yet the denominator is
    // not exactly zero, so the lines are not reported parallel.
    EXPECT_EQ(SegmentIntersection::Intersect({0, 0}, {2, 0}, {1, -1}, {nan, 1}, point),
              SegmentIntersectionResult::OutsideBoth);
}

TEST(SegmentIntersection, WritesTheMeetingPointOfTheLinesWhateverTheClassification) {
    PlanarVector point;
    ASSERT_EQ(SegmentIntersection::Intersect({0, 0}, {1, 0}, {5, 10}, {5, 11}, point),
              SegmentIntersectionResult::OutsideBoth);
    // The crossing lies at 5 along the first segment and at -10 along the second, far outside
    // both, and is still reported exactly where the lines meet.
    EXPECT_TRUE(point.Equals(PlanarVector(5.0f, 0.0f)));
}
