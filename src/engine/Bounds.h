#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

// An axis-aligned box by its centre and half-size (extents). The faces are part of the box.
struct Bounds {
    // construction
    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : m_center(center), m_extents(size * 0.5f) {}

    // properties; setting min or max keeps the opposite corner
    [[nodiscard]] const Vector3& get_center() const { return m_center; }
    void set_center(const Vector3& value) { m_center = value; }
    [[nodiscard]] const Vector3& get_extents() const { return m_extents; }
    void set_extents(const Vector3& value) { m_extents = value; }
    [[nodiscard]] Vector3 get_size() const { return m_extents * 2.0f; }
    void set_size(const Vector3& value) { m_extents = value * 0.5f; }
    [[nodiscard]] Vector3 get_min() const { return m_center - m_extents; }
    void set_min(const Vector3& value) { SetMinMax(value, get_max()); }
    [[nodiscard]] Vector3 get_max() const { return m_center + m_extents; }
    void set_max(const Vector3& value) { SetMinMax(get_min(), value); }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // growing
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    void Expand(float amount);  // grows the size (not the extents) by amount on every axis
    void Expand(const Vector3& amount);

    // queries
    [[nodiscard]] bool Contains(const Vector3& point) const;
    [[nodiscard]] bool IntersectRay(const Ray& ray) const;
    // distance is where the ray enters the box along it; negative when the origin is inside.
    [[nodiscard]] bool IntersectRay(const Ray& ray, float& distance) const;

    // "Center: (0.0, 0.0, 0.0), Extents: (0.5, 0.5, 0.5)"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // Approximate, with Vector3's tolerance on centre and extents.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.m_center == b.m_center && a.m_extents == b.m_extents;
    }

private:
    Vector3 m_center;
    Vector3 m_extents;
};

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace engine
