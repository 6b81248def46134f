/*
 * Implements the min-edge setters, point and overlap tests, and text output of a rectangle. The
 * tests use the edges as stored, so a rect with negative width or height contains no point; the
 * allowInverse overloads first put ordered copies through OrderRect.
 */
#include "engine/Rect.h"

#include <ostream>

#include "engine/Mathf.h"
#include "engine/NumberFormat.h"

namespace engine {
namespace {

// The rect with non-negative width and height covering the same area.
Rect OrderRect(const Rect& r) {
    Rect ordered = r;
    if (ordered.width < 0.0f) {
        // The corner must move before the width changes sign: x = 5 with width -3 becomes x = 2
        // with width 3.
        ordered.x += ordered.width;
        ordered.width = -ordered.width;
    }
    if (ordered.height < 0.0f) {
        ordered.y += ordered.height;
        ordered.height = -ordered.height;
    }
    return ordered;
}

}  // namespace

void Rect::set_xMin(float value) {
    // The max edge is computed from x, so it is read before x changes. Moving x from 1 to 3 with
    // width 4 leaves width 2.
    const float oldMax = get_xMax();
    x = value;
    width = oldMax - x;
}

void Rect::set_yMin(float value) {
    const float oldMax = get_yMax();
    y = value;
    height = oldMax - y;
}

bool Rect::Contains(const Vector2& point) const {
    return point.x >= get_xMin() && point.x < get_xMax() && point.y >= get_yMin() && point.y < get_yMax();
}

bool Rect::Contains(const Vector3& point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    return OrderRect(*this).Contains(point);
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons mean rects that only share an edge do not overlap.
    return other.get_xMax() > get_xMin() && other.get_xMin() < get_xMax() && other.get_yMax() > get_yMin() &&
           other.get_yMin() < get_yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return OrderRect(*this).Overlaps(OrderRect(other));
}

std::string Rect::ToString() const { return ToString("F2"); }

std::string Rect::ToString(std::string_view format) const {
    return "(x:" + FormatNumber(x, format) + ", y:" + FormatNumber(y, format) + ", width:" +
           FormatNumber(width, format) + ", height:" + FormatNumber(height, format) + ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& r) { return out << r.ToString("G9"); }

}  // namespace engine
