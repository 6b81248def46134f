/*
 * Registers the texture name, the one field this record adds to its ContentDefinition base, during
 * static initialisation.
 */
#include "gamedata/ProjectorTextureRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ProjectorTextureRecord::registered = [] {
    engine::TypeRegistry::Register<ProjectorTextureRecord, ContentDefinition>("ProjectorTextureRecord")
        .Field("textureName", &ProjectorTextureRecord::textureName)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
