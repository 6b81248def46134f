/*
 * Registers the definition's two data fields during static initialisation and reads the value with
 * a floor, so a stored -3 or NaN comes back as 0.
 */
#include "gamedata/FloorValueDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool FloorValueDefinition::registered = [] {
    using C = FloorValueDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("FloorValueDefinition")
        .Field("target", &C::target).With<Category1>()
        .Field("value", &C::value).With<Category1>();
    return true;
}();

float FloorValueDefinition::GetValue() const { return value > 0 ? value : 0.0F; }

}  // namespace game
