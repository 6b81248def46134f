#pragma once

namespace game {

// A frame-rate meter read once per frame. The window is measured in game time
// (it stretches while the game is slowed down), the rate in real time with every
// frame counted as at most kMaxFrameSeconds, so a stall raises the rate shown
// rather than sinking it. Main thread only.
class FpsCounter {
public:
    static constexpr float kWindowSeconds = 0.5f;
    static constexpr float kMaxFrameSeconds = 0.1f;

    // The rate of the last full window (0 until one has passed). A second call in
    // the same engine frame counts nothing and answers the same rate.
    float GetFps();

    // state, for the statistics panel
    [[nodiscard]] float get_Fps() const { return fps; }
    [[nodiscard]] int get_FrameCount() const { return frameCount; }
    [[nodiscard]] float get_AccumulatedTime() const { return accumulatedTime; }
    [[nodiscard]] float get_WindowLeft() const { return windowLeft; }

private:
    float accumulatedTime = 0.0f;
    int frameCount = 0;
    float windowLeft = 0.0f;
    float lastRealtime = 0.0f;
    float fps = 0.0f;
    bool initialized = false;
    int lastFrame = 0;
};

}  // namespace game
