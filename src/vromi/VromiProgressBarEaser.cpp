/*
 * Moves a meter frame by frame along a stored run. EaseTo records the run and restarts the wait;
 * Update then counts the delay, draws one point of the curve per frame and drops the run at its
 * end. The run alone decides whether Update writes, so SetValue clears it before setting the
 * meter.
 */
#include "vromi/VromiProgressBarEaser.h"

#include <algorithm>
#include <string>

#include "core/MathUtil.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"

namespace game {

const bool VromiProgressBarEaser::registered = [] {
    engine::TypeRegistry::Register<VromiProgressBarEaser, engine::MonoBehaviour>("VromiProgressBarEaser")
        .Field("meter", &VromiProgressBarEaser::meter)
        .Field("easeKind", &VromiProgressBarEaser::easeKind)
        .Field("duration", &VromiProgressBarEaser::duration)
        .Field("delay", &VromiProgressBarEaser::delay)
        .Field("cap", &VromiProgressBarEaser::cap);
    return true;
}();

float VromiProgressBarEaser::Ease(int kind, float start, float end, float t) {
    float shaped = 0.0f;
    switch (kind) {
        case 0: shaped = t; break;
        case 1: shaped = MathUtil::EaseInQuad(t); break;
        case 2: shaped = MathUtil::EaseOutQuad(t); break;
        case 3: return end;
        case 4: shaped = MathUtil::EaseInOutQuad(t); break;
        default: throw engine::KeyNotFoundException("No ease of kind " + std::to_string(kind));
    }
    return start + (end - start) * shaped;
}

float VromiProgressBarEaser::get_Value() const {
    const VromiMeter* shown = meter.get();
    return shown != nullptr ? shown->get_Value() : 0.0f;
}

void VromiProgressBarEaser::set_Cap(float value) { cap = std::clamp(value, 0.0f, 1.0f); }

void VromiProgressBarEaser::EaseTo(float target) {
    run = EaseRun{get_Value(), std::clamp(target, 0.0f, 1.0f), 0.0f};
    waited = 0.0f;
}

void VromiProgressBarEaser::EaseFromTo(float start, float target) {
    // The meter has to show the start first, because EaseTo takes the run's start from the meter.
    SetMeter(start);
    EaseTo(target);
}

void VromiProgressBarEaser::SetValue(float value) {
    run.reset();
    SetMeter(std::clamp(value, 0.0f, cap));
}

void VromiProgressBarEaser::SetMeter(float value) {
    if (VromiMeter* shown = meter.get()) shown->set_Value(value);
}

void VromiProgressBarEaser::Update() {
    if (!run) return;
    const float delta = GameClock::get_DeltaTime();
    if (waited < delay) {
        waited += delta;
        return;
    }
    const float value = get_Value();
    const float target = run->target;
    // Only a rising run meets the cap: with cap 0.6 and target 1, a meter reading 0.6 or more is
    // set to 0.6 and the run ends there.
    if (target > value && value >= cap) {
        SetMeter(cap);
        run.reset();
    } else if (value != target && run->elapsed < duration) {
        // The factor is taken before elapsed grows: over duration 1 in steps of 0.25 a linear run
        // from 0 to 1 draws 0, 0.25, 0.5 and 0.75, and the next frame writes the exact target. A
        // duration of 0 fails the test above, so it never divides here.
        SetMeter(Ease(easeKind, run->start, target, run->elapsed / duration));
        run->elapsed += delta;
    } else {
        SetMeter(target);
        run.reset();
    }
}

}  // namespace game
