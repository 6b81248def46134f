#pragma once

#include "core/PersistentMonoSingleton.h"

namespace game {

// The debug aid that throttles the game to a chosen lower frame rate. The
// application root creates it at start-up and disables it; the throttle and
// its debug option come with the debug tools.
class FrameRateMonitor : public PersistentMonoSingleton<FrameRateMonitor> {
public:
    FrameRateMonitor() = default;

    // Creates the component when absent and disables it.
    static void Disable();

private:
    static const bool registered;
};

}  // namespace game
