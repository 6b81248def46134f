#pragma once

#include <cstdint>

#include "core/MulticastEvent.h"
#include "engine/MonoBehaviour.h"

namespace game {

// Raises Fired at growing frame intervals between Begin and End: on the first
// frame, then after 200, 2600, 3399, 3800 ... frames, approaching 5000.
class VideoAdRetryTicker : public engine::MonoBehaviour {
public:
    void Begin();
    void End() { running = false; }
    void Update() override;
    // One frame of the schedule; true when it fires.
    bool Tick();

    MulticastEvent<> Fired;

    [[nodiscard]] bool get_IsRunning() const { return running; }
    [[nodiscard]] std::uint64_t get_Interval() const { return interval; }
    [[nodiscard]] std::uint64_t get_FireCount() const { return fires; }

private:
    static const bool registered;
    std::uint64_t counter = 0;
    std::uint64_t interval = 0;
    std::uint64_t fires = 0;
    bool running = false;
};

}  // namespace game
