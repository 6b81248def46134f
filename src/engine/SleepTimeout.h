#pragma once

namespace engine {

// Special values of Screen::set_sleepTimeout; any other value is seconds.
class SleepTimeout {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

}  // namespace engine
