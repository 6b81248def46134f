#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace game {

// Plays queued sound events one at a time. The application root creates one
// on request (AppRoot::GetHelperComponent); the queue itself comes with the
// audio layer.
class SoundEventQueue : public engine::MonoBehaviour {
public:
    // One queued sound event: its name, its flag, its theme's content path and
    // the seconds it waits.
    struct QueuedEvent {
        std::string id;
        bool flag = false;
        std::string path;
        float delay = 0.0f;
    };
    // The sound themes' default content path.
    static constexpr const char* kDefaultPath = "Sounds/Animals";

    SoundEventQueue() = default;

    // Queues the event; an empty id or path is ignored.
    void Enqueue(const std::string& id, bool flag, const std::string& path, float delay);
    [[nodiscard]] const std::vector<QueuedEvent>& get_Queued() const { return queued; }

private:
    static const bool registered;
    std::vector<QueuedEvent> queued;
};

}  // namespace game
