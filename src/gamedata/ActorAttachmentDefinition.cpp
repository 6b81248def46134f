/*
 * Registers the attachment record with the type registry during static initialisation, as a
 * ContentDefinition whose three private strings are category-1 data fields.
 */
#include "gamedata/ActorAttachmentDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ActorAttachmentDefinition::registered = [] {
    using C = ActorAttachmentDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("ActorAttachmentDefinition")
        .Field("prefabPath", &C::prefabPath).With<DataMemberCategory1Attribute>()
        .Field("layerName", &C::layerName).With<DataMemberCategory1Attribute>()
        .Field("mountName", &C::mountName).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
