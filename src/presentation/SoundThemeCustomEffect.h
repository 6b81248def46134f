#pragma once

#include <cstdint>
#include <optional>

#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/AudioSource.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "presentation/SceneSoundTheme.h"

namespace game {

// The pooled sounding object of the scene sound themes: plays one event with
// its fades, may stop with an animation state, and goes back to the players'
// pool when it has finished. Each use starts from the template's own volume,
// pitch, priority and looping, taken at the first use, so nothing carries over
// from one use of a pooled object to the next.
class SoundThemeCustomEffect : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Audio/Sound Theme Custom Effect";
    void Init(const SoundThemeEventPtr& event);
    // Fades out (at once without a fade-out time); a paused sound finishes at once.
    void Stop();
    void SetPaused(bool pause);
    // Sounding (or paused) and not fading out.
    [[nodiscard]] bool get_IsPlaying() const;
    // Stops when the state stops playing, or when the animation holding it goes
    // (its states go with it), when that animation is given.
    void AttachToAnimation(engine::AnimationState* state, engine::Animation* owner = nullptr);
    void UpdateVolume();
    // Stops the source, leaves the event's voices and returns to the pool.
    void Finish();

    [[nodiscard]] const SoundThemeEventPtr& get_Event() const { return Event; }
    [[nodiscard]] engine::AudioSource* get_Source() const { return Source.get(); }
    [[nodiscard]] bool get_Paused() const { return Paused; }
    void set_Paused(bool value) { SetPaused(value); }
    [[nodiscard]] float get_BaseVolume() const { return BaseVolume; }
    void set_BaseVolume(float value) { BaseVolume = value; }
    [[nodiscard]] float get_FadeLevel() const { return FadeLevel; }
    // Counts the uses of this pooled object: a holder that keeps the count of
    // its own use can tell that the object has since gone on to another sound.
    [[nodiscard]] std::uint32_t get_Use() const { return Use; }

    void Awake() override;
    void Update() override;

private:
    static const bool registered;

    // What the template set on the source, taken at the first Init.
    struct Authored {
        float volume = 1.0f;
        float pitch = 1.0f;
        int priority = 128;
        bool loop = false;
    };

    SoundThemeEventPtr Event;
    float FadeLevel = 1.0f;
    float FadeRate = 0.0f;
    engine::AnimationState* AnimationState = nullptr;
    engine::Ref<engine::Animation> AnimationOwner;
    bool HasAnimationOwner = false;
    bool StopWithAnimation = false;
    engine::Ref<engine::AudioSource> Source;
    bool Paused = false;
    std::optional<Authored> AuthoredSettings;
    float BaseVolume = 1.0f;
    std::uint32_t Use = 0;
};

}  // namespace game
