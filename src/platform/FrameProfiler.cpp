/*
 * Keeps the profiler's switch, counters and engine marker in one process-wide state that the
 * static methods share. Enable acquires the marker and Disable gives it back, while the call
 * counts rise on repeated calls too, so they record calls and not changes of state.
 */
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
    engine::Profiler::Marker* marker = nullptr;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void FrameProfiler::Enable() {
    Current().timebase = HostClock::GetTimebase();
    Current().enabled = true;
    // A second Enable without a Disable keeps the marker already held; creating another would lose
    // the pointer needed to release the first.
    if (Current().marker == nullptr) Current().marker = engine::Profiler::CreateMarker(kMarkerName);
    Current().enableCount += 1;
}

void FrameProfiler::Disable() {
    engine::Profiler::ReleaseMarker(Current().marker);
    // Cleared so that the next Enable asks for a new marker instead of keeping a released one.
    Current().marker = nullptr;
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

const engine::Profiler::Marker* FrameProfiler::get_Marker() { return Current().marker; }

void FrameProfiler::Reset() {
    // The marker goes back first, because assigning a fresh State drops the only pointer to it.
    engine::Profiler::ReleaseMarker(Current().marker);
    Current() = State{};
}

}  // namespace platform
