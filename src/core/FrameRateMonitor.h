#pragma once

#include <array>
#include <functional>

#include "core/PersistentMonoSingleton.h"

namespace game {

class DebugOption;

// The debug aid that holds the game to a chosen lower frame rate: while its
// debug option selects one of six rates, every frame spends time in a busy
// wait of short fixed slices, and the number of slices follows the measured
// frame time towards the target (a slow frame removes twice the step a fast
// one adds). With the option at 0 the component is disabled and costs
// nothing. The application root creates it, disabled, at start-up.
class FrameRateMonitor : public PersistentMonoSingleton<FrameRateMonitor> {
public:
    // Selectable rates, frames per second; option value n selects entry n - 1.
    static constexpr std::array<float, 6> kFrameRates = {60.0f, 30.0f, 20.0f, 15.0f, 10.0f, 5.0f};
    static constexpr double kSliceSeconds = 0.00015;
    static constexpr const char* kOptionName = "Frame rate limit";
    static constexpr const char* kOptionUnit = "step";
    // The real-time clock of the throttle, in seconds.
    using RealClock = std::function<double()>;

    FrameRateMonitor();

    // Creates the component when absent and disables it (registering the option first).
    static void Disable();
    // The option's change handler: enabled while the value is not 0.
    static void OnOptionChanged(DebugOption& option, float value);
    // The frame-rate option, registered on the default debug page on first use.
    [[nodiscard]] static DebugOption& get_Option();

    // The throttle step. IndexOutOfRangeException for an option value that
    // selects no rate (after the frame time was taken).
    void Update() override;

    // The slice count after a frame of `frameTime` seconds at `fps`.
    [[nodiscard]] static int AdjustSpinCount(int spinCount, float frameTime, float fps);
    [[nodiscard]] static int get_SpinCount() { return spinCount; }
    static void set_SpinCount(int value) { spinCount = value; }
    [[nodiscard]] float get_LastRealTime() const { return lastRealTime; }
    // The last measured (clamped) frame time.
    [[nodiscard]] float get_LastFrameTime() const { return lastFrameTime; }
    // The clock read for frame times and slices: the process's steady clock
    // unless set (a null clock restores it). The engine's own real time does
    // not move inside a frame, so it cannot time a busy wait.
    static void set_Clock(RealClock clock);
    [[nodiscard]] static double ReadClock();

private:
    static const bool registered;
    static inline int spinCount = 0;

    float lastRealTime = 0.0f;
    std::array<float, 6> frameRates = kFrameRates;
    float lastFrameTime = 0.0f;
};

}  // namespace game
