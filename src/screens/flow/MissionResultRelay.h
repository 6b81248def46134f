#pragma once

#include "engine/Ref.h"

namespace game {

class EventScheduler;

// Held by a screen in its scene data: passes the current mission's id and
// progress to every game event listener through the scheduler's
// mission-ended broadcast.
struct MissionResultRelay {
    static constexpr const char* MissingSchedulerMessage = "MissionResultRelay has no event scheduler; nothing is broadcast";
    static constexpr const char* MissingSessionMessage =
        "MissionResultRelay finds no application root with a mission session; nothing is broadcast";

    engine::Ref<EventScheduler> scheduler;

    // Without a scheduler, a root or its session, logs an error and broadcasts nothing.
    void Relay() const;

    static const bool registered;
};

}  // namespace game
