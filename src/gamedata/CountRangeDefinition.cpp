/*
 * Registers the count range record with its reference id and two bounds, and interpolates between
 * those bounds.
 */
#include "gamedata/CountRangeDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool CountRangeDefinition::registered = [] {
    using C = CountRangeDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("CountRangeDefinition")
        .Field("refId", &C::refId).With<Category1>()
        .Field("minCount", &C::minCount).With<Category1>()
        .Field("maxCount", &C::maxCount).With<Category1>();
    return true;
}();

float CountRangeDefinition::GetCount(float t) const {
    // The span in double: an int difference of far-apart counts would overflow.
    const double span = static_cast<double>(maxCount) - static_cast<double>(minCount);
    // With counts 2 and 6, a t of 0.5 gives 4 and a t of 1.5 gives 8, beyond the maximum.
    return static_cast<float>(static_cast<double>(minCount) + span * static_cast<double>(t));
}

}  // namespace game
