#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimationEvent.h"
#include "engine/AnimationState.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "presentation/SceneSoundTheme.h"
#include "services/ObjectPool.h"

namespace game {

class SoundThemeCustomEffect;

// Plays the events of a scene sound theme by name on pooled sound objects:
// skip chances, voice limits and the one-voice rule, never the same clip twice
// in a row, one copy of a looping event at a time.
class SoundThemePlayer : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Audio/Sound Theme Player";
    // the pool name of sound objects made without a template
    static constexpr const char* kPlainSoundName = "Theme sound";

    // The pool every scene theme sound comes from and returns to.
    [[nodiscard]] static ObjectPool& get_Pool();

    void Play();
    // The source of the sound (the sounding one for a looping event asked
    // again), or null when nothing plays.
    engine::AudioSource* PlayEvent(const std::string& name);
    engine::AudioSource* PlayEvent(const std::string& name, float volume);
    // An animation's sound: plays the event of that name and ties the sound to
    // the animation state when there is one.
    engine::AudioSource* OnAnimationEvent(const std::string& eventName, engine::AnimationState* state);
    // The engine's delivery of a clip's event: its string names the sound event.
    void ReceiveAnimationEvent(const engine::AnimationEvent& event);
    // The first sound of that event playing under this player fades out.
    void StopEvent(const std::string& name);
    [[nodiscard]] SoundThemeCustomEffect* FindPlaying(const std::string& name) const;
    static void PlayClipAtPoint(engine::AudioClip* clip, const engine::Vector3& position, float volume);

    [[nodiscard]] SoundTheme* get_Theme() const { return Theme.get(); }
    void set_Theme(SoundTheme* value) { Theme = value; }
    void set_Distances(float minDistance, float maxDistance) {
        MinDistance = minDistance;
        MaxDistance = maxDistance;
    }
    void set_Prefab(engine::GameObject* value) { Prefab = value; }
    void set_Offset(const engine::Vector3& value) { Offset = value; }
    void set_EventName(std::string value) { EventName = std::move(value); }
    [[nodiscard]] const std::vector<SoundThemeEventPtr>& get_CustomEvents() const { return CustomEvents; }
    void set_CustomEvents(std::vector<SoundThemeEventPtr> value) { CustomEvents = std::move(value); }
    [[nodiscard]] SoundThemeCustomEffect* get_CurrentVoice() const { return CurrentVoice.get(); }

    void Awake() override;

private:
    static const bool registered;
    // A pooled sound object for the template (a plain one without), with the clip set.
    // The animation on this object whose state that is, or null.
    [[nodiscard]] engine::Animation* AnimationHolding(const engine::AnimationState* state) const;
    static SoundThemeCustomEffect* TakeSound(engine::GameObject* prefab, engine::AudioClip* clip);

    engine::Ref<SoundTheme> Theme;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    engine::Ref<engine::GameObject> Prefab;
    engine::Vector3 Offset;
    std::string EventName;
    std::vector<SoundThemeEventPtr> CustomEvents;
    std::vector<SoundThemeEvent> authoredCustomEvents;  // from the scene document, taken at awake
    engine::Ref<SoundThemeCustomEffect> CurrentVoice;
    std::uint32_t CurrentVoiceUse = 0;  // the use of CurrentVoice this player started
};

}  // namespace game
