/*
 * Rates how much of a stroke runs along the axis a subclass supplies, in either sense.
 */
#include "core/InputGestureScribble.h"

#include <cmath>

#include "engine/TypeRegistry.h"

namespace game {

const bool InputGestureScribble::registered = [] {
    engine::TypeRegistry::Register<InputGestureScribble, InputGestureStroke>("InputGestureScribble")
        .Field("threshold", &InputGestureScribble::threshold);
    return true;
}();

const bool InputGestureScribbleHorizontal::registered = [] {
    engine::TypeRegistry::Register<InputGestureScribbleHorizontal, InputGestureScribble>(
        "InputGestureScribbleHorizontal");
    return true;
}();

const bool InputGestureScribbleVertical::registered = [] {
    engine::TypeRegistry::Register<InputGestureScribbleVertical, InputGestureScribble>("InputGestureScribbleVertical");
    return true;
}();

// The score runs from -1 to 1: with four segments, three along the axis and one across give 0.75 -
// 0.25 = 0.5.
float InputGestureScribble::Score() const {
    if (segments.empty()) return 0.0f;
    const float weight = 1.0f / static_cast<float>(segments.size());
    const engine::Vector2 axis = Axis();
    float score = 0.0f;
    for (const StrokeSegment& segment : segments) {
        const engine::Vector2 along = (segment.start - segment.end).get_normalized();
        // The absolute value lets strokes back and forth count alike. For an axis of length 1,
        // 0.75 allows about 41 degrees to either side.
        score += std::fabs(engine::Vector2::Dot(along, axis)) > 0.75f ? weight : -weight;
    }
    return score;
}

}  // namespace game
