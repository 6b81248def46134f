#pragma once

namespace game {

// A fade level driven by the scaled frame time: it rises from 0 to 1 over the
// fade-in time, stays at 1 for the hold time (for ever when the hold is
// negative), then falls to 0 over the fade-out time and is done. The owner calls
// Update once per frame and reads the level.
//
// A phase change within one Update runs the update again, adding the frame time
// once more for each phase passed.
class FadeEnvelope {
public:
    static constexpr int kFadeIn = 0;
    static constexpr int kHold = 1;
    static constexpr int kFadeOut = 2;
    static constexpr int kDone = 3;

    // Negative fade times are taken as 0; the hold is kept as given.
    FadeEnvelope(float fadeIn, float hold, float fadeOut);

    // per frame
    void Update();

    // state
    [[nodiscard]] float get_Level() const { return level; }
    [[nodiscard]] int get_Phase() const { return phase; }
    // Leaves the elapsed time and the level alone. A phase outside 0..3 stops
    // the level from changing.
    void set_Phase(int value) { phase = value; }
    [[nodiscard]] bool get_IsDone() const { return phase == kDone; }
    // Restarts the current phase's clock; the phase is kept.
    void ResetElapsed() { elapsed = 0.0f; }

private:
    float level = 0.0f;
    float fadeInTime;
    float holdTime;
    float fadeOutTime;
    float elapsed = 0.0f;
    int phase = kFadeIn;
};

}  // namespace game
