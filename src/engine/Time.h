#pragma once

namespace engine {

// Simulated time of the frame loop, in seconds. The Engine advances it by its
// frame step each frame; nothing here reads a wall clock.
class Time {
public:
    // per frame
    // The scaled frame time, never above maximumDeltaTime whatever the scale;
    // fixedDeltaTime while inside FixedUpdate.
    [[nodiscard]] static float get_deltaTime();
    // The real frame step, neither scaled nor capped.
    [[nodiscard]] static float get_unscaledDeltaTime();
    [[nodiscard]] static int get_frameCount();

    // clocks
    // Scaled time at the start of the frame; fixedTime while inside FixedUpdate.
    [[nodiscard]] static float get_time();
    [[nodiscard]] static float get_unscaledTime();
    [[nodiscard]] static float get_fixedTime();
    // The sum of the frame steps: the wall-clock time a real player would have seen.
    [[nodiscard]] static float get_realtimeSinceStartup();
    [[nodiscard]] static float get_timeSinceLevelLoad();

    // settings
    [[nodiscard]] static float get_timeScale();
    static void set_timeScale(float value);  // ArgumentException when negative
    [[nodiscard]] static float get_fixedDeltaTime();
    static void set_fixedDeltaTime(float value);  // ArgumentException unless positive
    [[nodiscard]] static float get_maximumDeltaTime();
    static void set_maximumDeltaTime(float value);  // ArgumentException unless positive

private:
    friend class Engine;
    // Defaults: everything zero, timeScale 1, fixedDeltaTime 0.02, maximumDeltaTime 1/3.
    static void Reset();
    static void BeginFrame(float frameStep);
    // Enters the next fixed step when scaled time has reached it; false when none is due.
    static bool BeginFixedStep();
    static void EndFixedSteps();
    static void MarkLevelLoaded();
};

}  // namespace engine
