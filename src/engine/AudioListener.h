#pragma once

#include "engine/Behaviour.h"

namespace engine {

// The ear of the scene. No sound is made: its global pause is the flag the
// game sets while it is paused, process-wide, cleared when a new Engine
// starts. While paused, the listener's clock stands still: sources that do not
// ignore the listener pause hold their playback position.
// Registered "engine.AudioListener".
class AudioListener : public Behaviour {
public:
    AudioListener() = default;

    [[nodiscard]] static bool get_pause() { return paused; }
    static void set_pause(bool value);
    // Scaled game time less the time spent paused.
    [[nodiscard]] static float get_listenerTime();
    // Not paused, no time held back.
    static void Reset();

private:
    static const bool registered;
    static inline bool paused = false;
    static inline double pausedAt = 0.0;
    static inline double pausedTotal = 0.0;
};

}  // namespace engine
