#include "gamedata/ThemedContentDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ThemedContentDefinition::registered = [] {
    engine::TypeRegistry::Register<ThemedContentDefinition, engine::ScriptableObject>("ThemedContentDefinition")
        .Field("id", &ThemedContentDefinition::id)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
