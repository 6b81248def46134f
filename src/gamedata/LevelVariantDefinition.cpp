#include "gamedata/LevelVariantDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool LevelVariantDefinition::registered = [] {
    using C = LevelVariantDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("LevelVariantDefinition")
        .Field("sceneName", &C::sceneName).With<DataMemberCategory1Attribute>()
        .Field("pieceFolder", &C::pieceFolder).With<DataMemberCategory1Attribute>()
        .Field("objectName", &C::objectName).With<DataMemberCategory1Attribute>()
        .Field("musicName", &C::musicName).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
