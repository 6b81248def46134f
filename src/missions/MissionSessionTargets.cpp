/*
 * Walks the whole actor list on each call, skipping null entries, to count kind targets still in
 * play.
 */
#include "actors/AnimalActor.h"
#include "missions/MissionSession.h"

namespace game {

std::int32_t MissionSession::CountLiveKindTargets() {
    std::int32_t count = 0;
    for (const auto& actor : AnimalActor::get_Instances())
        if (actor.get() != nullptr && actor->get_IsInPlay() && actor->get_IsKindTarget()) ++count;
    return count;
}

}  // namespace game
