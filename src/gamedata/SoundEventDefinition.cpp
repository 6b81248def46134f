/*
 * Registers the maximum wait with the type registry during static initialisation, with
 * ContentDefinition as the base type.
 */
#include "gamedata/SoundEventDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool SoundEventDefinition::registered = [] {
    engine::TypeRegistry::Register<SoundEventDefinition, ContentDefinition>("SoundEventRecord")
        .Field("maxWait", &SoundEventDefinition::maxWait)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
