/*
 * Recomputes value from the start, the target and the elapsed share of the duration on each step
 * instead of adding to the last value, so the easing curve alone shapes the path.
 */
#include "core/FloatBlend.h"

#include "core/MathUtil.h"
#include "engine/NumberFormat.h"

namespace game {

void FloatBlend::SetTarget(EasingKind newKind, float newTarget, float newDuration, float newParameter) {
    from = value;
    target = newTarget;
    elapsed = 0.0f;
    duration = newDuration;
    kind = newKind;
    parameter = newParameter;
    // Update skips a blend whose duration is 0 or less, so the target has to be stored here.
    if (duration <= 0.0f) value = target;
}

void FloatBlend::SetValue(float v) {
    from = value;
    target = v;
    value = v;
    duration = 0.0f;
    elapsed = 0.0f;
}

void FloatBlend::Update(float dt) {
    // The negated test also treats a NaN duration as nothing to run.
    if (!(elapsed < duration)) return;
    elapsed += dt;
    if (!(elapsed < duration)) {
        // from + 1 × (target − from) need not round back to target.
        elapsed = duration;
        value = target;
        return;
    }
    value = from + MathUtil::Ease(kind, elapsed / duration, parameter) * (target - from);
}

float FloatBlend::get_Progress() const { return duration > 0.0f ? elapsed / duration : 1.0f; }

float FloatBlend::get_EasedProgress() const { return MathUtil::Ease(kind, get_Progress(), parameter); }

std::string FloatBlend::ToString() const { return engine::FormatNumber(value, "G"); }

}  // namespace game
