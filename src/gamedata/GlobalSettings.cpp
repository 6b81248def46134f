#include "gamedata/GlobalSettings.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool GlobalSettings::registered = [] {
    engine::TypeRegistry::Register<GlobalSettings, engine::ScriptableObject>("GlobalSettings")
        .Field("lockAllWeaponsByLocation", &GlobalSettings::lockAllWeaponsByLocation)
        .With<DataMemberCategory1Attribute>()
        .Field("lockWeaponsByUnlockMode", &GlobalSettings::lockWeaponsByUnlockMode)
        .With<DataMemberCategory1Attribute>()
        .Field("defaultTracerSpeed", &GlobalSettings::defaultTracerSpeed)
        .With<DataMemberCategory1Attribute>()
        .Field("detectTimeMissionId", &GlobalSettings::detectTimeMissionId)
        .With<DataMemberCategory1Attribute>()
        .Field("missionDetectTime", &GlobalSettings::missionDetectTime)
        .With<DataMemberCategory1Attribute>()
        .Field("lowEndDeviceFactor", &GlobalSettings::lowEndDeviceFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("saleKeyId", &GlobalSettings::saleKeyId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
