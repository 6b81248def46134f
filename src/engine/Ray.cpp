/*
 * Writes a ray as text by formatting its origin and direction as vectors, with one decimal unless
 * a format is given.
 */
#include "engine/Ray.h"

#include <ostream>

namespace engine {

std::string Ray::ToString() const { return ToString("F1"); }

std::string Ray::ToString(std::string_view format) const {
    return "Origin: " + m_origin.ToString(format) + ", Dir: " + m_direction.ToString(format);
}

std::ostream& operator<<(std::ostream& out, const Ray& ray) {
    return out << "Origin: " << ray.get_origin() << ", Dir: " << ray.get_direction();
}

}  // namespace engine
