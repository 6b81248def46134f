/*
 * Follows a single touch from frame to frame and tests the finished stroke against one direction.
 * Start has to run before the first match, because it prepares the sine limit and the normal that
 * Matches compares with. Recognize stores the start and the latest position while one touch is
 * down, and judges them in the first frame with any other count. The subclasses supply only the
 * direction and the event kind.
 */
#include "core/InputGestureFlick.h"

#include <cmath>

#include "core/InputManager.h"
#include "core/InputSource.h"
#include "core/InputTrackingState.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

template <class T>
bool RegisterFlick(const char* name) {
    engine::TypeRegistry::Register<T, InputGestureFlick>(name);
    return true;
}

}  // namespace

const bool InputGestureFlick::registered = [] {
    engine::TypeRegistry::Register<InputGestureFlick, InputGesture>("InputGestureFlick")
        .Field("maxDuration", &InputGestureFlick::maxDuration)
        .Field("angleTolerance", &InputGestureFlick::angleTolerance)
        .Field("minDistance", &InputGestureFlick::minDistance);
    return true;
}();

const bool InputGestureFlickDown::registered = RegisterFlick<InputGestureFlickDown>("InputGestureFlickDown");
const bool InputGestureFlickUp::registered = RegisterFlick<InputGestureFlickUp>("InputGestureFlickUp");
const bool InputGestureFlickLeft::registered = RegisterFlick<InputGestureFlickLeft>("InputGestureFlickLeft");
const bool InputGestureFlickRight::registered = RegisterFlick<InputGestureFlickRight>("InputGestureFlickRight");
const bool InputGestureFlickUpLeft::registered = RegisterFlick<InputGestureFlickUpLeft>("InputGestureFlickUpLeft");
const bool InputGestureFlickUpRight::registered =
    RegisterFlick<InputGestureFlickUpRight>("InputGestureFlickUpRight");
const bool InputGestureFlickDownLeft::registered =
    RegisterFlick<InputGestureFlickDownLeft>("InputGestureFlickDownLeft");
const bool InputGestureFlickDownRight::registered =
    RegisterFlick<InputGestureFlickDownRight>("InputGestureFlickDownRight");

void InputGestureFlick::Start() {
    // cos(90 - a) equals sin(a): the default 20 degrees gives cos(70), about 0.342.
    toleranceSine = std::cos((90.0f - angleTolerance) * engine::Mathf::Deg2Rad);
    const engine::Vector2 d = Direction();
    normal = engine::Vector2(d.y, -d.x);
}

void InputGestureFlick::ResetGesture() {
    stroking = false;
    startTime = 0.0f;
    startPosition = engine::Vector2();
    endPosition = engine::Vector2();
}

std::optional<InputEvent> InputGestureFlick::Recognize(InputTrackingState& state, InputManager& manager) {
    InputSource* source = manager.get_Source();
    // No source counts as no touches, which ends a stroke under way.
    const int touches = source != nullptr ? source->GetTouchCount() : 0;
    const engine::Vector2& position = state.get_Records().Get(0).position;
    if (touches == 1) {
        // Also reached when one of two fingers lifts: the touch that stays down begins a new
        // stroke.
        if (!stroking) {
            stroking = true;
            startTime = engine::Time::get_time();
            startPosition = position;
            // Zero marks a stroke without a second frame; the check after the time limit then
            // drops it, as it has no end to measure.
            endPosition = engine::Vector2::zero;
        } else {
            endPosition = position;
        }
        return std::nullopt;
    }
    if (!stroking) return std::nullopt;
    stroking = false;
    // Reaching the limit exactly is too late: a stroke begun at 2.0 with 0.5 allowed must end
    // before 2.5.
    if (engine::Time::get_time() >= startTime + maxDuration) return std::nullopt;
    if (endPosition.x == 0.0f && endPosition.y == 0.0f) return std::nullopt;
    if (!Matches()) return std::nullopt;
    return MakeEvent(state);
}

bool InputGestureFlick::Matches() const {
    const engine::Vector2 v = endPosition - startPosition;
    if (v.get_magnitude() < minDistance) return false;
    const engine::Vector2 u = v.get_normalized();
    // The test against the normal ignores the sign, so a stroke straight backwards would pass it;
    // this line rejects that.
    if (engine::Vector2::Dot(u, Direction()) <= 0.0f) return false;
    // For an upward flick, a stroke of (10, 40) gives about 0.243 and passes, while (20, 40) gives
    // about 0.447 and fails.
    return std::fabs(engine::Vector2::Dot(u, normal)) < toleranceSine;
}

InputEvent InputGestureFlick::EventAt(const InputTrackingState& state, int kind) {
    const engine::Vector2& at = state.get_Records().Get(0).position;
    return InputEvent(kind, 0, at.x, at.y);
}

}  // namespace game
