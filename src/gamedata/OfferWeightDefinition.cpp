/*
 * Registers two independent record types, one for a weighted store item and one for a pair of
 * mission limits. Each has its own static initializer, and neither depends on the other having
 * run.
 */
#include "gamedata/OfferWeightDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool OfferWeightDefinition::registered = [] {
    using C = OfferWeightDefinition;
    // The id carries category 0, unlike the other three fields, which carry category 1.
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("OfferWeightDefinition")
        .Field("id", &C::id).With<DataMemberCategory0Attribute>()
        .Field("group", &C::group).With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &C::storeItemId).With<DataMemberCategory1Attribute>()
        .Field("weight", &C::weight).With<DataMemberCategory1Attribute>();
    return true;
}();

// The limits start at 3 and 6 from their member initializers; registration does not check that the
// minimum stays below the maximum.
const bool OfferSettingsDefinition::registered = [] {
    using C = OfferSettingsDefinition;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("OfferSettingsDefinition")
        .Field("minMissions", &C::minMissions).With<DataMemberCategory1Attribute>()
        .Field("maxMissions", &C::maxMissions).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
