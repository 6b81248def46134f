/*
 * Registers the maxWait field with the type registry during static initialisation, naming
 * ContentDefinition as the base type.
 */
#include "gamedata/SoundEventRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool SoundEventRecord::registered = [] {
    engine::TypeRegistry::Register<SoundEventRecord, ContentDefinition>("SoundEventRecord")
        .Field("maxWait", &SoundEventRecord::maxWait)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
