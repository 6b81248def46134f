/*
 * Initializing the static flag registers KeyedObjectDefinition directly under ScriptableObject,
 * with its key and its reference as category 1 fields named like the members.
 */
#include "gamedata/KeyedObjectDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool KeyedObjectDefinition::registered = [] {
    engine::TypeRegistry::Register<KeyedObjectDefinition, engine::ScriptableObject>("KeyedObjectDefinition")
        .Field("key", &KeyedObjectDefinition::key)
        .With<DataMemberCategory1Attribute>()
        .Field("reference", &KeyedObjectDefinition::reference)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
