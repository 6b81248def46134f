#include "missions/MissionSession.h"

#include <algorithm>
#include <any>

#include "app/EventScheduler.h"
#include "engine/Time.h"

namespace game {

void MissionSession::set_TimeLeft(float value) {
    timeLeft = value;
    timeUp = false;
}

float MissionSession::GetMeterRatio() const {
    if (meterLimit <= 0.0f) return 0.0f;
    return std::clamp(1.0f - meterValue / meterLimit, 0.0f, 1.0f);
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
