/*
 * Collects the position of a single finger on every unlocked call and, once per interval, judges
 * the path drawn so far. Recognize drives the rest: it has Segment cut the samples, lets the
 * derived class score the pieces, and asks for an event only when the score reaches the threshold.
 * The gesture lock it sets lives in the shared tracking state, and InputManager clears it once no
 * touch remains.
 */
#include "core/InputGestureStroke.h"

#include <cmath>

#include "core/InputManager.h"
#include "core/InputSource.h"
#include "core/InputTrackingState.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Sine of the largest turn that still continues a segment.
constexpr float kBendSine = 0.125f;

}  // namespace

const bool InputGestureStroke::registered = [] {
    engine::TypeRegistry::Register<InputGestureStroke, InputGesture>("InputGestureStroke")
        .Field("interval", &InputGestureStroke::interval);
    return true;
}();

std::optional<InputEvent> InputGestureStroke::Recognize(InputTrackingState& state, InputManager& manager) {
    if (state.gestureLock) return std::nullopt;
    InputSource* source = manager.get_Source();
    const int touches = source != nullptr ? source->GetTouchCount() : 0;
    if (touches != 1) {
        // Dropping the flag with the samples keeps two touches from being joined into one path;
        // the next single touch starts a full interval.
        sampling = false;
        points.clear();
        segments.clear();
        return std::nullopt;
    }

    points.push_back(state.get_Records().Get(0).position);
    if (!sampling) {
        countdown = interval;
        sampling = true;
        return std::nullopt;
    }
    countdown -= engine::Time::get_deltaTime();
    if (countdown > 0.0f) return std::nullopt;

    ResetCountdown();
    Segment();
    const float score = Score();
    // Segment only appends, so pieces left here would be scored again in the next interval.
    segments.clear();
    if (score < Threshold()) return std::nullopt;
    state.gestureLock = true;
    return MakeEvent(state);
}

void InputGestureStroke::Segment() {
    if (points.size() < 2) {
        points.clear();
        return;
    }
    engine::Vector2 a = points[0];
    engine::Vector2 b = points[1];
    // The segment's direction of travel and its normal; zero until the finger
    // has travelled.
    engine::Vector2 heading = (b - a).get_normalized();
    engine::Vector2 normal(heading.y, -heading.x);
    // For (0,0), (10,0), (20,1), (20,11), (20,21) the step to (20,1) has sine 0.0995 and continues
    // the segment; the step to (20,11) has sine 1 and cuts, giving (0,0)-(20,1) and
    // (20,1)-(20,11).
    for (size_t i = 2; i + 1 < points.size(); ++i) {
        const engine::Vector2 c = points[i];
        // Compared with the segment's first direction, not the previous step, so a slow curve
        // still adds up to a cut. An exact reversal has sine 0, hence the extra test against the
        // heading.
        const engine::Vector2 travel = (c - b).get_normalized();
        const bool travelled = travel.x != 0.0f || travel.y != 0.0f;
        const bool headed = heading.x != 0.0f || heading.y != 0.0f;
        if (travelled && !headed) {
            heading = travel;
            normal = engine::Vector2(travel.y, -travel.x);
        } else if (travelled && (std::fabs(engine::Vector2::Dot(travel, normal)) > kBendSine ||
                                 engine::Vector2::Dot(travel, heading) < 0.0f)) {
            segments.push_back({a, b});
            a = b;
            heading = travel;
            normal = engine::Vector2(travel.y, -travel.x);
        }
        b = c;
    }
    segments.push_back({a, b});
    points.clear();
}

InputEvent InputGestureStroke::EventAt(const InputTrackingState& state, int kind) {
    const engine::Vector2& at = state.get_Records().Get(0).position;
    return InputEvent(kind, 0, at.x, at.y);
}

}  // namespace game
