/*
 * Registers three small record types and their fields with the type registry during static
 * initialization, so that they can be handled by name.
 */
#include "gamedata/MissionRecordParts.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {
namespace {

// The flag exists only so that its initializer runs the registrations. The lambda stands outside
// the records, so the fields it points to must be accessible from here.
const bool registered = [] {
    // These records are registered without a base type. A new field needs its own entry here to be
    // known to the registry.
    engine::TypeRegistry::Register<CountedRewardCurve>("CountedRewardCurve")
        .Field("threshold", &CountedRewardCurve::threshold).With<DataMemberCategory1Attribute>()
        .Field("baseFactor", &CountedRewardCurve::baseFactor).With<DataMemberCategory1Attribute>()
        .Field("step", &CountedRewardCurve::step).With<DataMemberCategory1Attribute>()
        .Field("logBase", &CountedRewardCurve::logBase).With<DataMemberCategory1Attribute>();
    engine::TypeRegistry::Register<MissionStateRecord>("MissionStateRecord")
        .Field("first", &MissionStateRecord::first).With<DataMemberCategory1Attribute>()
        .Field("second", &MissionStateRecord::second).With<DataMemberCategory1Attribute>();
    engine::TypeRegistry::Register<ActivationSettingsRecord>("ActivationSettingsRecord")
        .Field("maxActive", &ActivationSettingsRecord::maxActive).With<DataMemberCategory1Attribute>()
        .Field("initialCount", &ActivationSettingsRecord::initialCount).With<DataMemberCategory1Attribute>()
        .Field("rate", &ActivationSettingsRecord::rate).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace
}  // namespace game
