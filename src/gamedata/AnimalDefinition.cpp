#include "gamedata/AnimalDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool AnimalDefinition::registered = [] {
    engine::TypeRegistry::Register<AnimalDefinition, ContentDefinition>("AnimalDefinition")
        .Field("searchName", &AnimalDefinition::searchName)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
