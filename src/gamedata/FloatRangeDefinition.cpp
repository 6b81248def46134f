/*
 * Registers a pair of bounds and interpolates linearly between them.
 */
#include "gamedata/FloatRangeDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Mathf.h"

namespace game {

const bool FloatRangeDefinition::registered = [] {
    using C = FloatRangeDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("FloatRangeDefinition")
        .Field("minimum", &C::minimum).With<DataMemberCategory1Attribute>()
        .Field("maximum", &C::maximum).With<DataMemberCategory1Attribute>();
    return true;
}();

// A t of 0 gives the minimum and 1 the maximum; with bounds 2 and 6, 0.5 gives 4.
float FloatRangeDefinition::Evaluate(float t) const { return engine::Mathf::Lerp(minimum, maximum, t); }

}  // namespace game
