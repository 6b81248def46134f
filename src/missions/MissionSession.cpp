#include "missions/MissionSession.h"

#include <any>

#include "app/EventScheduler.h"
#include "engine/Time.h"

namespace game {

void MissionSession::set_TimeLeft(float value) {
    timeLeft = value;
    timeUp = false;
}

void MissionSession::Update() {
    if (!missionSetUp || timeUp) return;
    timeLeft -= engine::Time::get_deltaTime();
    if (timeLeft > 0.0f) return;
    timeLeft = 0.0f;
    timeUp = true;
    if (EventScheduler* scheduler = EventScheduler::get_Instance())
        scheduler->BroadcastMissionTimeUp(std::any(currentMissionId));
}

}  // namespace game
