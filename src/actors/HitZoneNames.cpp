/*
 * Turns zone names into codes and back, folds sub-zones into their parents, and looks up the actor
 * placed for the current mission.
 */
#include "actors/HitZoneNames.h"

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/MissionSceneDirector.h"
#include "engine/GameObject.h"
#include "missions/MissionSession.h"

namespace game {

int HitZoneNames::ZoneCodeOf(std::string_view name) {
    const std::optional<HitZone> zone = ParseZoneName<HitZone>(name);
    // The name "None" also yields 13, so callers cannot tell it from an unknown name.
    return zone ? static_cast<int>(*zone) : kNoZone;
}

std::string HitZoneNames::NameOf(int code) {
    const auto& names = EnumNames<HitZone>::names;
    // The size is cast to int so that negative codes compare correctly; 13 gives "None", 14 an
    // empty string.
    if (code < 0 || code >= static_cast<int>(names.size())) return {};
    return std::string(names[static_cast<std::size_t>(code)]);
}

bool HitZoneNames::IsZoneEffectShown(int code) {
    if (code >= 6 && code <= 9) return code == 8;
    return true;
}

int HitZoneNames::NormaliseZone(int code) {
    switch (code) {
        case 5:
        case 9: return 2;
        case 6:
        case 7:
        case 8: return 0;
        default: return code;
    }
}

AnimalActor* HitZoneNames::GetMissionObjectActor() {
    const MissionSession* session = AppRoot::FindMissionSession();
    // Existence is checked before get_Instance is called below.
    if (session == nullptr || !MissionSceneDirector::get_Exists()) return nullptr;
    engine::GameObject* placed = MissionSceneDirector::get_Instance().FindPlacedTargetObject(session->get_CurrentMissionId());
    return placed != nullptr ? placed->GetComponent<AnimalActor>() : nullptr;
}

}  // namespace game
