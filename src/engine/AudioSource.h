#pragma once

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {

// Plays a clip: state only, no sound is made. A playing source that does not
// loop stops once the clip's length has passed in scaled time (Time::time).
// Registered "engine.AudioSource".
class AudioSource : public Behaviour {
public:
    AudioSource() = default;

    // clip; setting another one stops the source
    [[nodiscard]] AudioClip* get_clip() const { return clip.get(); }
    void set_clip(AudioClip* value);

    // settings
    [[nodiscard]] bool get_mute() const { return mute; }
    void set_mute(bool value) { mute = value; }
    // Clamped to [0, 1].
    [[nodiscard]] float get_volume() const { return volume; }
    void set_volume(float value);
    [[nodiscard]] bool get_loop() const { return loop; }
    void set_loop(bool value) { loop = value; }
    // Playback speed and pitch, 1 by default; kept as set.
    [[nodiscard]] float get_pitch() const { return pitch; }
    void set_pitch(float value) { pitch = value; }
    // 3D roll-off: full volume within minDistance, inaudible beyond maxDistance; kept as set.
    [[nodiscard]] float get_minDistance() const { return minDistance; }
    void set_minDistance(float value) { minDistance = value; }
    [[nodiscard]] float get_maxDistance() const { return maxDistance; }
    void set_maxDistance(float value) { maxDistance = value; }

    // playback
    // From the start of the clip; a missing clip or one not ready to play is
    // logged as a warning and leaves the source stopped.
    void Play();
    void Stop() { playing = false; }
    [[nodiscard]] bool get_isPlaying() const;
    // Seconds into the clip while playing; 0 when stopped.
    [[nodiscard]] float get_time() const;

private:
    static const bool registered;

    Ref<AudioClip> clip;
    bool mute = false;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool playing = false;
    float startTime = 0.0f;
};

}  // namespace engine
