/*
 * Keeps a clock that runs on game time less the pauses: entering a pause notes the time, and
 * leaving it adds the pause's length to a total.
 */
#include "engine/AudioListener.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool AudioListener::registered = [] {
    TypeRegistry::Register<AudioListener, Behaviour>("engine.AudioListener");
    return true;
}();

void AudioListener::set_pause(bool value) {
    // Pausing twice must not move the start of the pause.
    if (value == paused) return;
    const double now = Time::get_time();
    if (value)
        pausedAt = now;
    else
        pausedTotal += now - pausedAt;
    paused = value;
}

float AudioListener::get_listenerTime() {
    // After a pause from 10 to 14, time 15 reads as 11.
    const double now = paused ? pausedAt : static_cast<double>(Time::get_time());
    return static_cast<float>(now - pausedTotal);
}

void AudioListener::Reset() {
    paused = false;
    pausedAt = 0.0;
    pausedTotal = 0.0;
}

}  // namespace engine
