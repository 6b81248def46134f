#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; the normal is kept unit length and points
// to the positive side.
struct Plane {
    // construction
    constexpr Plane() = default;
    Plane(const Vector3& inNormal, float d) : m_normal(inNormal.get_normalized()), m_distance(d) {}
    Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    // Clockwise a, b, c seen from the positive side (left-handed frame).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }
    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);

    // properties
    [[nodiscard]] const Vector3& get_normal() const { return m_normal; }
    void set_normal(const Vector3& value) { m_normal = value; }
    [[nodiscard]] float get_distance() const { return m_distance; }
    void set_distance(float value) { m_distance = value; }

    // queries
    [[nodiscard]] float GetDistanceToPoint(const Vector3& point) const {
        return Vector3::Dot(m_normal, point) + m_distance;
    }
    [[nodiscard]] bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    // enter is the distance along the ray to the plane: negative when the plane is behind the
    // ray (returns false), 0 when the ray is parallel to it (returns false).
    [[nodiscard]] bool Raycast(const Ray& ray, float& enter) const;

    // "(normal:(0.0, 1.0, 0.0), distance:0.0)"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

private:
    Vector3 m_normal;
    float m_distance = 0.0f;
};

std::ostream& operator<<(std::ostream& out, const Plane& plane);

}  // namespace engine
