/*
 * Grows, tests and prints an axis-aligned box kept as centre and half-size. Encapsulate goes
 * through SetMinMax, which turns two corners back into that form, while Expand changes the
 * half-size alone and leaves the centre in place.
 */
#include "engine/Bounds.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <utility>

#include "engine/Mathf.h"

namespace engine {

// Expects min <= max on each axis, as the corners are not sorted. Corners at 2 and 6 give extents
// 2 and centre 4.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    m_extents = (max - min) * 0.5f;
    m_center = min + m_extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point)); }

void Bounds::Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.m_center - bounds.m_extents);
    Encapsulate(bounds.m_center + bounds.m_extents);
}

void Bounds::Expand(float amount) { Expand(Vector3(amount, amount, amount)); }

void Bounds::Expand(const Vector3& amount) { m_extents += amount * 0.5f; }

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = get_min(), max = get_max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the ray is inside the box between the last entry and the first exit.
    const Vector3 min = get_min(), max = get_max();
    const Vector3& origin = ray.get_origin();
    const Vector3& direction = ray.get_direction();
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab never crosses its faces: it misses outright or the axis sets
        // no limit. Skipping it also avoids a division by zero.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
            continue;
        }
        float entry = (min[axis] - origin[axis]) / direction[axis];
        float leave = (max[axis] - origin[axis]) / direction[axis];
        // With a negative direction the max face is met first.
        if (entry > leave) std::swap(entry, leave);
        enter = Mathf::Max(enter, entry);
        exit = Mathf::Min(exit, leave);
    }
    // An exit below 0 puts the whole box behind the origin. For a box from -1 to 1 and a ray from
    // x = -3 along (1, 0, 0), enter is 2 and exit 4. On a miss, distance keeps the caller's value.
    if (enter > exit || exit < 0.0f) return false;
    distance = enter;
    return true;
}

std::string Bounds::ToString() const { return ToString("F1"); }

std::string Bounds::ToString(std::string_view format) const {
    return "Center: " + m_center.ToString(format) + ", Extents: " + m_extents.ToString(format);
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "Center: " << bounds.get_center() << ", Extents: " << bounds.get_extents();
}

}  // namespace engine
