/*
 * Registers the refill meter's document fields and works out two values from them: the refill
 * interval in force and the view angle for a screen shape. The interval has two sources, the
 * stored one and an experiment's, and GetRefillInterval picks between them. ApplyOverride sets the
 * experiment state, ClampOverride can then limit it, and ClearOverride goes back to the stored
 * interval, which none of the three changes.
 */
#include "gamedata/RefillMeterSettings.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Mathf.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"

namespace game {

// The registration runs once, as the initializer of this static. The two experiment members are
// left out of the list, so they are not registered as data.
const bool RefillMeterSettings::registered = [] {
    using S = RefillMeterSettings;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<S, engine::ScriptableObject>("RefillMeterSettings")
        .Field("linkedObject", &S::linkedObject).With<Data>()
        .Field("levelRefillAmount", &S::levelRefillAmount).With<Data>()
        .Field("startWeaponId1", &S::startWeaponId1).With<Data>()
        .Field("startWeaponId2", &S::startWeaponId2).With<Data>()
        .Field("refillAmount", &S::refillAmount).With<Data>()
        .Field("refillIntervalSeconds", &S::refillIntervalSeconds).With<Data>()
        .Field("cameraTuning1", &S::cameraTuning1).With<Data>()
        .Field("cameraTuning2", &S::cameraTuning2).With<Data>()
        .Field("viewAngleAt4x3", &S::viewAngleAt4x3).With<Data>()
        .Field("viewAngleAt16x9", &S::viewAngleAt16x9).With<Data>()
        .Field("aimTuning1", &S::aimTuning1).With<Data>()
        .Field("aimTuning2", &S::aimTuning2).With<Data>()
        .Field("aimTuning3", &S::aimTuning3).With<Data>()
        .Field("aimTuning4", &S::aimTuning4).With<Data>()
        .Field("aimTuning5", &S::aimTuning5).With<Data>()
        .Field("aimTuningInt1", &S::aimTuningInt1).With<Data>()
        .Field("aimTuningInt2", &S::aimTuningInt2).With<Data>()
        .Field("aimTuning6", &S::aimTuning6).With<Data>()
        .Field("aimTuning7", &S::aimTuning7).With<Data>()
        .Field("shooterTuning1", &S::shooterTuning1).With<Data>()
        .Field("weaponSwitchTuning", &S::weaponSwitchTuning).With<Data>()
        .Field("extraInt", &S::extraInt).With<Data>();
    return true;
}();

std::int32_t RefillMeterSettings::GetRefillInterval() const {
    // Both tests are needed: the flag can be set while intervalOverride is still 0, and then the
    // stored interval holds.
    return intervalOverridden && intervalOverride > 0 ? intervalOverride : refillIntervalSeconds;
}

float RefillMeterSettings::GetViewAngle(float aspect) const {
    constexpr float kNarrow = 4.0f / 3.0f;
    constexpr float kWide = 16.0f / 9.0f;
    // InverseLerp turns the aspect into a fraction from 0 to 1. With 50 and 40 as the two angles,
    // an aspect of 1.6 lies 0.6 of the way and gives 44.
    return engine::Mathf::Lerp(viewAngleAt4x3, viewAngleAt16x9, engine::Mathf::InverseLerp(kNarrow, kWide, aspect));
}

void RefillMeterSettings::ApplyOverride(const ExperimentOverride* override) {
    if (override == nullptr) return;
    if (override->get_Kind() == ExperimentTargetKind::RefillMeterSettings) {
        std::int32_t value = intervalOverride;
        // Multiply starts from the stored interval, not from the override in force, so repeated
        // factors do not compound: 600 with 1.5 gives 900 each time. Another mode leaves the value
        // as it was.
        if (override->get_Mode() == ExperimentOverrideMode::Replace)
            value = ExperimentOverride::TruncateToInt(override->GetValue());
        else if (override->get_Mode() == ExperimentOverrideMode::Multiply)
            value = ExperimentOverride::TruncateToInt(refillIntervalSeconds * override->GetValue());
        // A result of 0 after truncation, such as 100 x 0.005, keeps the previous override.
        if (value >= 1) intervalOverride = value;
    }
    intervalOverridden = true;
}

void RefillMeterSettings::ClearOverride() {
    intervalOverride = 0;
    intervalOverridden = false;
}

void RefillMeterSettings::ClampOverride(const ExperimentOverrideLimits* limits) {
    // Below 1 there is no override value to limit.
    if (limits == nullptr || intervalOverride < 1) return;
    // The bounds come from the stored interval: 600 with factors 0.5 and 2 allows 300 to 1200, so
    // 1500 becomes 1200.
    const double low = refillIntervalSeconds * limits->get_MinFactor();
    const double high = refillIntervalSeconds * limits->get_MaxFactor();
    if (intervalOverride > high || intervalOverride < low)
        intervalOverride = static_cast<std::int32_t>(engine::Mathf::Clamp(static_cast<float>(intervalOverride),
                                                                          static_cast<float>(low), static_cast<float>(high)));
}

}  // namespace game
