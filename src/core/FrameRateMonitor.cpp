/*
 * Slows the game to a selected frame rate through a feedback loop. Each Update measures the time
 * since the previous one, lets AdjustSpinCount correct the shared slice count, then busy-waits
 * that many slices. The wait falls into the next measured interval, which closes the loop. The
 * debug option switches the component on and supplies the rate's index.
 */
#include "core/FrameRateMonitor.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "debug/DebugOption.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Counting from process start keeps the seconds small, which matters because Update narrows them
// to float.
const auto processStart = std::chrono::steady_clock::now();

FrameRateMonitor::RealClock& Clock() {
    static FrameRateMonitor::RealClock clock;
    return clock;
}

}  // namespace

const bool FrameRateMonitor::registered = [] {
    engine::TypeRegistry::Register<FrameRateMonitor, engine::MonoBehaviour>("FrameRateMonitor");
    return true;
}();

FrameRateMonitor::FrameRateMonitor() = default;

DebugOption& FrameRateMonitor::get_Option() {
    static DebugOption option(kOptionName, DebugOptionCallback([](float value, DebugOption& changed) { OnOptionChanged(changed, value); }), false, {},
                              std::string(kOptionUnit), 0.0f, 0.0f, 6.0f);
    return option;
}

void FrameRateMonitor::Disable() {
    (void)get_Option();
    if (FrameRateMonitor* monitor = get_Instance()) monitor->set_enabled(false);
}

void FrameRateMonitor::OnOptionChanged(DebugOption&, float value) {
    if (FrameRateMonitor* monitor = get_Instance()) monitor->set_enabled(value != 0.0f);
}

void FrameRateMonitor::set_Clock(RealClock clock) { Clock() = std::move(clock); }

double FrameRateMonitor::ReadClock() {
    // An empty function means no replacement clock is set.
    if (Clock()) return Clock()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

int FrameRateMonitor::AdjustSpinCount(int count, float frameTime, float fps) {
    const float target = 1.0f / fps;
    // Integer division gives lower rates a coarser step: 1 slice at 60 fps, 3 at 30 and 20 at 5.
    // fps must be at least 1.
    const auto step = static_cast<int>(100u / static_cast<unsigned>(fps));
    // Within 10% of the target the count rests, which avoids constant hunting. At 30 fps a 0.05 s
    // frame takes a count of 10 down to 4, and a count of 5 to 0.
    if (frameTime > 1.1f * target) return count > 2 * step ? count - 2 * step : 0;
    if (frameTime < 0.9f * target) return count + step;
    return count;
}

void FrameRateMonitor::Update() {
    const auto now = static_cast<float>(ReadClock());
    // The limits lie outside the tolerance band of every selectable rate, so clamping does not
    // change which way the count moves.
    lastFrameTime = std::clamp(now - lastRealTime, 0.01f, 1.0f);
    // Taken before the wait below, so that the wait is counted in the next frame's time.
    lastRealTime = static_cast<float>(ReadClock());
    const int n = static_cast<int>(get_Option().get_Value());
    if (n < 1 || n > static_cast<int>(frameRates.size()))
        throw engine::IndexOutOfRangeException("FrameRateMonitor: option value " + std::to_string(n) +
                                               " selects no frame rate");
    spinCount = AdjustSpinCount(spinCount, lastFrameTime, frameRates[static_cast<std::size_t>(n - 1)]);
    for (int i = 0; i < spinCount; ++i) {
        // Each slice starts from a fresh reading, so the total is at least spinCount times the
        // slice length. A replacement clock has to advance between reads or the loop does not end.
        const double start = ReadClock();
        while (ReadClock() < start + kSliceSeconds) {
        }
    }
}

}  // namespace game
