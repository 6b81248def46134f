/*
 * Turns pause calls and prioritised scale requests into the engine's time scale and fixed step.
 * Requests change the stored scale, hold and ease; UpdateScale advances these by real time, and
 * Apply writes the outcome to the engine. Pausing only masks the scale, so a hold or ease runs on
 * meanwhile and Resume shows the value it has reached.
 */
#include "app/TimeScaleController.h"

#include <algorithm>
#include <cmath>

#include "debug/DebugOption.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TimeScaleController::registered = [] {
    (void)engine::TypeRegistry::Register<TimeScaleController, engine::MonoBehaviour>("TimeScaleController");
    return true;
}();

void TimeScaleController::Awake() {
    PersistentMonoSingleton<TimeScaleController>::Awake();
    // Apply overwrites the engine's step later, so a second Awake without this check could take a
    // scaled step as the base.
    if (baseFixedStep == 0.0f) baseFixedStep = engine::Time::get_fixedDeltaTime();
}

// ---------------------------------------------------------------------------
// Pause.

void TimeScaleController::Pause(const PauseRequest* request) {
    if (paused) return;
    // Set before the update because Apply reads it, and before the event so that a handler calling
    // Pause again returns at once.
    paused = true;
    UpdateScale();
    pausedEvent.Invoke(request);
}

void TimeScaleController::Resume() {
    if (!paused) return;
    paused = false;
    UpdateScale();
    resumedEvent.Invoke();
}

// ---------------------------------------------------------------------------
// Scale requests.

void TimeScaleController::SetScaleFull(int priority, float requested, float holdTime, float duration) {
    // A NaN would pass every comparison below and reach the engine's time.
    if (activePriority > priority || std::isnan(requested)) return;
    activePriority = priority;

    float limit = kDefaultScale;
    if (gameSpeedOption != nullptr) {
        const float speed = gameSpeedOption->get_Value();
        if (speed != kNeutralGameSpeed) {
            // At speed 50 a request of 0.4 becomes 0.2; at 300 a request of 1 becomes 3 and is
            // clamped to 2.
            requested = speed * requested / 100.0f;
            limit = kDebugScaleLimit;
        }
    }
    const float target = std::clamp(requested, 0.0f, limit);

    if (duration <= 0.0f && holdTime <= 0.0f) {
        hold = 0.0f;
        tween.reset();
        scale = target;
        Apply();
        return;
    }
    hold = holdTime;
    if (duration <= 0.0f) return;
    tween.emplace(EasingKind::Linear, scale);
    tween->SetTarget(EasingKind::Linear, target, duration, 0.0f);
}

void TimeScaleController::ResetScale(int priority) {
    if (activePriority > priority) return;
    SetScaleFull(priority, kDefaultScale, 0.0f, 0.0f);
    // Must follow SetScaleFull, which has just stored `priority` as the active one.
    activePriority = 0;
}

// ---------------------------------------------------------------------------
// Per frame.

void TimeScaleController::UpdateScale() {
    const float now = engine::Time::get_realtimeSinceStartup();
    const float last = lastRealTime == -1.0f ? now : lastRealTime;
    const float elapsed = now - last;
    if (hold > 0.0f) {
        // The call that uses up the hold does not move the ease: with 0.01 s left and 0.03 s
        // elapsed, the extra 0.02 s is dropped.
        hold -= elapsed;
    } else if (tween.has_value()) {
        tween->Update(elapsed);
        scale = tween->get_Value();
        if (tween->get_IsDone()) tween.reset();
    }
    Apply();
    lastRealTime = now;
}

void TimeScaleController::Apply() {
    engine::Time::set_timeScale(paused ? 0.0f : scale);
    engine::Time::set_fixedDeltaTime(std::max(kMinFixedDeltaTime, baseFixedStep * scale));
}

}  // namespace game
