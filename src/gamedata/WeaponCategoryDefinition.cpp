#include "gamedata/WeaponCategoryDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool WeaponCategoryDefinition::registered = [] {
    engine::TypeRegistry::Register<WeaponCategoryDefinition, ContentDefinition>("WeaponCategoryDefinition")
        .Field("categoryNumber", &WeaponCategoryDefinition::categoryNumber)
        .With<DataMemberCategory1Attribute>()
        .Field("nameKey", &WeaponCategoryDefinition::nameKey)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
