/*
 * Turns the variant set on an override into the number its target receives, and registers the
 * override's fields by name. The variant starts at -1 and is run-time state, so set_Variant has to
 * come before GetValue for a stored number to be picked. Values are held as double whatever the
 * target field's type, and TruncateToInt brings them into the 32-bit range.
 */
#include "gamedata/ExperimentOverride.h"

#include <cmath>
#include <limits>

#include "app/DataMemberCategoryAttribute.h"
#include "services/EnumUtils.h"
#include "storage/ValueText.h"

namespace game {
// The initialiser runs the lambda once during static initialisation, so the registration needs no
// call.
const bool ExperimentOverride::registered = [] {
    engine::TypeRegistry::RegisterEnum<ExperimentOverrideMode>(
        "ExperimentOverrideMode", {{"Replace", ExperimentOverrideMode::Replace},
                                   {"Multiply", ExperimentOverrideMode::Multiply}});
    engine::TypeRegistry::RegisterEnum<ExperimentTargetKind>(
        "ExperimentTargetKind", {{"WeaponAndStoreItem", ExperimentTargetKind::WeaponAndStoreItem},
                                 {"WeaponTimer", ExperimentTargetKind::WeaponTimer},
                                 {"WeaponRecord", ExperimentTargetKind::WeaponRecord},
                                 {"RefillMeterSettings", ExperimentTargetKind::RefillMeterSettings},
                                 {"RefillPack", ExperimentTargetKind::RefillPack},
                                 {"StoreItem", ExperimentTargetKind::StoreItem},
                                 {"OverrideState", ExperimentTargetKind::OverrideState},
                                 {"GameSwitch", ExperimentTargetKind::GameSwitch}});
    // The variant is not among the registered fields: it is set per run, while the five values are
    // data.
    engine::TypeRegistry::Register<ExperimentOverride, engine::ScriptableObject>("ExperimentOverride")
        .Field("targetId", &ExperimentOverride::targetId)
        .With<DataMemberCategory1Attribute>()
        .Field("mode", &ExperimentOverride::mode)
        .With<DataMemberCategory1Attribute>()
        .Field("experimentKey", &ExperimentOverride::experimentKey)
        .With<DataMemberCategory1Attribute>()
        .Field("targetKind", &ExperimentOverride::targetKind)
        .With<DataMemberCategory1Attribute>()
        .Field("fieldName", &ExperimentOverride::fieldName)
        .With<DataMemberCategory1Attribute>()
        .Field("variant1Value", &ExperimentOverride::variant1Value)
        .With<DataMemberCategory1Attribute>()
        .Field("variant2Value", &ExperimentOverride::variant2Value)
        .With<DataMemberCategory1Attribute>()
        .Field("variant3Value", &ExperimentOverride::variant3Value)
        .With<DataMemberCategory1Attribute>()
        .Field("variant4Value", &ExperimentOverride::variant4Value)
        .With<DataMemberCategory1Attribute>()
        .Field("variant5Value", &ExperimentOverride::variant5Value)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

std::int32_t ExperimentOverride::TruncateToInt(double value) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) return 0;
    // Casting a double outside the 32-bit range is undefined, so both ends are cut off first:
    // 3000000000.0 gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    // The fraction is dropped, not rounded: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int32_t>(value);
}

// A result of 0 does not tell the control group from a variant whose value is 0; get_Variant does.
double ExperimentOverride::GetValue() const {
    switch (variant) {
        case 1: return variant1Value;
        case 2: return variant2Value;
        case 3: return variant3Value;
        case 4: return variant4Value;
        case 5: return variant5Value;
        default: return 0.0;
    }
}

std::string ExperimentOverride::ToString() const {
    return "Override of " + EnumUtils::ToString(targetKind) + " '" + targetId + "'." + fieldName +
           " for experiment '" + experimentKey + "' (" + EnumUtils::ToString(mode) + ", value " +
           ValueText<double>::ToText(GetValue()) + ")";
}

}  // namespace game
