#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace game {

// Plays queued sound events one at a time. The application root creates one
// on request (AppRoot::GetHelperComponent). Until the audio layer plays them,
// the queue keeps what was asked for in order.
class SoundEventQueue : public engine::MonoBehaviour {
public:
    struct Entry {
        std::string eventId;
        bool flag = false;
        std::string contentPath;
        float timeout = 0.0f;
    };

    // The sound themes' default content path.
    static constexpr const char* kDefaultPath = "Sounds/Animals";

    SoundEventQueue() = default;

    // An empty id is ignored.
    void Enqueue(const std::string& eventId, bool flag, const std::string& contentPath, float timeout);
    [[nodiscard]] const std::vector<Entry>& get_Queued() const { return queued; }

private:
    static const bool registered;
    std::vector<Entry> queued;
};

}  // namespace game
