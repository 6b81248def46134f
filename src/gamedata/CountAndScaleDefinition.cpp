/*
 * Registers CountAndScaleDefinition as a ScriptableObject class during static initialization, with
 * its count and scale both marked for the same data category.
 */
#include "gamedata/CountAndScaleDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool CountAndScaleDefinition::registered = [] {
    using C = CountAndScaleDefinition;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("CountAndScaleDefinition")
        .Field("count", &C::count).With<DataMemberCategory1Attribute>()
        .Field("scale", &C::scale).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
