#pragma once

#include <array>

#include "engine/MonoBehaviour.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Vector3.h"

namespace game {

// A small equilateral triangle that always faces the player's eye (the shooter
// rig, or straight down world -z without one: it then faces +z), point up or,
// flipped, point down, and that a ray can be tested against.
class FacingTriangleTarget : public engine::MonoBehaviour {
public:
    float size = 1.0f;
    bool flipped = false;

    // The world corners: the point, then the lower left and lower right (seen
    // from the eye, unflipped).
    [[nodiscard]] std::array<engine::Vector3, 3> GetCorners() const;
    // Whether the ray meets the triangle in front of its origin. Corner 0 and
    // its two edges count as inside, the edge from corner 1 to corner 2 (with
    // those corners) as outside. The hit is always returned empty and the
    // maximum distance is not applied.
    bool Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance) const;
    void OnDrawGizmos() override;

private:
    static const bool registered;
};

}  // namespace game
