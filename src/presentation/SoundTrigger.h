#pragma once

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// Plays one clip at a point on an object of its own, gone once the clip has played.
class SoundTrigger : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Audio/Sound Trigger";
    static constexpr const char* kObjectName = "One-shot sound";

    void Play();
    // Null without a clip.
    static engine::AudioSource* PlayClipAt(engine::AudioClip* clip, const engine::Vector3& position, float volume);

    void set_Clip(engine::AudioClip* value) { Clip = value; }
    void set_Position(const engine::Vector3& value) { Position = value; }
    void set_Volume(float value) { Volume = value; }

private:
    static const bool registered;

    engine::Ref<engine::AudioClip> Clip;
    engine::Vector3 Position;
    float Volume = 1.0f;
};

}  // namespace game
