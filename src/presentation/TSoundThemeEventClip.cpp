/*
 * Runs one sound from start to end. Start copies the event's settings onto the source and enters
 * the instance in the event's list. Update then counts down the delay, plays the source, moves the
 * fade level and looks for a reason to end. For an unpaused sound Stop only turns the fade
 * downward, and Finish follows from a later Update that finds the level at zero. Once Finish has
 * let go of the source, Update does nothing.
 */
#include "presentation/TSoundThemeEventClip.h"

#include <algorithm>

#include "engine/AnimationState.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/TSoundThemeManager.h"

namespace game {

void TSoundThemeEventClip::Start(engine::AudioSource* source_, std::shared_ptr<TSoundThemeEvent> event_,
                                 engine::Transform* target_) {
    if (event_ == nullptr || source_ == nullptr) return;
    source = source_;
    ownTransform = source_->get_transform();
    target = target_;
    event = std::move(event_);
    // shared_from_this needs a shared pointer that already owns the instance, so Start cannot be
    // used on one built on the stack.
    event->get_Instances().push_back(shared_from_this());
    delayRemaining = event->Delay;
    if (event->FadeIn > 0.0f) {
        fadeLevel = 0.0f;
        fadeRate = 1.0f / event->FadeIn;
    } else {
        fadeLevel = 1.0f;
        fadeRate = 0.0f;
    }
    UpdatePosition();
    UpdateVolume();
    source_->set_pitch(event->Pitch + engine::Random::Range(-event->PitchRandom, event->PitchRandom));
    source_->set_pan(event->Pan);
    source_->set_ignoreListenerPause(event->IgnoreListenerPause);
    source_->set_rolloffMode(event->LogarithmicRolloff ? engine::AudioRolloffMode::Logarithmic
                                                       : engine::AudioRolloffMode::Linear);
    source_->set_loop(event->Loop);
    source_->set_priority(std::clamp(event->Priority, 0, 255));
    source_->set_spread(event->Spread);
    source_->set_dopplerLevel(event->Doppler);
    follow = target_ != nullptr && event->Loop;
    // A usable range on the event replaces the distances the caller set on the source; with a
    // maximum of 0, or one not above the minimum, the caller's stay.
    if (event->MaxDistance > 0.0f && event->MaxDistance > event->MinDistance) {
        source_->set_minDistance(event->MinDistance);
        source_->set_maxDistance(event->MaxDistance);
    }
    if (TSoundThemeManager::get_Exists()) {
        const TSoundThemeManager* manager = TSoundThemeManager::get_Instance();
        if (manager != nullptr && manager->IsBusPaused(event->get_BusIndex())) {
            // The source is left unplayed here; SetPaused(false) plays it later, or lets a
            // remaining delay run on.
            paused = true;
            return;
        }
    }
    if (delayRemaining <= 0.0f) source_->Play();
}

void TSoundThemeEventClip::Update() {
    engine::AudioSource* current = source.get();
    if (current == nullptr || paused) return;
    if (delayRemaining > 0.0f) {
        delayRemaining -= engine::Time::get_deltaTime();
        if (delayRemaining > 0.0f) return;
        current->Play();
    }
    // A source can be silent because the whole listener is paused, so silence counts as the end
    // only outside such a pause.
    if (!current->get_isPlaying() && !engine::AudioListener::get_pause()) {
        Finish();
        return;
    }
    if (follow) {
        const engine::Transform* followed = target.get();
        if (followed == nullptr || !followed->get_gameObject()->get_activeInHierarchy()) {
            Finish();
            return;
        }
    }
    if (fadeRate != 0.0f) {
        fadeLevel += fadeRate * engine::Time::get_deltaTime();
        if (fadeLevel >= 1.0f) {
            fadeLevel = 1.0f;
            fadeRate = 0.0f;
        } else if (fadeLevel <= 0.0f && fadeRate < 0.0f) {
            current->set_volume(0.0f);
            Finish();
            return;
        }
    }
    if (stopWithAnimation) {
        const std::shared_ptr<engine::AnimationState> state = animationState.lock();
        if (state == nullptr || !state->get_enabled()) {
            // Later frames find the pointer empty and call Stop again, which changes nothing
            // because the fade already runs downward.
            animationState.reset();
            Stop();
        }
    }
    UpdatePosition();
    UpdateVolume();
}

void TSoundThemeEventClip::UpdatePosition() {
    engine::Transform* own = ownTransform.get();
    if (own == nullptr) return;
    if (engine::Transform* followed = target.get()) {
        own->set_position(followed->get_position());
    } else if (event != nullptr && event->Loop) {
        Stop();
    }
}

void TSoundThemeEventClip::UpdateVolume() {
    engine::AudioSource* current = source.get();
    if (current == nullptr || event == nullptr) return;
    current->set_volume(volume * AudioVolumeSettings::get_EffectsVolume() * fadeLevel *
                        std::clamp(event->Volume, 0.0f, 1.0f));
}

void TSoundThemeEventClip::Stop() {
    if (paused) {
        paused = false;
        Finish();
        return;
    }
    if (fadeRate < 0.0f) return;
    if (event != nullptr && event->FadeOut > 0.0f) {
        // The fade starts from the present level, not from 1: with a fade-out of 2 seconds the
        // rate is -0.5 a second, so a sound still at level 0.5 is silent after 1 second.
        fadeRate = -1.0f / event->FadeOut;
        return;
    }
    fadeLevel = 0.0f;
    // The sound is muted at once, and the negative rate lets the fade step in Update finish it.
    fadeRate = -1.0f;
    if (engine::AudioSource* current = source.get()) current->set_volume(0.0f);
}

void TSoundThemeEventClip::Finish() {
    if (engine::AudioSource* current = source.get()) current->Stop();
    // The handlers are moved out first, so a Finish called from inside one does not run them
    // again. The source is cleared only after they have run, because they still need it to reach
    // the sounding object.
    const std::vector<Handler> handlers = std::move(finished);
    finished.clear();
    for (const Handler& handler : handlers)
        if (handler.handler) handler.handler(*this);
    source = nullptr;
    ownTransform = nullptr;
    target = nullptr;
}

void TSoundThemeEventClip::SetPaused(bool pause) {
    if (pause == paused) return;
    engine::AudioSource* current = source.get();
    if (current == nullptr) return;
    // A delay still running counts as sounding: pausing holds it.
    const bool waiting = delayRemaining > 0.0f;
    if (pause && !current->get_isPlaying() && !waiting) return;
    paused = pause;
    // A waiting source has not been played yet, so the flag is enough: Update leaves the delay
    // alone while it is set.
    if (waiting) return;
    if (pause)
        current->Pause();
    else
        current->Play();
}

void TSoundThemeEventClip::AttachToAnimation(engine::AnimationState* state) {
    animationState = state != nullptr ? state->get_Tracker() : std::weak_ptr<engine::AnimationState>();
    stopWithAnimation = true;
}

bool TSoundThemeEventClip::get_IsPlaying() const {
    const engine::AudioSource* current = source.get();
    // A sound that is fading out no longer counts as playing, so a stop by name passes over it to
    // the next one.
    return current != nullptr && (paused || current->get_isPlaying() || delayRemaining > 0.0f) && fadeRate >= 0.0f;
}

void TSoundThemeEventClip::set_Volume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }

int TSoundThemeEventClip::AddFinished(FinishedHandler handler) {
    const int token = nextToken++;
    finished.push_back({token, std::move(handler)});
    return token;
}

void TSoundThemeEventClip::RemoveFinished(int token) {
    std::erase_if(finished, [token](const Handler& handler) { return handler.token == token; });
}

}  // namespace game
