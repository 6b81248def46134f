#include "gamedata/KillBonusDefinition.h"

#include "app/AppRoot.h"
#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"

namespace game {

const bool KillBonusDefinition::registered = [] {
    engine::TypeRegistry::Register<KillBonusDefinition, engine::ScriptableObject>("KillBonusDefinition")
        .Field("locationKey", &KillBonusDefinition::locationKey)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus1", &KillBonusDefinition::bonus1)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus2", &KillBonusDefinition::bonus2)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus3", &KillBonusDefinition::bonus3)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus4", &KillBonusDefinition::bonus4)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus5", &KillBonusDefinition::bonus5)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus6", &KillBonusDefinition::bonus6)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus7", &KillBonusDefinition::bonus7)
        .With<DataMemberCategory1Attribute>()
        .Field("bonus8", &KillBonusDefinition::bonus8)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

int KillBonusDefinition::SlotOf(std::int32_t killType) {
    if (killType >= 0 && killType <= 5) return killType;
    if (killType == 11) return 6;
    if (killType == 12) return 7;
    return -1;
}

std::int32_t KillBonusDefinition::GetBonus(std::int32_t killType) const {
    const std::int32_t* slots[] = {&bonus1, &bonus2, &bonus3, &bonus4, &bonus5, &bonus6, &bonus7, &bonus8};
    const int slot = SlotOf(killType);
    return slot < 0 ? 0 : *slots[slot];
}

void KillBonusDefinition::SetBonus(std::int32_t killType, std::int32_t value) {
    std::int32_t* slots[] = {&bonus1, &bonus2, &bonus3, &bonus4, &bonus5, &bonus6, &bonus7, &bonus8};
    const int slot = SlotOf(killType);
    if (slot >= 0) *slots[slot] = value;
}

std::int32_t KillBonusDefinition::GetBonusForLocation(const std::string& locationScene, std::int32_t killType) {
    if (!GameDatabase::get_Exists()) return 0;
    const KillBonusDefinition* record = GameDatabase::get_Instance().GetKillBonusRecord(locationScene);
    return record == nullptr ? 0 : record->GetBonus(killType);
}

std::int32_t KillBonusDefinition::GetBonusForCurrentMission(std::int32_t killType) {
    if (!GameDatabase::get_Exists()) return 0;
    const MissionSession* session = AppRoot::FindMissionSession();
    return session == nullptr ? 0 : GetBonusForLocation(session->get_LocationSceneName(), killType);
}

}  // namespace game
