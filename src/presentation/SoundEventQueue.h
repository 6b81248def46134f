#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace game {

// Plays queued sound events one at a time. The application root creates one
// on request (AppRoot::GetHelperComponent); the queue itself comes with the
// audio layer. Until then it keeps what was queued, in order.
class SoundEventQueue : public engine::MonoBehaviour {
public:
    struct QueuedEvent {
        std::string name;
        bool missionOnly = false;
        float delay = 0.0f;
    };

    SoundEventQueue() = default;

    // Queues a sound event by name; missionOnly events belong to the running
    // mission; the delay is in seconds.
    void Enqueue(const std::string& name, bool missionOnly, float delay);
    [[nodiscard]] const std::vector<QueuedEvent>& get_Queued() const { return queued; }

private:
    static const bool registered;
    std::vector<QueuedEvent> queued;
};

}  // namespace game
