#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/PlanarVector.h"

namespace game {

// How two segments of the ground plane meet. "Within" a segment means at a parameter in
// [0, 1] along it, end points included.
enum class SegmentIntersectionResult : std::int32_t {
    Collinear = 0,     // parallel and on one line
    OutsideBoth = 1,   // the lines meet outside both segments
    Intersecting = 2,  // the segments meet
    OnSecondOnly = 3,  // the lines meet within the second segment only
    OnFirstOnly = 4,   // the lines meet within the first segment only
    Parallel = 5,      // parallel on distinct lines
};

// The segment classifier. Stateless.
class SegmentIntersection {
public:
    SegmentIntersection() = delete;

    // Tests the first segment a1–a2 against the second b1–b2. `point` is always written: the
    // meeting point of the two lines, or Zero when they are parallel (Collinear, Parallel).
    // Parallel means the denominator is exactly zero; a NaN parameter counts as outside.
    [[nodiscard]] static SegmentIntersectionResult Intersect(const PlanarVector& a1, const PlanarVector& a2,
                                                             const PlanarVector& b1, const PlanarVector& b2,
                                                             PlanarVector& point);
};

// The enumerator name, for test failure messages and logs.
std::ostream& operator<<(std::ostream& out, SegmentIntersectionResult result);

}  // namespace game
