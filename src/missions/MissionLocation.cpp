#include "missions/MissionLocation.h"

#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace game {

MissionLocation& MissionLocation::GetDefault() {
    static MissionLocation location;
    return location;
}

std::int32_t MissionLocation::get_Kind() const { return definition != nullptr ? definition->get_Kind() : 0; }

std::string MissionLocation::get_SceneName() const {
    return definition != nullptr ? definition->get_SceneName() : std::string();
}

std::string MissionLocation::get_SecondName() const {
    return definition != nullptr ? definition->get_SecondName() : std::string();
}

std::string MissionLocation::get_ThirdName() const {
    return definition != nullptr ? definition->GetThirdNameOrSecond() : std::string();
}

std::string MissionLocation::GetDisplayName() const {
    return definition != nullptr ? UiHelpers::Localize(definition->get_NameKey()) : std::string();
}

std::string MissionLocation::GetAssetName() const {
    return definition != nullptr ? definition->get_AssetName() : std::string();
}

MissionDefinition* MissionLocation::GetCurrentMission(const GameDatabase& database) const {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    for (MissionDefinition* mission : database.GetAllMissions().ToVector()) {
        if (mission->get_Location() != this) continue;
        if (profile != nullptr && profile->ContainsId(mission->get_Id())) continue;
        return mission;
    }
    return nullptr;
}

}  // namespace game
