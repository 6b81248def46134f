#include "platform/FrameProfiler.h"

namespace platform {

namespace {

struct State {
    bool enabled = false;
    int enableCount = 0;
    int disableCount = 0;
    std::uint32_t counterA = 0;
    std::uint32_t counterB = 0;
    std::optional<HostClock::Timebase> timebase;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void FrameProfiler::Enable() {
    Current().timebase = HostClock::GetTimebase();
    Current().enabled = true;
    Current().enableCount += 1;
}

void FrameProfiler::Disable() {
    Current().enabled = false;
    Current().disableCount += 1;
}

bool FrameProfiler::get_Enabled() { return Current().enabled; }
int FrameProfiler::get_EnableCount() { return Current().enableCount; }
int FrameProfiler::get_DisableCount() { return Current().disableCount; }
std::optional<HostClock::Timebase> FrameProfiler::get_Timebase() { return Current().timebase; }
std::uint32_t FrameProfiler::get_CounterA() { return Current().counterA; }
std::uint32_t FrameProfiler::get_CounterB() { return Current().counterB; }

void FrameProfiler::SetCounters(std::uint32_t counterA, std::uint32_t counterB) {
    Current().counterA = counterA;
    Current().counterB = counterB;
}

void FrameProfiler::Reset() { Current() = State{}; }

}  // namespace platform
