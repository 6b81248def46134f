/*
 * Registers the popup record's two stored fields under text names during static initialisation. A
 * new record starts at 3 seconds, and a negative time is stored unchanged.
 */
#include "gamedata/PopupDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool PopupDefinition::registered = [] {
    engine::TypeRegistry::Register<PopupDefinition, ContentDefinition>("PopupDefinition")
        .Field("prefabPath", &PopupDefinition::prefabPath)
        .With<DataMemberCategory1Attribute>()
        .Field("displaySeconds", &PopupDefinition::displaySeconds)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
