#pragma once

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// Plays a clip: state only, no sound is made. A playing source that does not
// loop stops once the clip's length has passed in scaled time (Time::time);
// while the audio listener is paused its position holds, unless the source
// ignores the listener pause. Registered "engine.AudioSource".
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
    [[nodiscard]] AudioRolloffMode get_rolloffMode() const { return rolloffMode; }
    void set_rolloffMode(AudioRolloffMode value) { rolloffMode = value; }
    // Stereo pan, clamped to [-1, 1].
    [[nodiscard]] float get_pan() const { return pan; }
    void set_pan(float value);
    // Spread angle, clamped to [0, 360].
    [[nodiscard]] float get_spread() const { return spread; }
    void set_spread(float value);
    // Doppler scale, clamped to [0, 5].
    [[nodiscard]] float get_dopplerLevel() const { return dopplerLevel; }
    void set_dopplerLevel(float value);
    // 0 highest to 256 lowest, 128 by default; clamped.
    [[nodiscard]] int get_priority() const { return priority; }
    void set_priority(int value);
    // Kept as set (true by default): scenes are loaded without starting their sources.
    [[nodiscard]] bool get_playOnAwake() const { return playOnAwake; }
    void set_playOnAwake(bool value) { playOnAwake = value; }
    // Keeps playing while the audio listener is paused.
    [[nodiscard]] bool get_ignoreListenerPause() const { return ignoreListenerPause; }
    void set_ignoreListenerPause(bool value);

    // playback
    // From the start of the clip, or on from where Pause held it; a missing
    // clip or one not ready to play is logged as a warning and leaves the
    // source stopped.
    void Play();
    // Plays the clip once over whatever the source plays, at volume x
    // volumeScale; the source's own clip and state are untouched. A null clip
    // is logged as an error and plays nothing.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // One-shots played so far, the last one and its volume scale.
    [[nodiscard]] int get_oneShotCount() const { return oneShotCount; }
    [[nodiscard]] AudioClip* get_lastOneShot() const { return lastOneShot.get(); }
    [[nodiscard]] float get_lastOneShotVolume() const { return lastOneShotVolume; }
    // Holds the position; Play goes on from it.
    void Pause();
    void Stop() {
        playing = false;
        paused = false;
    }
    // False while paused.
    [[nodiscard]] bool get_isPlaying() const;
    [[nodiscard]] bool get_isPaused() const { return playing && paused; }
    // Seconds into the clip while playing or paused; 0 when stopped.
    [[nodiscard]] float get_time() const;
    // Moves the position of a playing or paused source; nothing when stopped.
    void set_time(float seconds);

private:
    static const bool registered;

    // The clock the position runs on.
    [[nodiscard]] float Clock() const;
    [[nodiscard]] float Elapsed() const;

    Ref<AudioClip> clip;
    bool mute = false;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float pan = 0.0f;
    float spread = 0.0f;
    float dopplerLevel = 1.0f;
    int priority = 128;
    bool ignoreListenerPause = false;
    bool playOnAwake = true;
    Ref<AudioClip> lastOneShot;
    float lastOneShotVolume = 0.0f;
    int oneShotCount = 0;
    bool playing = false;
    bool paused = false;
    float startTime = 0.0f;
    float pausedPosition = 0.0f;
};

}  // namespace engine
