/*
 * Models playback with clock arithmetic, without any update per frame. A running source stores the
 * clock time at which its position was 0, and a paused one stores the position itself; Elapsed
 * turns either into a position. The clock is game time or the listener's, depending on
 * ignoreListenerPause. The getters work out the end of a clip by comparing the position with its
 * length, so the playing flag stays set past the end.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Whether this is the engine run's first refused play of the source (by name)
// with the clip (by name; empty for none). A clip that cannot load is played
// again and again, by one source or by many made alike: it is said once.
bool FirstUnreadyPlay(const std::string& source, const std::string& clip) {
    static std::uint64_t run = 0;
    static std::set<std::pair<std::string, std::string>> said;
    // The names hold for one engine run; a new run number clears them, so the warning can appear
    // again.
    if (run != Engine::get_runNumber()) {
        run = Engine::get_runNumber();
        said.clear();
    }
    return said.emplace(source, clip).second;
}

}  // namespace

const bool AudioSource::registered = [] {
    TypeRegistry::RegisterEnum<AudioRolloffMode>("engine.AudioRolloffMode",
                                                 {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                  {"Linear", AudioRolloffMode::Linear},
                                                  {"Custom", AudioRolloffMode::Custom}});
    TypeRegistry::Register<AudioSource, Behaviour>("engine.AudioSource")
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("pan", &AudioSource::pan)
        .Field("spread", &AudioSource::spread)
        .Field("dopplerLevel", &AudioSource::dopplerLevel)
        .Field("priority", &AudioSource::priority)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    return true;
}();

void AudioSource::set_clip(AudioClip* value) {
    // Assigning the same clip again leaves its playback running; a different one stops it, as the
    // position belonged to the old clip.
    if (clip.get() != value) Stop();
    clip = value;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        Debug::LogError("PlayOneShot was called with a null AudioClip", this);
        return;
    }
    // A one-shot is just recorded and counted; the source's own clip, position and playing state
    // do not change.
    lastOneShot = oneShot;
    lastOneShotVolume = volumeScale;
    ++oneShotCount;
}

void AudioSource::set_volume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }
void AudioSource::set_pan(float value) { pan = std::clamp(value, -1.0f, 1.0f); }
void AudioSource::set_spread(float value) { spread = std::clamp(value, 0.0f, 360.0f); }
void AudioSource::set_dopplerLevel(float value) { dopplerLevel = std::clamp(value, 0.0f, 5.0f); }
void AudioSource::set_priority(int value) { priority = std::clamp(value, 0, 256); }

void AudioSource::set_ignoreListenerPause(bool value) {
    if (value == ignoreListenerPause) return;
    // The position carries over to the other clock.
    const float position = Elapsed();
    // The position must be read before the flag flips, because Clock depends on it. At game time
    // 50 and listener time 40, a source at position 5 moves its start from 45 to 35 when the flag
    // is cleared. A paused source needs no shift.
    ignoreListenerPause = value;
    if (playing && !paused) startTime = Clock() - position;
}

float AudioSource::Clock() const {
    return ignoreListenerPause ? Time::get_time() : AudioListener::get_listenerTime();
}

float AudioSource::Elapsed() const {
    if (!playing) return 0.0f;
    return paused ? pausedPosition : Clock() - startTime;
}

void AudioSource::Play() {
    AudioClip* current = clip.get();
    // Asking whether the clip is ready also lets a clip with a finished web request decode itself
    // now.
    if (current == nullptr || !current->get_isReadyToPlay()) {
        if (FirstUnreadyPlay(get_name(), current != nullptr ? current->get_name() : std::string()))
            Debug::LogWarning("Audio source '" + get_name() + "' has no clip ready to play");
        Stop();
        return;
    }
    // Playing a paused source resumes it: held at 3 with the clock at 20, it gets start 17.
    // Playing one that is already running restarts it from 0.
    const float from = playing && paused ? pausedPosition : 0.0f;
    playing = true;
    paused = false;
    startTime = Clock() - from;
}

void AudioSource::Pause() {
    if (!playing || paused) return;
    // Read before the flag is set, since a paused source's Elapsed returns this very field.
    pausedPosition = Elapsed();
    paused = true;
}

bool AudioSource::get_isPlaying() const {
    const AudioClip* current = clip.get();
    if (!playing || paused || current == nullptr) return false;
    // A looping source counts as playing whatever its position; otherwise reaching the clip's
    // length ends it.
    return loop || Elapsed() < current->get_length();
}

float AudioSource::get_time() const {
    const AudioClip* current = clip.get();
    if (!playing || current == nullptr) return 0.0f;
    const float elapsed = Elapsed();
    const float length = current->get_length();
    // A 2-second loop at 5 elapsed seconds reads 1. The length test keeps fmod from dividing by 0,
    // which would give NaN.
    if (loop && length > 0.0f) return std::fmod(elapsed, length);
    // A clip that has run out reads 0, while a source paused past the end is held at the clip's
    // length below.
    if (!paused && elapsed >= length) return 0.0f;
    return std::min(elapsed, length);
}

void AudioSource::set_time(float seconds) {
    if (!playing) return;
    // Negative times become 0, but there is no upper limit: a position past the end makes a
    // running clip count as finished, or wraps round if it loops.
    const float position = std::max(0.0f, seconds);
    if (paused)
        pausedPosition = position;
    else
        startTime = Clock() - position;
}

}  // namespace engine
