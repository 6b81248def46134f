/*
 * Registers the angle limit with the type registry during static initialisation, directly under
 * ScriptableObject rather than ContentDefinition, with its angle and two bounds as category-1
 * fields.
 */
#include "gamedata/AngleLimitDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool AngleLimitDefinition::registered = [] {
    using C = AngleLimitDefinition;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("AngleLimitDefinition")
        .Field("angle", &C::angle).With<DataMemberCategory1Attribute>()
        .Field("lowerBound", &C::lowerBound).With<DataMemberCategory1Attribute>()
        .Field("upperBound", &C::upperBound).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
