/*
 * Builds a plane from a normal and a point or from three points, intersects rays with it and
 * formats it as text.
 */
#include "engine/Plane.h"

#include <ostream>

#include "engine/Mathf.h"
#include "engine/NumberFormat.h"

namespace engine {

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    m_normal = inNormal.get_normalized();
    // Uses the normal already scaled to unit length; with (0, 2, 0) and point (0, 3, 0) the
    // distance is -3, not -6.
    m_distance = -Vector3::Dot(m_normal, inPoint);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    m_normal = Vector3::Cross(b - a, c - a).get_normalized();
    m_distance = -Vector3::Dot(m_normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.get_direction(), m_normal);
    const float toPlane = -Vector3::Dot(ray.get_origin(), m_normal) - m_distance;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Origin (0, 5, 0) looking down at the ground plane gives -5 / -1 = 5; an origin on the plane
    // gives 0 and so false.
    enter = toPlane / along;
    return enter > 0.0f;
}

std::string Plane::ToString() const { return ToString("F1"); }

std::string Plane::ToString(std::string_view format) const {
    return "(normal:" + m_normal.ToString(format) + ", distance:" + FormatNumber(m_distance, format) + ")";
}

std::ostream& operator<<(std::ostream& out, const Plane& plane) {
    return out << "(normal:" << plane.get_normal() << ", distance:" << FormatNumber(plane.get_distance(), "G9") << ')';
}

}  // namespace engine
