#pragma once

#include "engine/Transform.h"
#include "engine/Vector3.h"

// How far `point` lies from the line a transform looks along (0 when it looks
// straight through the point); negative-free, also for points behind it.
inline float DistanceFromViewLine(const engine::Transform& transform, const engine::Vector3& point) {
    const engine::Vector3 offset = point - transform.get_position();
    const engine::Vector3 forward = transform.get_forward();
    return (offset - forward * engine::Vector3::Dot(offset, forward)).get_magnitude();
}
