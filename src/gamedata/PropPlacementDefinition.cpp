/*
 * Registers the numbers and flags that steer prop placement as named fields. The numbered
 * accessors and the spawner's named ones share the same members: value2 and value3 are also
 * DelayMin and DelayMax.
 */
#include "gamedata/PropPlacementDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool PropPlacementDefinition::registered = [] {
    using C = PropPlacementDefinition;
    using Category1 = DataMemberCategory1Attribute;
    // value4 starts at -1, which selects a drawn first delay: with an interval of 4 to 6 and a
    // draw of 5, the first wait is 2.5.
    engine::TypeRegistry::Register<C, ContentDefinition>("PropPlacementDefinition")
        .Field("value1", &C::value1).With<Category1>()
        .Field("value2", &C::value2).With<Category1>()
        .Field("value3", &C::value3).With<Category1>()
        .Field("value4", &C::value4).With<Category1>()
        .Field("value5", &C::value5).With<Category1>()
        .Field("value6", &C::value6).With<Category1>()
        .Field("value7", &C::value7).With<Category1>()
        .Field("value8", &C::value8).With<Category1>()
        .Field("value9", &C::value9).With<Category1>()
        .Field("value10", &C::value10).With<Category1>()
        .Field("flag1", &C::flag1).With<Category1>()
        .Field("flag2", &C::flag2).With<Category1>()
        .Field("value11", &C::value11).With<Category1>();
    return true;
}();

}  // namespace game
