/*
 * Registers the mount record's fields and resolves its companion model's record. A record set at
 * run time takes precedence over the id; without one, each call looks the id up in the game
 * database and stores nothing, so a changed id takes effect on the next call.
 */
#include "gamedata/MountRecord.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/CameraEffectDefinition.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool MountRecord::registered = [] {
    using C = MountRecord;
    engine::TypeRegistry::Register<C, ContentDefinition>("MountRecord")
        .Field("controllerPath", &C::controllerPath).With<DataMemberCategory1Attribute>()
        .Field("scenePathName", &C::scenePathName).With<DataMemberCategory1Attribute>()
        .Field("speed", &C::speed).With<DataMemberCategory1Attribute>()
        .Field("loopTargetName", &C::loopTargetName).With<DataMemberCategory1Attribute>()
        .Field("mountObjectId", &C::mountObjectId).With<DataMemberCategory1Attribute>();
    return true;
}();

CameraEffectDefinition* MountRecord::get_MountObjectDefinition() const {
    // The flag is tested, not the reference, so a record explicitly set to null returns null
    // instead of falling back to the id.
    if (hasMountObjectDefinition) return mountObjectDefinition.get();
    if (mountObjectId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetCameraRigRecordA(mountObjectId);
}

// Nothing in the class resets the flag, so after the first call the id is no longer consulted.
void MountRecord::set_MountObjectDefinition(CameraEffectDefinition* value) {
    mountObjectDefinition = value;
    hasMountObjectDefinition = true;
}

}  // namespace game
