#include "gamedata/CameraEffectDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool CameraEffectDefinition::registered = [] {
    using C = CameraEffectDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("CameraEffectDefinition")
        .Field("value1", &C::value1).With<DataMemberCategory1Attribute>()
        .Field("value2", &C::value2).With<DataMemberCategory1Attribute>()
        .Field("value3", &C::value3).With<DataMemberCategory1Attribute>()
        .Field("resourcePath", &C::resourcePath).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
