/*
 * Registers a weapon category's number, name key, icon and flag with the type registry during
 * static initialisation.
 */
#include "gamedata/WeaponCategoryDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool WeaponCategoryDefinition::registered = [] {
    using C = WeaponCategoryDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("WeaponCategoryDefinition")
        .Field("categoryNumber", &C::categoryNumber).With<Category1>()
        .Field("nameKey", &C::nameKey).With<Category1>()
        .Field("icon", &C::icon).With<Category1>()
        .Field("flag", &C::flag).With<Category1>();
    // The value just initialises the constant; the registration above is the lambda's real effect.
    return true;
}();

}  // namespace game
