#pragma once

#include "core/PersistentMonoSingleton.h"
#include "engine/Rect.h"

namespace game {

// A frame time step that ignores the time scale, so UI transitions, tweens and
// camera effects keep their speed while the game is paused or slowed. The
// step follows real time between frame updates, capped by the engine's
// maximum frame delta; until the component's first update (or when no real
// time passed) it is the engine's scaled frame delta.
class GameClock : public PersistentMonoSingleton<GameClock> {
public:
    // The unscaled, capped frame step in seconds.
    [[nodiscard]] static float get_DeltaTime();
    // Whether the rectangles overlap on both axes, edges inclusive (touching
    // edges count).
    [[nodiscard]] static bool RectsOverlap(const engine::Rect& a, const engine::Rect& b);

    // engine messages
    void Update() override;

    // Back to "no update yet" (tests; a new process starts there).
    static void ResetState();

private:
    static inline float lastRealTime = 0.0f;
    static inline float frameDelta = -1.0f;
};

}  // namespace game
