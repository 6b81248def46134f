/*
 * Registers the factor range of one target kind and describes it as text. The factors are relative
 * to a base value, so one record can serve targets with different base values.
 */
#include "gamedata/ExperimentOverrideLimits.h"

#include "app/DataMemberCategoryAttribute.h"
#include "services/EnumUtils.h"
#include "storage/ValueText.h"

namespace game {
const bool ExperimentOverrideLimits::registered = [] {
    using L = ExperimentOverrideLimits;
    engine::TypeRegistry::Register<L, engine::ScriptableObject>("ExperimentOverrideLimits")
        .Field("targetKind", &L::targetKind).With<DataMemberCategory1Attribute>()
        .Field("minFactor", &L::minFactor).With<DataMemberCategory1Attribute>()
        .Field("maxFactor", &L::maxFactor).With<DataMemberCategory1Attribute>();
    return true;
}();

// Both factors start at 0, so a record with neither filled in reads x0 to x0.
std::string ExperimentOverrideLimits::ToString() const {
    return "Override limits of " + EnumUtils::ToString(targetKind) + ": x" + ValueText<double>::ToText(minFactor) + " to x" +
           ValueText<double>::ToText(maxFactor);
}

}  // namespace game
