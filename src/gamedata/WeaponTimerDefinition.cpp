/*
 * Serves a weapon's two timer durations and its minutes per item, each a stored number that an
 * experiment can cover with an override. ApplyOverride writes the override fields, ClampOverride
 * pulls them into a range around the stored numbers, and ClearOverride drops them; none of the
 * three changes a stored field. The getters choose between the two on every call. Clamping acts on
 * what is set at that moment, so it has to follow ApplyOverride.
 */
#include "gamedata/WeaponTimerDefinition.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Mathf.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"

namespace game {
namespace {

// The overridden duration: Replace takes the value, Multiply scales the stored
// one; any other mode keeps `current`.
std::int32_t OverriddenDuration(const ExperimentOverride& override, std::int32_t stored, std::int32_t current) {
    switch (override.get_Mode()) {
        case ExperimentOverrideMode::Replace: return ExperimentOverride::TruncateToInt(override.GetValue());
        // Scales the stored value, not the last override, so applying the same override twice does
        // not compound: 90 x 0.5 gives 45 both times.
        case ExperimentOverrideMode::Multiply: return ExperimentOverride::TruncateToInt(static_cast<double>(stored) * override.GetValue());
    }
    return current;
}

void ClampDuration(std::int32_t& value, std::int32_t stored, const ExperimentOverrideLimits& limits) {
    // Below 1 means that no override is set; clamping it could lift 0 to the lower bound and so
    // switch an override on.
    if (value < 1) return;
    const double low = stored * limits.get_MinFactor();
    const double high = stored * limits.get_MaxFactor();
    // With 100 stored and factors 0.5 and 2 the range is 50 to 200, so 250 becomes 200 and 120 is
    // left alone.
    if (value > high || value < low)
        value = static_cast<std::int32_t>(
            engine::Mathf::Clamp(static_cast<float>(value), static_cast<float>(low), static_cast<float>(high)));
}

}  // namespace

const bool WeaponTimerDefinition::registered = [] {
    using W = WeaponTimerDefinition;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<W, engine::ScriptableObject>("WeaponTimerDefinition")
        .Field("weaponId", &W::weaponId).With<Data>()
        .Field("timerValue", &W::timerValue).With<Data>()
        .Field("firstDuration", &W::firstDuration).With<Data>()
        .Field("secondDuration", &W::secondDuration).With<Data>()
        .Field("minutesPerItem", &W::minutesPerItem).With<Data>();
    return true;
}();

WeaponTimerDefinition* WeaponTimerDefinition::get_Default() {
    // The static owns the object and callers get a bare pointer to this one instance, so an
    // override applied through it shows for all of them.
    static const std::shared_ptr<WeaponTimerDefinition> shared =
        engine::ScriptableObject::CreateInstance<WeaponTimerDefinition>();
    return shared.get();
}

std::int32_t WeaponTimerDefinition::GetFirstDuration() const {
    return hasOverride && firstDurationOverride > 0 ? firstDurationOverride : firstDuration;
}

std::int32_t WeaponTimerDefinition::GetSecondDuration() const {
    return hasOverride && secondDurationOverride > 0 ? secondDurationOverride : secondDuration;
}

float WeaponTimerDefinition::GetMinutesPerItem() const {
    return hasOverride && minutesPerItemOverride > 0.0f ? minutesPerItemOverride : minutesPerItem;
}

std::int32_t WeaponTimerDefinition::GetItemCountForMinutes(float minutes) const {
    const float rate = GetMinutesPerItem();
    // The negated test catches a NaN rate as well as 0 before the division. At a rate of 2.5, 6
    // minutes give 2.4, so 3 items.
    if (!(rate > 0.0f)) return 0;
    return engine::Mathf::CeilToInt(minutes / rate);
}

void WeaponTimerDefinition::ApplyOverride(const ExperimentOverride* override) {
    if (override == nullptr || override->get_Kind() != ExperimentTargetKind::WeaponTimer) return;
    const std::string_view field = override->get_FieldName();
    if (field == kSecondDurationField) {
        const std::int32_t value = OverriddenDuration(*override, secondDuration, secondDurationOverride);
        if (value >= 1) secondDurationOverride = value;
    } else if (field == kFirstDurationField) {
        const std::int32_t value = OverriddenDuration(*override, firstDuration, firstDurationOverride);
        if (value >= 1) firstDurationOverride = value;
    } else if (field == kMinutesPerItemField) {
        float value = minutesPerItemOverride;
        if (override->get_Mode() == ExperimentOverrideMode::Replace)
            value = static_cast<float>(override->GetValue());
        else if (override->get_Mode() == ExperimentOverrideMode::Multiply)
            value = static_cast<float>(minutesPerItem * override->GetValue());
        if (value > 0.0f) minutesPerItemOverride = value;
    }
    // Set even for an unknown field or a refused value; the getters also ask for an override above
    // 0, so such a call alone leaves the stored numbers in use.
    hasOverride = true;
}

void WeaponTimerDefinition::ClearOverride() {
    firstDurationOverride = 0;
    secondDurationOverride = 0;
    minutesPerItemOverride = 0.0f;
    hasOverride = false;
}

void WeaponTimerDefinition::ClampOverride(const ExperimentOverrideLimits* limits) {
    if (limits == nullptr) return;
    ClampDuration(secondDurationOverride, secondDuration, *limits);
    ClampDuration(firstDurationOverride, firstDuration, *limits);
    // With 2.5 stored and factors 0.5 and 2, an override of 6 becomes 5, while 3.7 lies inside the
    // range and keeps its fraction.
    if (minutesPerItemOverride > 0.0f) {
        const double low = minutesPerItem * limits->get_MinFactor();
        const double high = minutesPerItem * limits->get_MaxFactor();
        // Clamped in single precision and cut to a whole number of minutes, as the durations are.
        if (minutesPerItemOverride > high || minutesPerItemOverride < low)
            minutesPerItemOverride = std::trunc(engine::Mathf::Clamp(
                minutesPerItemOverride, static_cast<float>(low), static_cast<float>(high)));
    }
}

}  // namespace game
