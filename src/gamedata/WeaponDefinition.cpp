#include "gamedata/WeaponDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool WeaponDefinition::registered = [] {
    engine::TypeRegistry::Register<WeaponDefinition, engine::ScriptableObject>("WeaponDefinition")
        .Field("id", &WeaponDefinition::id)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
