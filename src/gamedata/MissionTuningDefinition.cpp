/*
 * Registers the mission tuning fields and computes progress, remaining count, near-finish counter
 * and bonus from the target count. The methods keep no state: the caller owns the running counter
 * and passes it in. Results are clamped or saturated, so extreme counters and factors do not wrap.
 */
#include "gamedata/MissionTuningDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool MissionTuningDefinition::registered = [] {
    using C = MissionTuningDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("MissionTuningDefinition")
        .Field("minCount", &C::minCount).With<DataMemberCategory1Attribute>()
        .Field("minCountFactor", &C::minCountFactor).With<DataMemberCategory1Attribute>()
        .Field("secondMinCount", &C::secondMinCount).With<DataMemberCategory1Attribute>()
        .Field("targetCount", &C::targetCount).With<DataMemberCategory1Attribute>()
        .Field("stepBonus", &C::stepBonus).With<DataMemberCategory1Attribute>()
        .Field("altMode", &C::altMode).With<DataMemberCategory1Attribute>()
        .Field("allowsReplay", &C::allowsReplay).With<DataMemberCategory1Attribute>();
    return true;
}();

float MissionTuningDefinition::GetProgress(std::int32_t counter) const {
    // Without a target there is nothing to fill: the meter stays empty (no division by zero).
    if (targetCount == 0) return 0.0f;
    // Both sides are cast before dividing, so 3 of 4 gives 0.75 instead of an integer 0. Counters
    // past the target read as 1.
    return std::clamp(static_cast<float>(counter) / static_cast<float>(targetCount), 0.0f, 1.0f);
}

std::int32_t MissionTuningDefinition::GetRemaining(std::int32_t counter) const {
    // Widened to 64 bits because a large target minus a negative counter can exceed 32 bits.
    const std::int64_t remaining = static_cast<std::int64_t>(targetCount) - counter;
    // With a target of 10, counter 4 leaves 6, counter 15 leaves 0 and counter -3 is held at 10.
    // The max keeps the upper bound from falling below 0 for a negative target, which std::clamp
    // does not allow.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(remaining, 0, std::max(0, targetCount)));
}

std::int32_t MissionTuningDefinition::GetNearFinishCounter(std::int32_t offset) const {
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(targetCount) - offset));
}

std::int32_t MissionTuningDefinition::GetBonus(float factor) const {
    // A target of 15 and a factor of 0.5 give 7.5, truncated to 7; a factor of -0.5 gives -7.
    const double bonus = std::trunc(static_cast<double>(targetCount) * static_cast<double>(factor));
    // NaN arises from a NaN factor or from an infinite one with a target of 0. It fails both limit
    // tests below, and casting it to an integer is undefined, so it is caught first.
    if (std::isnan(bonus)) return 0;
    if (bonus >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (bonus <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(bonus);
}

}  // namespace game
