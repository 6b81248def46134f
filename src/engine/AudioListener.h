#pragma once

#include "engine/Behaviour.h"

namespace engine {

// The ear of the scene. No sound is made: its global pause is the flag the
// game sets while it is paused, process-wide, cleared when a new Engine
// starts. Registered "engine.AudioListener".
class AudioListener : public Behaviour {
public:
    AudioListener() = default;

    [[nodiscard]] static bool get_pause() { return paused; }
    static void set_pause(bool value) { paused = value; }

private:
    static const bool registered;
    static inline bool paused = false;
};

}  // namespace engine
