#include "gamedata/AnimalModelDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool AnimalModelDefinition::registered = [] {
    engine::TypeRegistry::Register<AnimalModelDefinition, engine::ScriptableObject>("AnimalModelDefinition")
        .Field("key", &AnimalModelDefinition::key)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
