#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool AudioSource::registered = [] {
    TypeRegistry::Register<AudioSource, Behaviour>("engine.AudioSource")
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
    return true;
}();

void AudioSource::set_clip(AudioClip* value) {
    if (clip.get() != value) playing = false;
    clip = value;
}

void AudioSource::set_volume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    AudioClip* current = clip.get();
    if (current == nullptr || !current->get_isReadyToPlay()) {
        Debug::LogWarning("Audio source '" + get_name() + "' has no clip ready to play");
        playing = false;
        return;
    }
    playing = true;
    startTime = Time::get_time();
}

bool AudioSource::get_isPlaying() const {
    const AudioClip* current = clip.get();
    if (!playing || current == nullptr) return false;
    return loop || Time::get_time() - startTime < current->get_length();
}

float AudioSource::get_time() const {
    if (!get_isPlaying()) return 0.0f;
    const float elapsed = Time::get_time() - startTime;
    const float length = clip->get_length();
    return loop && length > 0.0f ? std::fmod(elapsed, length) : elapsed;
}

}  // namespace engine
