/*
 * Classifies two segments by solving for where their lines cross, as a parameter along each, and
 * prints the classification.
 */
#include "core/SegmentIntersection.h"

#include <ostream>

namespace game {

namespace {

// NaN fails both comparisons and so counts as outside.
bool Within(float t) { return t >= 0.0f && t <= 1.0f; }

}  // namespace

SegmentIntersectionResult SegmentIntersection::Intersect(const PlanarVector& a1, const PlanarVector& a2,
                                                         const PlanarVector& b1, const PlanarVector& b2,
                                                         PlanarVector& point) {
    // Points are a1 + t * a and b1 + s * d. For (0,0)–(2,2) against (0,2)–(2,0), w is (0,-2), the
    // numerator -4 and the denominator -8, so both parameters are 0.5 and the point is (1,1).
    const PlanarVector a = a2 - a1;
    const PlanarVector d = b2 - b1;
    const PlanarVector w = a1 - b1;
    const float numerator = w.y * d.x - w.x * d.y;
    const float denominator = a.x * d.y - a.y * d.x;
    // Must come before the divisions. A segment of zero length also ends here, because its
    // direction is zero.
    if (denominator == 0.0f) {
        point = PlanarVector::Zero;
        return numerator == 0.0f ? SegmentIntersectionResult::Collinear : SegmentIntersectionResult::Parallel;
    }
    const float alongFirst = numerator / denominator;
    const float alongSecond = (w.y * a.x - w.x * a.y) / denominator;
    // Written before the classification, so callers get the crossing of the lines even when it
    // lies outside both segments.
    point = PlanarVector(alongFirst * a.x + a1.x, alongFirst * a.y + a1.y);
    const bool onFirst = Within(alongFirst);
    const bool onSecond = Within(alongSecond);
    if (onFirst && onSecond) return SegmentIntersectionResult::Intersecting;
    if (onSecond) return SegmentIntersectionResult::OnSecondOnly;
    if (onFirst) return SegmentIntersectionResult::OnFirstOnly;
    return SegmentIntersectionResult::OutsideBoth;
}

std::ostream& operator<<(std::ostream& out, SegmentIntersectionResult result) {
    switch (result) {
        case SegmentIntersectionResult::Collinear: return out << "Collinear";
        case SegmentIntersectionResult::OutsideBoth: return out << "OutsideBoth";
        case SegmentIntersectionResult::Intersecting: return out << "Intersecting";
        case SegmentIntersectionResult::OnSecondOnly: return out << "OnSecondOnly";
        case SegmentIntersectionResult::OnFirstOnly: return out << "OnFirstOnly";
        case SegmentIntersectionResult::Parallel: return out << "Parallel";
    }
    // Reached only by a value that is no enumerator, which prints as its number: 7 gives "7".
    return out << static_cast<std::int32_t>(result);
}

}  // namespace game
