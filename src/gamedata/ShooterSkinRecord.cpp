/*
 * Registers the key and texture name of the shooter skin record with the type registry during
 * static initialisation; the name strings do not follow a renamed member.
 */
#include "gamedata/ShooterSkinRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ShooterSkinRecord::registered = [] {
    engine::TypeRegistry::Register<ShooterSkinRecord, engine::ScriptableObject>("ShooterSkinRecord")
        .Field("key", &ShooterSkinRecord::key)
        .With<DataMemberCategory1Attribute>()
        .Field("textureName", &ShooterSkinRecord::textureName)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
