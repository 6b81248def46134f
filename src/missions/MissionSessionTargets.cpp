#include "actors/AnimalActor.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"

namespace game {

bool MissionSession::IsFinalTarget(const TargetHitRecord& record) const {
    if (!missionSetUp || ended || progress == nullptr) return false;
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission == nullptr || mission->get_IsCountedMode()) return false;
    if (!MissionProgress::IsTargetOf(*mission, record.definition, record.spawnIndex)) return false;
    return progress->CountMatchingKills(*mission, &record) == mission->GetRequiredTargetCount();
}

std::int32_t MissionSession::CountLiveKindTargets() {
    std::int32_t count = 0;
    for (const auto& actor : AnimalActor::get_Instances())
        if (actor.get() != nullptr && actor->get_IsInPlay() && actor->get_IsKindTarget()) ++count;
    return count;
}

}  // namespace game
