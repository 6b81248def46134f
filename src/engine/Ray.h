/*
 * Holds an origin and a direction, normalizing the direction in both the constructor and the
 * setter so that GetPoint can take a true distance.
 */
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Vector3.h"

namespace engine {

// A half-line from origin along a unit direction (normalized whenever it is set).
struct Ray {
    // construction
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : m_origin(origin), m_direction(direction.get_normalized()) {}

    // properties
    [[nodiscard]] const Vector3& get_origin() const { return m_origin; }
    void set_origin(const Vector3& value) { m_origin = value; }
    [[nodiscard]] const Vector3& get_direction() const { return m_direction; }
    void set_direction(const Vector3& value) { m_direction = value.get_normalized(); }

    // An origin of (1, 0, 0), a direction given as (0, 0, 5) and distance 2 yield (1, 0, 2). A
    // negative distance lies behind the origin.
    [[nodiscard]] Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }

    // "Origin: (0.0, 0.0, 0.0), Dir: (0.0, 0.0, 1.0)"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

private:
    Vector3 m_origin;
    Vector3 m_direction;
};

std::ostream& operator<<(std::ostream& out, const Ray& ray);

}  // namespace engine
