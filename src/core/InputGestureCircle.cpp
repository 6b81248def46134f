/*
 * Scores how steadily a stroke's segments turn in one direction.
 */
#include "core/InputGestureCircle.h"

#include <cmath>

#include "engine/TypeRegistry.h"

namespace game {

const bool InputGestureCircle::registered = [] {
    engine::TypeRegistry::Register<InputGestureCircle, InputGestureStroke>("InputGestureCircle")
        .Field("threshold", &InputGestureCircle::threshold);
    return true;
}();

float InputGestureCircle::Score() const {
    if (segments.empty()) return 0.0f;
    const float unit = 1.0f / static_cast<float>(segments.size());
    float sum = 0.0f;
    engine::Vector2 previous;
    for (size_t i = 0; i < segments.size(); ++i) {
        const engine::Vector2 v = segments[i].end - segments[i].start;
        float weight;
        if (i == 0) {
            weight = v.x <= 0.0f ? unit : -unit;
        } else {
            // The previous heading turned right by 90 degrees: after going up (0, 10) this is (1,
            // 0), so a segment to the right scores +unit.
            const engine::Vector2 clockwise = engine::Vector2(previous.y, -previous.x).get_normalized();
            weight = engine::Vector2::Dot(v.get_normalized(), clockwise) > 0.0f ? unit : -unit;
        }
        const float lengthSquared = engine::Vector2::Dot(v, v);
        // 0.0625 is 1/16, so the weight grows smoothly up to 4 pixels: a 2-pixel segment counts a
        // quarter.
        if (lengthSquared < 16.0f) weight *= lengthSquared * 0.0625f;
        sum += weight;
        previous = v;
    }
    return std::fabs(sum);
}

}  // namespace game
