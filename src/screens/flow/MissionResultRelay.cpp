/*
 * Looks up the current mission session at the moment of the call and hands its mission id and
 * progress to the scheduler's broadcast; nothing is cached between calls.
 */
#include "screens/flow/MissionResultRelay.h"

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionSession.h"

namespace game {

const bool MissionResultRelay::registered = [] {
    engine::TypeRegistry::Register<MissionResultRelay>("MissionResultRelay")
        .Field("scheduler", &MissionResultRelay::scheduler);
    return true;
}();

void MissionResultRelay::Relay() const {
    // The scheduler comes from scene data and may be unset, so it is checked before the session is
    // looked up; with both absent, just the scheduler error is logged.
    EventScheduler* target = scheduler.get();
    if (target == nullptr) {
        engine::Debug::LogError(MissingSchedulerMessage);
        return;
    }
    MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) {
        engine::Debug::LogError(MissingSessionMessage);
        return;
    }
    target->BroadcastMissionEnded(session->get_CurrentMissionId(), session->get_Progress());
}

}  // namespace game
