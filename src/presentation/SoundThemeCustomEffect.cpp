/*
 * Runs one pooled sound from start to release. Init sets the audio source up from an event and the
 * template's own settings and starts it; Update then moves the fade, watches the animation the
 * sound may be tied to and writes the volume. Stop leaves the ending to Update unless the sound is
 * paused, and Finish hands the object back to the pool that SoundThemePlayer draws from. FadeRate
 * ties these together: above zero the sound fades in, at zero it holds, below zero it is ending.
 */
#include "presentation/SoundThemeCustomEffect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundThemeManager.h"
#include "presentation/SoundThemePlayer.h"

namespace game {

const bool SoundThemeCustomEffect::registered = [] {
    engine::TypeRegistry::Register<SoundThemeCustomEffect, engine::MonoBehaviour>("SoundThemeCustomEffect");
    return true;
}();

void SoundThemeCustomEffect::Awake() {
    if (GetComponent<engine::AudioSource>() == nullptr) get_gameObject()->AddComponent<engine::AudioSource>();
}

void SoundThemeCustomEffect::Init(const SoundThemeEventPtr& event) {
    if (!event) return;
    ++Use;
    if (Source.get() == nullptr) Source = GetComponent<engine::AudioSource>();
    Event = event;
    if (event->VoiceLimit != 0) event->Voices.emplace_back(this);
    engine::AudioSource* source = Source.get();
    if (source == nullptr) return;

    // Taken once, because the lines below overwrite these same source settings: reading them again
    // on a later use would pile one random pitch offset on another.
    if (!AuthoredSettings)
        AuthoredSettings = Authored{source->get_volume(), source->get_pitch(), source->get_priority(), source->get_loop()};
    const Authored& authored = *AuthoredSettings;
    source->set_volume(authored.volume);
    BaseVolume = authored.volume * event->Volume;
    // A PitchRandom of 0.1 on a template pitch of 1 gives a pitch between 0.9 and 1.1.
    const float pitchOffset = engine::Random::Range(-event->PitchRandom, event->PitchRandom);
    source->set_pitch(authored.pitch + pitchOffset);
    source->set_rolloffMode(event->LogarithmicRolloff ? engine::AudioRolloffMode::Logarithmic
                                                      : engine::AudioRolloffMode::Linear);
    source->set_loop(authored.loop || event->Loop);
    source->set_priority(std::clamp(authored.priority + event->PriorityOffset, 0, 255));
    if (event->MaxDistance > 0.0f && event->MaxDistance > event->MinDistance) {
        source->set_minDistance(event->MinDistance);
        source->set_maxDistance(event->MaxDistance);
    }
    if (event->FadeIn > 0.0f) {
        FadeLevel = 0.0f;
        FadeRate = 1.0f / event->FadeIn;
    } else {
        FadeLevel = 1.0f;
        FadeRate = 0.0f;
    }
    source->Play();
}

void SoundThemeCustomEffect::Update() {
    engine::AudioSource* source = Source.get();
    // A paused source does not count as playing, so without the Paused test the next check would
    // finish a sound that is merely held.
    if (source == nullptr || Paused) return;
    if (!source->get_isPlaying()) {
        Finish();
        return;
    }
    if (FadeRate != 0.0f) {
        FadeLevel += FadeRate * engine::Time::get_deltaTime();
        if (FadeLevel >= 1.0f) {
            FadeLevel = 1.0f;
            FadeRate = 0.0f;
        } else if (FadeLevel <= 0.0f && FadeRate < 0.0f) {
            source->set_volume(0.0f);
            Finish();
            return;
        }
    }
    // The state is a raw pointer that goes with its animation, so a lost owner is tested first and
    // the state is then not read.
    const bool ownerGone = HasAnimationOwner && AnimationOwner.get() == nullptr;
    if (StopWithAnimation && (ownerGone || AnimationState == nullptr || !AnimationState->get_enabled())) {
        AnimationState = nullptr;
        AnimationOwner = nullptr;
        HasAnimationOwner = false;
        Stop();
    }
    UpdateVolume();
}

void SoundThemeCustomEffect::Stop() {
    if (Paused) {
        // Update is off while paused and could not run a fade, so the sound ends here. The
        // component is enabled again first, or the next use of the pooled object would get no
        // updates.
        Paused = false;
        set_enabled(true);
        Finish();
        return;
    }
    // Once its animation has ended, Update calls Stop again each frame; returning here keeps the
    // running fade from being started over.
    if (FadeRate < 0.0f) return;
    if (Event && Event->FadeOut > 0.0f) {
        // The fade goes on from the present level: with a FadeOut of 2 and a level of 0.5, the
        // rate is -0.5 per second and silence comes after one second.
        FadeRate = -1.0f / Event->FadeOut;
        return;
    }
    // Silent at once, but the release waits for the next Update, which finds the level at zero
    // with a negative rate and calls Finish.
    FadeLevel = 0.0f;
    FadeRate = -1.0f;
    if (engine::AudioSource* source = Source.get()) source->set_volume(0.0f);
}

void SoundThemeCustomEffect::SetPaused(bool pause) {
    if (pause == Paused) return;
    engine::AudioSource* source = Source.get();
    // A source that has already ended is not marked as paused: Update would then skip it and it
    // would not get back to the pool.
    if (pause && (source == nullptr || !source->get_isPlaying())) return;
    Paused = pause;
    set_enabled(!pause);
    if (source == nullptr) return;
    if (pause)
        source->Pause();
    else
        source->Play();
}

bool SoundThemeCustomEffect::get_IsPlaying() const {
    const engine::AudioSource* source = Source.get();
    return source != nullptr && (Paused || source->get_isPlaying()) && FadeRate >= 0.0f;
}

void SoundThemeCustomEffect::AttachToAnimation(engine::AnimationState* state, engine::Animation* owner) {
    AnimationState = state;
    AnimationOwner = owner;
    HasAnimationOwner = owner != nullptr;
    StopWithAnimation = true;
}

void SoundThemeCustomEffect::UpdateVolume() {
    engine::AudioSource* source = Source.get();
    if (source == nullptr) return;
    const SoundThemeManager* manager = SoundThemeManager::get_Instance();
    const float master = manager != nullptr ? manager->get_Volume() : 1.0f;
    // A base volume of 0.8, a master volume of 0.5 and a fade level of 0.5 give 0.2.
    source->set_volume(engine::Mathf::Clamp01(BaseVolume * master * FadeLevel));
}

void SoundThemeCustomEffect::Finish() {
    if (engine::AudioSource* source = Source.get()) source->Stop();
    // Empty entries go as well, so that the voice limit counts sounds that still exist.
    if (Event) std::erase_if(Event->Voices, [this](const auto& voice) { return voice.get() == this || voice.get() == nullptr; });
    StopWithAnimation = false;
    AnimationState = nullptr;
    AnimationOwner = nullptr;
    HasAnimationOwner = false;
    FadeRate = 0.0f;
    // Comes last, since the pool may give the object to another player once it is released.
    SoundThemePlayer::get_Pool().Release(get_gameObject());
}

}  // namespace game
